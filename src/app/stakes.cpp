// The stakes file as the application uses it, stake creation, the stake logs and the commands
// of the stakes tab.
#include "app/stakes.h"

#include <random>

#include "app/tableexport.h"
#include "app/templatemain.h"
#include "core/cp1251.h"
#include "core/fileio.h"
#include "stakes/stakelog.h"

namespace kavrin {
namespace {

constexpr char ReadError[] = "Ошибка чтения файла ставок!";
constexpr char WriteError[] = "Ошибка записи в файл ставок!";
constexpr char AppendError[] = "Ошибка добавления записи в файл ставок!";
constexpr char DeleteError[] = "Ошибка удаления записи из файла ставок!";
constexpr char DeletingText[] = "Удаление ставок...";

constexpr char NoExclusiveAccessMessage[] =
    "Невозможно получить монопольный доступ к файлам данных!\r\rВозможные причины данной ошибки: \r\r1) Вы "
    "пытаетесь запустить вторую копию программы из одного и того же каталога. Корректная работа нескольких копий "
    "программы возможна только из разных каталогов.\r\r2) Для программы нет прав на запись в том каталоге, где она "
    "расположена. Например: в Windows 7 и выше по умолчанию запрещена запись в c:\\Program Files.\r\rПрограмма будет "
    "закрыта!";

}  // namespace

bool TStakes::Idle() const { return !main_.Busy(); }

template <typename ForEachComb>
bool TStakes::ForCombinations(ForEachComb&& forEachComb) {
  TStakeDialogFields fields{main_.Draws.Archive().NextDrawNumber(main_.Draws.Offset()), "", ManualStakeComment, 1};
  if (!main_.Host().EditMultiStake(fields)) return false;
  TTemplateMain::TOperation busy(main_, "Создание ставок...");
  bool ok = true;
  forEachComb([&](const TComb& comb) {
    TStakeData stake = NewStake(StakeManual, CombToNumberSet(comb), fields.Comment);
    stake.DrawNumber = fields.DrawNumber;
    ok = AddMany(stake, fields.DrawsCount, true);
    return ok;
  });
  if (ok) {
    CheckAndCommit();
    RefreshView(true, true);
  }
  return true;
}

bool TStakes::AddEdited(const TStakeData& stake, const TStakeEdit& edit) {
  TStakeDialogFields fields = StakeDialogPrefill(stake, 1);
  return edit(fields) && AddOne(StakeFromDialog(stake, fields, main_.Config), fields.DrawsCount);
}

// ---- the stakes file ----

bool TStakes::Load() {
  TTemplateMain::TOperation busy(main_, "Загрузка файла ставок...");
  file_.SetPath(main_.DataPath(StakesFileName));
  main_.Guarded(ReadError, [&] {
    file_.Open();
    const TStakesFile::TVersionRule rule = file_.ApplyVersionRule();
    if (!rule.Warning.empty()) main_.Host().ShowWarning(rule.Warning, "Внимание!");
    if (rule.Emptied) ResetView();
  });
  RefreshView(true, false);
  return file_.IsOpen();
}

bool TStakes::OpenAtStart() {
  if (Load()) return true;
  main_.Host().ShowError(NoExclusiveAccessMessage);
  return false;
}

void TStakes::Save() {
  TTemplateMain::TOperation busy(main_, "Сохранение файла ставок...");
  main_.Guarded(WriteError, [&] { file_.Close(); });
}

bool TStakes::Commit() {
  return main_.Guarded(WriteError, [&] { file_.Commit(); });
}

TStakeData TStakes::ReadRecord(TSeekOrigin origin, int64_t index) {
  TStakeData stake;
  const uint8_t zeros[StakeRecordSize] = {};
  if (!main_.Guarded("Ошибка чтения записи из файла ставок!", [&] { stake = file_.Read(origin, index); }))
    stake = DecodeStakeRecord(zeros);
  return stake;
}

bool TStakes::WriteRecord(TSeekOrigin origin, int64_t index, const TStakeData& stake) {
  return main_.Guarded(AppendError, [&] { file_.Write(origin, index, stake); });
}

bool TStakes::Find(int drawNumber, const TNumberSet& numbers) {
  bool found = false;
  main_.Guarded("Ошибка поиска записи в файле ставок!", [&] { found = file_.Find(drawNumber, numbers); });
  return found;
}

bool TStakes::Append(const TStakeData& stake, int draws) {
  return main_.Guarded(AppendError, [&] { file_.Append(stake, draws); });
}

bool TStakes::Check() {
  TTemplateMain::TOperation busy(main_, "Проверка результатов ставок...");
  bool changed = false;
  main_.Guarded("Ошибка проверки ставок!", [&] {
    TStakesCheckHooks hooks;
    hooks.Progress = [&](const std::string& text) { main_.SetOperationText(text); };
    hooks.Checked = [&](const TStakeData& stake) {
      main_.Ratings.AddStake(stake);
      LogWrite(stake);
    };
    file_.Check(main_.Draws.Archive().Draws(), main_.Config, hooks, changed);
  });
  return changed;
}

bool TStakes::CheckAndCommit() {
  if (!Check()) return false;
  Commit();
  TRatings& ratings = main_.Ratings;
  ratings.Sort(ratings.SortOrder().Column, ratings.SortOrder().Direction);
  return true;
}

bool TStakes::DeleteRows(int64_t first, int64_t last) {
  return main_.Guarded(DeleteError, [&] { file_.DeleteRows(first, last); });
}

bool TStakes::DeleteByCondition(int mode, int threshold) {
  return main_.Guarded(DeleteError, [&] { file_.DeleteByCondition(mode, threshold); });
}

void TStakes::RefreshView(bool refresh, bool selectLast) {
  int64_t records = 0;
  try {
    if (file_.IsOpen()) records = file_.Count();
  } catch (const std::exception&) {
    // The count stays 0: a file that cannot even be measured shows as empty.
  }
  if (selectLast && records > 0) Selection = {records - 1};
  std::erase_if(Selection, [&](int64_t record) { return record < 0 || record >= records; });
  main_.SetStatus(PanelStakes, Format("Ставок: %d", {static_cast<long long>(records)}));
  main_.ViewChanged(TView::Stakes);
}

void TStakes::ResetView() { Selection.clear(); }

// ---- stake creation ----

TStakeData TStakes::NewStake(TStakeKind kind, const TNumberSet& numbers, const std::string& comment) const {
  TStakeData stake;
  stake.Kind = kind;
  stake.DrawNumber = main_.Draws.Archive().NextDrawNumber(main_.Draws.Offset());
  stake.Selection = main_.Combs.List().Count();
  stake.Numbers = numbers;
  SortNumberSet(stake.Numbers);
  stake.Profit = StakeProfit(main_.Config, stake.Numbers.Count, -1);
  stake.Comment = Utf8Prefix(comment, StakeCommentCapacity);
  return stake;
}

bool TStakes::AddOne(const TStakeData& stake, int draws) {
  TTemplateMain::TOperation busy(main_, "Создание ставки...");
  bool ok = Append(stake, draws);
  if (ok) {
    CheckAndCommit();
    RefreshView(true, true);
  }
  return ok;
}

bool TStakes::AddMany(const TStakeData& stake, int draws, bool batch) {
  main_.SetOperationText("Создание ставок...");
  bool ok = Append(stake, draws);
  if (ok && (!batch || main_.View.StakesScrollEnabled)) RefreshView(true, true);
  return ok;
}

void TStakes::StartBatch() {
  if (NotEmpty() && ReadRecord(TSeekOrigin::End, -1).DrawNumber > 0) Append(StakesNewSeparator(), 1);
}

bool TStakes::AddFromScenario(const TNumberSet& numbers, bool batch, TScenarioStakes& scenario) {
  TStakeData stake = NewStake(StakeScenario, numbers, scenario.Comment);
  const std::string numbersText = NumberSetToText(stake.Numbers, ";");
  if (scenario.NewOnly && Find(stake.DrawNumber, stake.Numbers)) {
    if (scenario.Log)
      scenario.Log(Format("{-} Ставка на тираж %d не добавлена, так как уже имеется в списке ставок: [%s]",
                          {stake.DrawNumber, numbersText}));
    return false;
  }
  if (!AddMany(stake, 1, batch)) return false;
  if (scenario.Log)
    scenario.Log(Format("{+} Ставка на тираж %d добавлена в список ставок: [%s]", {stake.DrawNumber, numbersText}));
  ++scenario.Made;
  const auto now = std::chrono::steady_clock::now();
  if (!batch || now - scenario.LastShown >= std::chrono::milliseconds(101)) {
    scenario.LastShown = now;
    if (scenario.Status) scenario.Status(Format("Ставок: %d", {scenario.Made}));
    main_.Host().ProcessEvents();
  }
  return true;
}

void TStakes::LogWrite(const TStakeData& stake) {
  if (!main_.View.StakesLogEnabled || !stake.Checked) return;
  const std::string path = StakeLogPath(main_.DataDir(), stake.OverlapCount());
  try {
    RemoveOversizedLog(path);
  } catch (const std::exception& e) {
    main_.Host().ShowError(Format("Ошибка удаления файла \"%s\"!\r\r%s", {path, e.what()}));
  }
  try {
    AppendLogLine(path, StakeLogLine(stake, NowDateTime()));
  } catch (const std::exception& e) {
    main_.Host().ShowError(Format("Ошибка записи в файл \"%s\"!\r\r%s", {path, e.what()}));
  }
}

// ---- commands of the stakes tab ----

bool TStakes::AddRandomUpdate() const { return Idle() && !main_.Combs.List().Empty() && file_.IsOpen(); }

bool TStakes::AddSelectedUpdate() const { return Idle() && !main_.Combs.Selection.Empty() && file_.IsOpen(); }

void TStakes::AddExecute() {
  TNumberSet numbers;
  const TCombList& list = main_.Combs.List();
  const int32_t row = main_.Combs.Selection.First();
  if (row >= 0 && row < list.Count()) numbers = CombToNumberSet(list[row]);
  AddEdited(NewStake(StakeManual, numbers, ManualStakeComment),
            [&](TStakeDialogFields& fields) { return main_.Host().EditStake(fields); });
}

void TStakes::AddRandomExecute() {
  const TCombList& list = main_.Combs.List();
  if (list.Empty()) return;
  std::mt19937 random{std::random_device{}()};
  const int32_t row = std::uniform_int_distribution<int32_t>(0, list.Count() - 1)(random);
  AddEdited(NewStake(StakeManual, CombToNumberSet(list[row]), ManualStakeComment),
            [&](TStakeDialogFields& fields) { return main_.Host().EditStake(fields); });
}

void TStakes::AddSelectedExecute() {
  const TCombList& list = main_.Combs.List();
  TRowSelection& selection = main_.Combs.Selection;
  bool made = ForCombinations([&](auto&& add) {
    for (const TRowSelection::Range& range : selection.Ranges())
      for (int32_t row = range.First; row <= range.Last && row < list.Count(); ++row)
        if (!add(list[row])) return;
  });
  if (made) selection.Clear();
}

void TStakes::AddAllExecute() {
  ForCombinations([&](auto&& add) {
    for (const TComb& comb : main_.Combs.List().Combs())
      if (!add(comb)) return;
  });
}

void TStakes::DelExecute() {
  std::vector<int64_t> records = Selection;
  std::sort(records.begin(), records.end());
  records.erase(std::unique(records.begin(), records.end()), records.end());
  if (records.empty()) return;
  if (!main_.Host().Ask(DeleteRecordsQuestion(static_cast<int64_t>(records.size())), "Предупреждение", false)) return;
  {
    TTemplateMain::TOperation operation(main_, DeletingText);
    // Runs of adjacent records, the last run first, so that the earlier numbers stay valid.
    for (size_t end = records.size(); end > 0;) {
      size_t start = end - 1;
      while (start > 0 && records[start - 1] + 1 == records[start]) --start;
      if (!DeleteRows(records[start] + 1, records[end - 1] + 1)) break;
      end = start;
    }
    Selection.clear();
    CheckAndCommit();
  }
  RefreshView(true, false);
}

void TStakes::FilterExecute() {
  int mode = 0, threshold = 0;
  if (main_.Host().ChooseStakeCondition(mode, threshold)) FilterRun(mode, threshold);
}

int64_t TStakes::FilterRun(int mode, int threshold) {
  int64_t before = 0, after = 0;
  bool ok = false;
  {
    TTemplateMain::TOperation operation(main_, DeletingText);
    ok = main_.Guarded(ReadError, [&] { before = file_.Count(); }) && DeleteByCondition(mode, threshold) &&
         main_.Guarded(ReadError, [&] { after = file_.Count(); });
    Selection.clear();
    CheckAndCommit();
  }
  RefreshView(true, false);
  return ok ? before - after : -1;
}

void TStakes::ClearExecute() {
  int64_t records = 0;
  if (!main_.Guarded(ReadError, [&] { records = file_.Count(); })) return;
  if (!main_.Host().Ask(DeleteRecordsQuestion(records), "Предупреждение", false)) return;
  {
    TTemplateMain::TOperation busy(main_, DeletingText);
    main_.Guarded(DeleteError, [&] { file_.Truncate(); });
    Commit();
    ResetView();
    RefreshView(true, false);
  }
  main_.Ratings.RefreshExecute();
}

void TStakes::CheckManualExecute() {
  CheckAndCommit();
  RefreshView(true, false);
}

bool TStakes::LogChecked() const { return main_.View.StakesLogEnabled; }

void TStakes::LogExecute() {
  main_.View.StakesLogEnabled = !main_.View.StakesLogEnabled;
  main_.StoreViewSetting(&TViewSettings::StakesLogEnabled);
}

bool TStakes::ScrollChecked() const { return main_.View.StakesScrollEnabled; }

void TStakes::ScrollExecute() {
  main_.View.StakesScrollEnabled = !main_.View.StakesScrollEnabled;
  main_.StoreViewSetting(&TViewSettings::StakesScrollEnabled);
}

bool TStakes::CheckLineChecked() const { return main_.View.StakesCheckOnLine; }

void TStakes::CheckLineExecute() {
  main_.View.StakesCheckOnLine = !main_.View.StakesCheckOnLine;
  main_.StoreViewSetting(&TViewSettings::StakesCheckOnLine);
}

void TStakes::LogDeleteExecute() { main_.Scenarios.LogFilesDelete(StakeLogMask); }

TExportTable TStakes::ExportTable() {
  TExportTable table{"Ставки", {}, {}, {}};
  table.Header.assign(StakesTableCaptions().begin(), StakesTableCaptions().end());
  main_.Guarded(ReadError, [&] {
    file_.ForEach(0, [&](int64_t, const TStakeData& stake) {
      const auto cells = StakesTableRow(stake);
      const auto colors = StakesTableColors(stake);
      table.Rows.emplace_back(cells.begin(), cells.end());
      table.Colors.emplace_back(colors.begin(), colors.end());
      return true;
    });
  });
  return table;
}

void TStakes::XlsExportExecute() {
  TExportTable table;
  {
    TTemplateMain::TOperation operation(main_, "Экспорт ставок...");
    table = ExportTable();
  }
  TableXlsExport(main_.Host(), table);
}

}  // namespace kavrin
