// The scenarios area apart from runs: the lines in memory and their working file, scenario
// files, the editing commands with the line and filter dialogs, rating rows turned into lines,
// and the run log.
#include "app/scenarios.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/errors.h"
#include "core/fileio.h"
#include "core/filemask.h"
#include "core/inputbounds.h"
#include "stakes/stakedialogs.h"

namespace kavrin {
namespace {

void CheckIndex(const TScenarioLines& lines, int index) {
  if (index < 0 || index >= static_cast<int>(lines.size())) throw KavrinError(RecordNotFoundMessage(index));
}

}  // namespace

// ---- the lines and their files ----

int TScenarios::AppendLine(const std::string& text) {
  lines_.push_back(text);
  AutoSave();
  return static_cast<int>(lines_.size()) - 1;
}

void TScenarios::ReplaceLine(int index, const std::string& text) {
  CheckIndex(lines_, index);
  lines_[index] = text;
  AutoSave();
}

std::string TScenarios::GetLine(int index) const {
  CheckIndex(lines_, index);
  return lines_[index];
}

bool TScenarios::LoadFile(const std::string& path, bool append) {
  TAreaContext::TOperation busy(ctx_, Format("Загрузка файла \"%s\"...", {path}));
  bool ok = true;
  try {
    // Read in full before touching the scenario, so that a failure leaves it as it was.
    const TScenarioLines lines = ReadScenarioFile(path);
    if (append)
      AppendScenarioLines(lines_, lines);
    else
      lines_ = lines;
  } catch (const std::exception& e) {
    ctx_.Host().ShowError(Format("Ошибка чтения файла \"%s\"!\r\r%s", {path, FailureText(e)}));
    ok = false;
  }
  RefreshView();
  return ok;
}

bool TScenarios::SaveFile(const std::string& path) {
  TAreaContext::TOperation busy(ctx_, Format("Сохранение файла \"%s\"...", {path}));
  bool ok = true;
  try {
    SaveScenarioFile(path, lines_);
  } catch (const std::exception& e) {
    ctx_.Host().ShowError(Format("Ошибка записи в файл \"%s\"!\r\r%s", {path, FailureText(e)}));
    ok = false;
  }
  RefreshView();
  return ok;
}

void TScenarios::AutoLoad() {
  const std::string path = ctx_.DataPath(ScriptWorkingFileName);
  fileState_.SetLoaded();
  if (!FileExists(path)) {
    RefreshView();
    return;
  }
  // As LoadFile, and a working file that could not be read is never rewritten.
  TAreaContext::TOperation operation(ctx_, Format("Загрузка файла \"%s\"...", {path}));
  try {
    lines_ = ReadScenarioFile(path);
  } catch (const std::exception& e) {
    fileState_.SetFailed(FailureText(e));
    ctx_.Host().ShowError(Format("Ошибка чтения файла \"%s\"!\r\r%s", {path, FailureText(e)}));
  }
  RefreshView();
}

bool TScenarios::AutoSave() {
  const std::string path = ctx_.DataPath(ScriptWorkingFileName);
  if (fileState_.Loaded()) return SaveFile(path);
  ctx_.Host().ShowError(Format("Ошибка записи в файл \"%s\"!\r\r%s", {path, fileState_.Error()}));
  return false;
}

void TScenarios::ReplaceAll(const TScenarioLines& lines) {
  fileState_.RequireLoaded();
  SaveScenarioFile(ctx_.DataPath(ScriptWorkingFileName), lines);
  lines_ = lines;
  RefreshView();
}

void TScenarios::RefreshView() {
  std::erase_if(Selection, [&](int row) { return row < 0 || row >= static_cast<int>(lines_.size()); });
  linesStatus_ = Format("Строк: %d", {lines_.size()});
  ctx_.ViewChanged(TView::ScriptLines);
}

std::array<std::string, 9> TScenarios::RowText(int row) const {
  if (row < 0 || row >= static_cast<int>(lines_.size())) return {};
  return ScriptViewCells(lines_[row], ctx_.Stats);
}

void TScenarios::Reset() {
  run_ = {};
  lines_.clear();
}

// ---- file commands ----

void TScenarios::OpenExecute() {
  std::string path = ctx_.View.ScriptFile;
  if (!ctx_.Host().ChooseOpenFile(ScriptFileFilter, ScriptFileExt, path) || !LoadFile(path, false)) return;
  RememberFile(path);
  AutoSave();
}

void TScenarios::SaveExecute() {
  std::string path = ctx_.View.ScriptFile;
  if (ctx_.Host().ChooseSaveFile(ScriptFileFilter, ScriptFileExt, path) && SaveFile(path)) RememberFile(path);
}

void TScenarios::LoadExecute() {
  std::string path = ctx_.View.ScriptFile;
  if (!ctx_.Host().ChooseOpenFile(ScriptFileFilter, ScriptFileExt, path) || !LoadFile(path, true)) return;
  RememberFile(path);
  AutoSave();
}

void TScenarios::RememberFile(const std::string& path) {
  if (ctx_.View.ScriptFile == path) return;
  ctx_.View.ScriptFile = path;
  ctx_.StoreViewSetting(&TViewSettings::ScriptFile);
}

// ---- editing ----

namespace {

// The line dialog with its filter fields wired to the filter dialog.
bool EditLine(TAreaContext& context, const TStatistics& statistics, const std::string& caption,
              TScriptLineDialogFields& fields) {
  fields.EditFilter = [&context, &statistics](std::string& text) {
    const int kind = statistics.Page().Kinds.SelectedEntry();
    const TFilterMethod current = kind >= 0 ? TFilterMethod{kind, context.Stats.Items(kind).Code()} : TFilterMethod{};
    TFilterItem filter = FilterDialogStart(FilterItemFromText(text, context.Stats), current,
                                           statistics.Page().WindowLength, context.Stats.Config.Weights);
    auto validate = [&context](const TFilterItem& f) {
      const bool acceptsList = f.Method.IsSet() && context.Stats.Items(f.Method.Entry).MethodClass->AcceptsValueList();
      return CheckFilterItem(f, acceptsList);
    };
    if (!context.Host().EditFilter(filter, validate)) return false;
    text = FilterItemToText(FilterFromDialog(filter));
    return true;
  };
  return context.Host().EditScriptLine(caption, fields);
}

}  // namespace

void TScenarios::AddExecute() {
  TScriptLineDialogFields fields = LineDialogFields("", ctx_.View.DrawsExclude);
  if (!EditLine(ctx_, statistics_, ScriptNewLineCaption, fields)) return;
  Selection.clear();
  Selection = {AppendLine(LineFromDialog(fields))};
}

void TScenarios::EmptyExecute() { Selection = {AppendLine("")}; }

bool TScenarios::CloneUpdate() const {
  return ctx_.Idle() && !Selection.empty() && Selection.front() < static_cast<int>(lines_.size()) &&
         !IsScriptSeparator(lines_[Selection.front()]);
}

void TScenarios::CloneExecute() {
  ctx_.Guarded("", [&] {
    if (Selection.empty()) return;
    TScriptLineDialogFields fields = LineDialogFields(GetLine(Selection.front()), ctx_.View.DrawsExclude);
    if (!EditLine(ctx_, statistics_, ScriptNewLineCaption, fields)) return;
    Selection.clear();
    Selection = {AppendLine(LineFromDialog(fields))};
  });
}

void TScenarios::EditExecute() {
  ctx_.Guarded("", [&] {
    if (Selection.empty()) return;
    const int index = Selection.front();
    TScriptLineDialogFields fields = LineDialogFields(GetLine(index), ctx_.View.DrawsExclude);
    if (EditLine(ctx_, statistics_, ScriptEditLineCaption, fields)) ReplaceLine(index, LineFromDialog(fields));
  });
}

void TScenarios::DeleteLines(const std::vector<int>& rows) {
  if (rows.empty() || !ctx_.Host().Ask(DeleteRecordsQuestion(rows.size()), "Предупреждение", false)) return;
  {
    TAreaContext::TOperation busy(ctx_, "Удаление строк...");
    DeleteScenarioLines(lines_, rows);
    Selection.clear();
    RefreshView();
  }
  AutoSave();
}

void TScenarios::DelExecute() { DeleteLines(Selection); }

void TScenarios::ClrExecute() {
  std::vector<int> all(lines_.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  DeleteLines(all);
}

bool TScenarios::UpUpdate() const {
  return ctx_.Idle() && !Selection.empty() && Selection.front() > 0 &&
         Selection.front() < static_cast<int>(lines_.size());
}

void TScenarios::UpExecute() {
  if (!UpUpdate()) return;
  const int row = Selection.front();
  std::swap(lines_[row], lines_[row - 1]);
  Selection = {row - 1};
  AutoSave();
}

bool TScenarios::DownUpdate() const {
  return ctx_.Idle() && !Selection.empty() && Selection.front() >= 0 &&
         Selection.front() + 1 < static_cast<int>(lines_.size());
}

void TScenarios::DownExecute() {
  if (!DownUpdate()) return;
  const int row = Selection.front();
  std::swap(lines_[row], lines_[row + 1]);
  Selection = {row + 1};
  AutoSave();
}

bool TScenarios::RatingsToScriptUpdate() const { return ctx_.Idle() && !ratings_.Selection.empty(); }

void TScenarios::RatingsToScriptExecute() {
  TAreaContext::TOperation busy(ctx_, "Генерация новых строк в сценарии...");
  bool added = false;
  for (int row : ratings_.Selection) {
    if (row < 0 || row >= static_cast<int>(ratings_.Rows().size())) continue;
    const std::string& key = ratings_.Rows()[row].Key;
    const std::string line = ScriptLineFromStakeKey(key);
    if (!ScriptLineHasFilters(line, ctx_.Stats)) {
      ctx_.Host().ShowError(Format("Строку\r\r%s\r\rневозможно добавить в сценарий!", {key}));
      continue;
    }
    AppendLine(line);
    if (!added) ctx_.Host().ShowTab("Сценарий");
    added = true;
  }
}

// ---- the run log ----

bool TScenarios::LogToggleChecked() const { return ctx_.View.ScriptLogEnabled; }

void TScenarios::LogToggleExecute() {
  ctx_.View.ScriptLogEnabled = !ctx_.View.ScriptLogEnabled;
  ctx_.StoreViewSetting(&TViewSettings::ScriptLogEnabled);
}

void TScenarios::LogsDeleteExecute() { ctx_.LogFilesDelete(ScriptLogMask()); }

void TScenarios::LogStart() {
  log_.Start(ctx_.DataDir(), ctx_.View.ScriptLogEnabled);
  logFailed_ = false;
}

void TScenarios::LogWrite(const std::string& text, bool withTime) {
  if (!ctx_.View.ScriptLogEnabled || logFailed_) return;
  if (log_.Path().empty()) LogStart();
  try {
    log_.Write(text, withTime);
  } catch (const std::exception& e) {
    // One box per run: a full disk would otherwise stop every step of the run with a box.
    logFailed_ = true;
    ctx_.Host().ShowError(Format("Ошибка записи журнала: %s!", {FailureText(e)}));
  }
}

void TScenarios::LogFinish() {
  const std::string shown = log_.Finish();
  // The shell opens a file path with its default application as it opens an address.
  if (ctx_.View.ScriptLogEnabled && !shown.empty()) ctx_.Host().OpenUrl(shown);
}

}  // namespace kavrin
