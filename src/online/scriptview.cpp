/*
 * Checks and presents catalog scenarios for the scenario windows. A downloaded text must pass
 * every check of CatalogScenarioLines before its lines may replace the ones being edited: byte
 * size, control characters, line count, each line's fields, starting list, betting mode and
 * filters against the program's statistics, and at least one real line. The rest builds the table
 * cells and the replace question, validates and trims the properties dialog, and fills a catalog
 * row for a scenario just published from the dialog data. Faults come back as KavrinError, except
 * in the dialog, whose error also names the field to focus.
 */
#include "online/scriptview.h"

#include "core/errors.h"
#include "core/format.h"
#include "core/inifile.h"
#include "core/textlines.h"
#include "online/languages.h"
#include "scenarios/scriptline.h"
#include "stats/statlist.h"

namespace kavrin {
namespace {

bool StartsWithCode(std::string_view word, std::string_view code) {
  return word.size() >= code.size() && SameText(word.substr(0, code.size()), code);
}

// Why a line does not read as a scenario line; empty when it does.
std::string ScenarioLineFault(const std::string& line, const TStatList& stats) {
  // Checks in order and returns the first fault found; a separator line passes without further
  // checks.
  if (IsScriptSeparator(line)) return "";
  // A non-empty field at ScriptFilterCount + 3 means the line has more than ScriptFilterCount + 2
  // fields.
  if (!ScriptLineField(line, ScriptFilterCount + 3).empty())
    return Format("больше %d полей", {ScriptFilterCount + 2});
  const std::string options = ScriptLineOptions(line);
  const size_t hash = options.find('#');
  // The part of the options before the first "#" is the starting list; "ABC#X#Y" gives "ABC" here
  // and "X" as the mode below.
  const std::string start = Trim(options.substr(0, hash));
  bool known = false;
  for (int t = 0; t < StartCombsTypeCount; ++t)
    known = known || StartsWithCode(start, StartCombsCode(static_cast<TStartCombsType>(t)));
  if (!known) return "неизвестный начальный список комбинаций";
  if (hash != std::string::npos) {
    // Without a second "#", npos minus the offset is a huge count that substr clamps, so the mode
    // runs to the end of the options.
    const std::string mode = Trim(options.substr(hash + 1, options.find('#', hash + 1) - hash - 1));
    known = false;
    for (int m = 0; m < ResultCombsModeCount; ++m)
      known = known || SameText(mode, ResultCombsCode(static_cast<TResultCombsMode>(m)));
    if (!known) return "неизвестный режим ставок";
  }
  // An empty filter is allowed; a non-empty one must read to a method of this program's
  // statistics.
  for (int filter = 1; filter <= ScriptFilterCount; ++filter) {
    const std::string text = ScriptLineFilter(line, filter);
    if (!text.empty() && !FilterItemFromText(text, stats).Method.IsSet())
      return Format("фильтр %d не называет метод статистики этой программы", {filter});
  }
  return "";
}

}  // namespace

TScenarioLines CatalogScenarioLines(const std::string& text, const TStatList& stats) {
  if (text.size() > CatalogScenarioMaxBytes)
    throw KavrinError(Format("Текст сценария длиннее %d байт!", {CatalogScenarioMaxBytes}));
  for (char c : text) {
    const unsigned char code = static_cast<unsigned char>(c);
    // Tab falls below 0x20 and is refused too; only CR and LF pass.
    if ((code < 0x20 || code == 0x7F) && c != '\r' && c != '\n')
      throw KavrinError("Текст сценария содержит управляющие символы!");
  }
  TScenarioLines lines = TextLines(text);
  if (lines.size() > CatalogScenarioMaxLines)
    throw KavrinError(Format("Сценарий длиннее %d строк!", {CatalogScenarioMaxLines}));
  bool any = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (const std::string fault = ScenarioLineFault(lines[i], stats); !fault.empty())
      throw KavrinError(Format("Строка %d не является строкой сценария: %s!", {i + 1, fault}));
    any = any || !IsScriptSeparator(lines[i]);
  }
  // An empty answer must not wipe out the scenario being edited.
  if (!any) throw KavrinError("Сервер не передал текст сценария.");
  return lines;
}

std::string CatalogScenarioReplaceQuestion(const std::string& workingFile, size_t lines, const std::string& title,
                                           const std::string& copyFile) {
  return Format(
      "Строки текущего сценария \"%s\" (строк: %d) будут заменены сценарием \"%s\" из online-каталога.\r"
      "Заменяемый файл будет сохранён как \"%s\".\r\rПродолжить?",
      {workingFile, lines, title, copyFile});
}

std::array<std::string, ScriptsColumnCount> ScriptRowCells(const TScriptInfo& s) {
  std::string yours;
  // A rating of 0 or anything outside -1 and 1..5 leaves the cell empty.
  if (s.YourRating == -1) yours = "Скрытый";
  else if (s.YourRating >= 1 && s.YourRating <= 5) yours = std::to_string(s.YourRating);
  return {s.Mine ? "Мой" : "Общий",
          s.Title,
          s.Author,
          s.Universal ? "Универсальный" : s.AppName,
          s.AppVersion,
          LanguageAbbreviation(s.LanguageId),
          DateTimeToViewText(s.Created),
          Format("%.3n", {s.Rating}),
          std::to_string(s.RatingsCount),
          yours,
          std::to_string(s.Downloads),
          DateTimeToViewText(s.LastDownload),
          s.Description};
}

std::string ScriptOnlyHereChoice(const std::string& programName) {
  return Format("Только в \"%s\"", {programName});
}

std::optional<TScriptDialogError> ValidateScriptDialog(const TScriptData& fields,
                                                       const std::function<bool(const std::string&)>& titleFree) {
  const std::string title = Trim(fields.Title);
  // The title is checked before the author, and the trimmed title is what the uniqueness check
  // receives.
  if (title.empty())
    return TScriptDialogError{"Название сценария должно быть указано обязательно!", TScriptDialogField::Title};
  try {
    if (!titleFree(title))
      return TScriptDialogError{"Сценарий с таким названием уже существует!\rВыберите другое название.",
                                TScriptDialogField::Title};
  } catch (const std::exception& e) {
    // A failure of the check itself is shown as an error on the title field instead of escaping
    // the dialog.
    return TScriptDialogError{Format("Ошибка проверки уникальности online-сценария!\r\r%s", {e.what()}),
                              TScriptDialogField::Title};
  }
  if (Trim(fields.Author).empty())
    return TScriptDialogError{"Имя автора должно быть указано обязательно!", TScriptDialogField::Author};
  return std::nullopt;
}

TScriptData ScriptFromDialog(const TScriptData& fields) {
  TScriptData data = fields;
  data.Title = Trim(fields.Title);
  data.Author = Trim(fields.Author);
  return data;
}

TScriptData NewScriptData(const std::string& userName, int languageId) {
  TScriptData data;
  // An id of -1 marks a scenario not yet published.
  data.Id = -1;
  data.Author = userName;
  data.LanguageId = languageId;
  data.Universal = false;
  data.Public = true;
  return data;
}

// Ratings, counts and downloads are left as the row had them; the creation time becomes now.
void SetPublishedFields(TScriptInfo& row, int32_t id, const TScriptData& data, const std::string& appVersion) {
  row.Id = id;
  row.AppVersion = appVersion;
  row.Author = data.Author;
  row.LanguageId = data.LanguageId;
  row.Universal = data.Universal;
  row.Public = data.Public;
  row.Title = data.Title;
  row.Description = data.Description;
  row.Created = NowDateTime();
}

TScriptInfo PublishedScriptRow(int32_t id, const TScriptData& data, const TServiceIdentity& identity,
                               const std::string& programName) {
  TScriptInfo row;
  SetPublishedFields(row, id, data, identity.AppVersion);
  row.AppName = programName;
  row.AuthorMail = identity.UserMail;
  // A row the user has just published is taken as theirs and usable without asking the service.
  row.Mine = row.Usable = row.Replaceable = true;
  return row;
}

}  // namespace kavrin
