// The online area: the user's identity to the maker's services, the scenario catalog panel
// (the catalog, downloading a scenario into the editor, publishing, replacing and deleting the
// user's scenarios, ratings) and the update check, which lives in the online module and is lent
// the user's windows here.
#include "app/online.h"

#include <algorithm>

#include "app/appidentity.h"
#include "app/templatemain.h"
#include "core/backupcopy.h"
#include "core/errors.h"
#include "online/scriptview.h"
#include "online/updatecheck.h"
#include "scenarios/scriptline.h"

namespace kavrin {
namespace {

constexpr char PublishError[] = "Ошибка публикации online-сценария!";

tScriptData RowData(const tScriptInfo& row) {
  return {row.Id, row.Author, row.LanguageId, row.Universal, row.Public, row.Title, row.Description};
}

}  // namespace

bool TOnline::Idle() const { return !main_.Busy(); }

TServiceIdentity TOnline::ServiceIdentity() const {
  const TNetworkConfig& network = main_.Network;
  return {ApplicationId, ApplicationVersion(), HardwareId(), network.UserName, network.UserMail, main_.View.Language};
}

TMakerService TOnline::ScriptsService() const {
  return {main_.Network.ScriptsSite, main_.Network.Http, ServiceIdentity()};
}

// ---- the scenario catalog panel ----

int32_t TOnline::PutScript(const tScriptData& data) {
  TTemplateMain::TOperation busy(main_, "Сохранение сценария в базе данных...");
  int32_t id = -1;
  try {
    id = ScriptPut(ScriptsService(), data, ScenarioText(main_.Scenarios.Lines()));
  } catch (const std::exception& e) {
    main_.Host().ShowError(Format("Ошибка сохранения online-сценария в базе данных!\r\r%s", {e.what()}));
  }
  return id;
}

bool TOnline::EditProperties(tScriptData& data, bool editable) {
  const TMakerService service = ScriptsService();
  auto validate = [&](const tScriptData& fields) {
    return ValidateScriptDialog(fields,
                                [&](const std::string& title) { return ScriptCheckTitle(service, fields.Id, title); });
  };
  if (!main_.Host().EditScriptProperties(data, editable, validate)) return false;
  data = ScriptFromDialog(data);
  return true;
}

const tScriptInfo* TOnline::SelectedScript() const {
  return Selected >= 0 && Selected < static_cast<int>(rows_.size()) ? &rows_[Selected] : nullptr;
}

void TOnline::ScriptLibraryLoad() {
  const TViewSettings& view = main_.View;
  TTemplateMain::TOperation busy(main_, "Загрузка online-каталога сценариев...");
  const std::optional<int32_t> selectedId = SelectedScript() ? std::optional(SelectedScript()->Id) : std::nullopt;
  rows_.clear();
  Selected = -1;
  if (view.ScriptLibraryOn) {
    // A filter index the drop-down does not have is its default.
    const int filter = view.ScriptLibraryFilter >= 0 && view.ScriptLibraryFilter < static_cast<int>(ScriptFilterItems.size())
                           ? view.ScriptLibraryFilter
                           : TViewSettings{}.ScriptLibraryFilter;
    TSkippedRows skipped;
    main_.Guarded("Ошибка загрузки каталога online-сценариев!", [&] {
      ScriptsGetList(
          ScriptsService(), ScriptFilterId(filter), view.Language, [&](const tScriptInfo& row) { rows_.push_back(row); },
          skipped);
    });
    if (!skipped.empty()) main_.Host().ShowWarning(SkippedRowsWarning(skipped), SkippedRowsCaption);
  }
  for (size_t i = 0; i < rows_.size(); ++i)
    if (selectedId && rows_[i].Id == *selectedId) Selected = static_cast<int>(i);
  main_.ViewChanged(TView::ScriptCatalog);
}

void TOnline::ScriptLibraryFilterChange(int index) {
  main_.View.ScriptLibraryFilter = index;
  ScriptLibraryLoad();
}

bool TOnline::ScriptLibraryChecked() const { return main_.View.ScriptLibraryOn; }

void TOnline::ScriptLibraryExecute() {
  main_.View.ScriptLibraryOn = !main_.View.ScriptLibraryOn;
  main_.StoreViewSetting(&TViewSettings::ScriptLibraryOn);
  ScriptLibraryLoad();
}

bool TOnline::ScriptLibraryRefreshUpdate() const { return Idle() && main_.View.ScriptLibraryOn; }

bool TOnline::ScriptLibraryDownloadUpdate() const {
  return ScriptLibraryRefreshUpdate() && SelectedScript() && SelectedScript()->Usable;
}

bool TOnline::DownloadSelected() {
  if (!SelectedScript()) return false;
  const tScriptInfo script = *SelectedScript();
  constexpr char downloading[] = "Скачивание сценария из online-каталога...";
  constexpr char failed[] = "Ошибка загрузки online-сценария!";
  TScenarioLines lines;
  {
    TTemplateMain::TOperation busy(main_, downloading);
    if (!main_.Guarded(failed, [&] {
          lines = CatalogScenarioLines(ScriptGetText(ScriptsService(), script.Id), main_.Stats);
        }))
      return false;
  }
  const TScenarioLines& current = main_.Scenarios.Lines();
  const bool replacesLines =
      std::any_of(current.begin(), current.end(), [](const std::string& line) { return !IsScriptSeparator(line); });
  const std::string path = main_.DataPath(ScriptWorkingFileName);
  if (replacesLines &&
      !main_.Host().Ask(CatalogScenarioReplaceQuestion(ScriptWorkingFileName, current.size(), script.Title,
                                                       BackupCopyPath(ScriptWorkingFileName)),
                        "Подтверждение", false))
    return false;
  TTemplateMain::TOperation busy(main_, downloading);
  return main_.Guarded(failed, [&] {
    // The copy holds the lines the user sees, even where the working file could not keep up.
    if (replacesLines) SaveScenarioFile(BackupCopyPath(path), current);
    main_.Scenarios.ReplaceAll(lines);
  });
}

bool TOnline::ScriptLibraryUploadUpdate() const { return ScriptLibraryRefreshUpdate() && !main_.Scenarios.Lines().empty(); }

void TOnline::ScriptLibraryUploadExecute() {
  const TNetworkConfig& network = main_.Network;
  main_.Guarded(PublishError, [&] {
    if (Trim(network.UserMail).empty()) throw KavrinError(UserMailRequiredMessage);
    tScriptData data = NewScriptData(network.UserName, main_.View.Language);
    if (!EditProperties(data, true)) return;
    const int32_t id = PutScript(data);
    if (id <= 0) return;
    rows_.push_back(PublishedScriptRow(id, data, ServiceIdentity(), ProgramFileName));
    Selected = static_cast<int>(rows_.size()) - 1;
    main_.ViewChanged(TView::ScriptCatalog);
  });
}

bool TOnline::ScriptLibraryReplaceUpdate() const { return ScriptLibraryDeleteUpdate() && !main_.Scenarios.Lines().empty(); }

void TOnline::ScriptLibraryReplaceExecute() {
  main_.Guarded(PublishError, [&] {
    if (!SelectedScript()) return;
    const int index = Selected;
    tScriptData data = RowData(rows_[index]);
    if (!EditProperties(data, true)) return;
    const int32_t id = PutScript(data);
    if (id <= 0) return;
    // The row keeps the program and the mail it was first published with.
    SetPublishedFields(rows_[index], id, data, ApplicationVersion());
    main_.ViewChanged(TView::ScriptCatalog);
  });
}

bool TOnline::ScriptLibraryDeleteUpdate() const {
  return ScriptLibraryRefreshUpdate() && SelectedScript() && SelectedScript()->Replaceable;
}

void TOnline::ScriptLibraryDeleteExecute() {
  main_.Guarded(PublishError, [&] {
    if (!SelectedScript()) return;
    const int index = Selected;
    const tScriptData data = RowData(rows_[index]);
    if (!main_.Host().Ask(Format("Вы действительно хотите удалить сценарий \"%s\"?", {data.Title}), "Подтверждение",
                          false))
      return;
    TTemplateMain::TOperation busy(main_, "Удаление сценария из базы данных...");
    int32_t result = -1;
    main_.Guarded("Ошибка удаления online-сценария из базы данных!",
                  [&] { result = ScriptDelete(ScriptsService(), data); });
    if (result != 0) return;
    rows_.erase(rows_.begin() + index);
    Selected = -1;
    main_.ViewChanged(TView::ScriptCatalog);
  });
}

void TOnline::ScriptLibraryViewExecute() {
  main_.Guarded("Ошибка просмотра свойств online-сценария!", [&] {
    if (!SelectedScript()) return;
    tScriptData data = RowData(*SelectedScript());
    EditProperties(data, false);
  });
}

void TOnline::ScriptLibraryRatesExecute() {
  if (!SelectedScript()) return;
  std::vector<TScriptRate> rates;
  bool received = false;
  {
    TTemplateMain::TOperation busy(main_, "Загрузка списка оценок...");
    TSkippedRows skipped;
    main_.Guarded("Ошибка просмотра оценок online-сценария!",
                  [&] { received = ScriptGetRates(ScriptsService(), SelectedScript()->Id, rates, skipped); });
    if (!skipped.empty()) main_.Host().ShowWarning(SkippedRowsWarning(skipped), SkippedRowsCaption);
  }
  if (received) main_.Host().ShowScriptRates(rates);
}

bool TOnline::ScriptLibraryRateUpdate(int value) const {
  const tScriptInfo* row = SelectedScript();
  return ScriptLibraryRefreshUpdate() && row && value >= -1 && value <= 5 && (value != 0 || row->YourRating != 0);
}

bool TOnline::ScriptLibraryRateChecked(int value) const {
  return value != 0 && SelectedScript() && SelectedScript()->YourRating == value;
}

void TOnline::ScriptLibraryRateExecute(int value) {
  if (!SelectedScript() || value < -1 || value > 5) return;
  std::string notes;
  if (value > 0 && !main_.Host().InputText("Комментарий", "Вы можете оставить свой комментарий:", notes)) return;
  bool rated = false;
  {
    TTemplateMain::TOperation busy(main_, "Отправка оценки на сервер...");
    main_.Guarded("Ошибка сохранения оценки online-сценария!", [&] {
      rated = ScriptSetRate(ScriptsService(), SelectedScript()->Id, value, notes, main_.View.Language);
    });
  }
  if (rated) ScriptLibraryLoad();
}

// ---- self-update ----

TSelfUpdateEnvironment TOnline::UpdateEnvironment() const {
  TSelfUpdateEnvironment env;
  env.ProgramFolder = UpdateFolder;
  env.ProgramFile = ProgramFileName;
  env.RunningVersion = ApplicationVersion();
  env.LanguageId = main_.View.Language;
  env.Http = main_.Network.Http;
  env.PackageTimeoutMs = main_.Network.PackageTimeoutMs;
  env.ProcessTimeoutMs = UpdateProcessTimeoutMs;
  env.PublicKey = UpdatePublicKey;
  return env;
}

int TOnline::SelfUpdateCheck(const std::string& source, bool silent) {
  TUpdateWindows windows(main_.Host(), main_.Progress());
  return SelfUpdateCheck(source, silent, windows);
}

int TOnline::SelfUpdateCheck(const std::string& source, bool silent, TSelfUpdateHost& windows) {
  TTemplateMain::TOperation busy(main_);
  return kavrin::SelfUpdateCheck(source, silent, UpdateEnvironment(), windows);
}

int TOnline::SelfUpdateAtStart() {
  return main_.View.AutoUpdates ? SelfUpdateCheck(main_.Network.UpdateSource, true) : UpdateNothingInstalled;
}

int TOnline::CheckUpdate() {
  const int result = SelfUpdateCheck(main_.Network.UpdateSource, false);
  if (result == UpdateInstalled) main_.Restart();
  return result;
}

void TOnline::CheckUpdateExecute() {
  main_.Guarded("", [&] { CheckUpdate(); });
}

bool TOnline::AutoSelfUpdateChecked() const { return main_.View.AutoUpdates; }

void TOnline::AutoSelfUpdateExecute() {
  main_.View.AutoUpdates = !main_.View.AutoUpdates;
  main_.StoreViewSetting(&TViewSettings::AutoUpdates);
}

}  // namespace kavrin
