#pragma once
// The catalog panel apart from its widgets: the filter list, the view's cells, the properties
// dialog's rules. The scenario text exchanged with the catalog is the scenario file's.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/scriptcatalog.h"
#include "scenarios/scenariofile.h"

namespace kavrin {

class TStatList;

// The filter drop-down; a request sends the item's index - 1.
inline constexpr std::array<const char*, 8> ScriptFilterItems = {
    "Скрытые", "Все, включая скрытые", "Все, кроме скрытых (по умолчанию)", "Только мои", "Только публичные",
    "С моими оценками", "Без моих оценок", "Новые (24 часа с момента публикации)"};
inline constexpr char ScriptFilterHint[] = "Фильтр сценариев";
inline int ScriptFilterId(int itemIndex) { return itemIndex - 1; }

inline constexpr int ScriptsColumnCount = 13;
inline constexpr std::array<const char*, ScriptsColumnCount> ScriptsColumnHeaders = {
    "Тип",    "Название", "Автор",       "Программа", "Версия",    "Язык",       "Создан",
    "Рейтинг", "Оценок",   "Ваша оценка", "Загрузок",  "Последняя", "Комментарии"};
std::array<std::string, ScriptsColumnCount> ScriptRowCells(const TScriptInfo& row);

inline constexpr int ScriptRatesColumnCount = 6;
inline constexpr std::array<const char*, ScriptRatesColumnCount> ScriptRatesColumnHeaders = {
    "Имя", "Оценка", "Дата", "Программа", "Версия", "Комментарии"};
inline constexpr char ScriptRatesCaption[] = "Оценки пользователей";

// ---- a scenario downloaded from the catalog ----
// What may come into the working scenario from the catalog: at most this much text and this
// many lines.
inline constexpr size_t CatalogScenarioMaxBytes = 1 << 20;
inline constexpr size_t CatalogScenarioMaxLines = 10000;
// The lines of a downloaded scenario when the whole text reads as a scenario: within the limits,
// no control characters but line breaks, and every line a separator or a scenario line (at most
// nine fields, a known start list and stake mode, each filter naming a method of `stats`).
// Throws KavrinError naming the first fault (and its line), so that nothing is replaced.
TScenarioLines CatalogScenarioLines(const std::string& text, const TStatList& stats);
// The question before a downloaded scenario replaces the working one's lines.
std::string CatalogScenarioReplaceQuestion(const std::string& workingFile, size_t lines, const std::string& title,
                                           const std::string& copyFile);

// ---- the properties dialog "Свойства сценария" ----
inline constexpr char ScriptPropertiesCaption[] = "Свойства сценария";
inline constexpr int ScriptTitleMaxLength = 64;  // also the author's
// The two applicability choices; the second sets universal.
std::string ScriptOnlyHereChoice(const std::string& programName);
inline constexpr char ScriptAnyAppChoice[] = "В любом приложении Vexa";

enum class TScriptDialogField { Title, Author };
struct TScriptDialogError {
  std::string Message;
  TScriptDialogField Field;
  friend bool operator==(const TScriptDialogError&, const TScriptDialogError&) = default;
};
// OK: a title, a title no other scenario has (asked through `titleFree`, which may throw: its
// failure is the title check's error), an author; nullopt when accepted.
std::optional<TScriptDialogError> ValidateScriptDialog(const TScriptData& fields,
                                                       const std::function<bool(const std::string&)>& titleFree);
// The accepted dialog with the title and author trimmed.
TScriptData ScriptFromDialog(const TScriptData& fields);
// What publishing starts from: id -1, the user as author, universal off, public on.
TScriptData NewScriptData(const std::string& userName, int languageId);
// What a publication (new or replacing) sets on the catalog row: the new id, the dialog's
// properties, this program's version and the present time.
void SetPublishedFields(TScriptInfo& row, int32_t id, const TScriptData& data, const std::string& appVersion);
// The catalog row of a scenario just published by the user.
TScriptInfo PublishedScriptRow(int32_t id, const TScriptData& data, const TServiceIdentity& identity,
                               const std::string& programName);

}  // namespace kavrin
