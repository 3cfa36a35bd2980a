// Regular stakes as the application uses them: their file, tab and commands.
#include "app/tables.h"

#include <algorithm>

#include "app/templatemain.h"
#include "core/fileio.h"

namespace kavrin {
namespace {

constexpr char TablesTabCaption[] = "Регуляры";

// The selected rows that exist, in list order.
std::vector<int> ValidRows(const std::vector<int>& selection, size_t count) {
  std::vector<int> rows;
  for (int row : selection)
    if (row >= 0 && static_cast<size_t>(row) < count) rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace

bool TTables::Idle() const { return !main_.Busy(); }

void TTables::Load() {
  const std::string path = main_.DataPath(TablesFileName);
  rows_.clear();
  fileState_.SetLoaded();
  if (main_.View.TabTables && FileExists(path)) {
    TTemplateMain::TOperation operation(main_, "Загрузка файла регулярных ставок...");
    main_.Guarded("Ошибка чтения файла регулярных ставок!", [&] {
      try {
        ReadTablesFile(path, rows_);
      } catch (const std::exception& e) {
        rows_.clear();
        fileState_.SetFailed(e.what());
        throw;
      }
    });
  }
  Selection = ValidRows(Selection, rows_.size());
  main_.ViewChanged(TView::Tables);
}

void TTables::Save() {
  if (!main_.View.TabTables) return;
  {
    TTemplateMain::TOperation operation(main_, "Сохранение файла регулярных ставок...");
    main_.Guarded("Ошибка записи в файл регулярных ставок!", [&] {
      fileState_.RequireLoaded();
      WriteTablesFile(main_.DataPath(TablesFileName), rows_);
    });
  }
  Selection = ValidRows(Selection, rows_.size());
  main_.ViewChanged(TView::Tables);
}

bool TTables::TabChecked() const { return main_.View.TabTables; }

void TTables::TabExecute() {
  TViewSettings& view = main_.View;
  view.TabTables = !view.TabTables;
  main_.StoreViewSetting(&TViewSettings::TabTables);
  if (view.TabTables) {
    Load();
  } else {
    rows_.clear();
    Selection.clear();
    main_.ViewChanged(TView::Tables);
  }
  main_.TabSwitched(TablesTabCaption, view.TabTables);
}

bool TTables::AddUpdate() const { return Idle() && main_.View.TabTables; }

void TTables::AddExecute() {
  std::vector<TSelectedComb> selected;
  const TCombList& list = main_.Combs.List();
  for (const TRowSelection::Range& range : main_.Combs.Selection.Ranges())
    for (int32_t row = range.First; row <= range.Last && row < list.Count(); ++row)
      selected.push_back({row + 1, list[row]});
  const int k = static_cast<int>(selected.size());
  const TTableStakeData rule = RegularTemplate(selected);
  TRegularDialogFields fields = RegularDialogPrefill(rule, k);
  if (main_.Host().EditRegular(fields, k, rows_)) Add(RegularsToAdd(RegularFromDialog(rule, fields, k), selected));
}

void TTables::Add(const TTableStakesArray& rules) {
  {
    TTemplateMain::TOperation busy(main_, "Создание регулярных ставок...");
    rows_.insert(rows_.end(), rules.begin(), rules.end());
  }
  Save();
}

void TTables::DelExecute() {
  std::vector<int> rows = ValidRows(Selection, rows_.size());
  if (rows.empty()) return;
  if (!main_.Host().Ask(DeleteRecordsQuestion(static_cast<int64_t>(rows.size())), "Предупреждение", false)) return;
  {
    TTemplateMain::TOperation busy(main_, "Удаление регулярных ставок...");
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) rows_.erase(rows_.begin() + *row);
    Selection.clear();
  }
  Save();
}

void TTables::StakeAddExecute() {
  std::vector<int> rows = ValidRows(Selection, rows_.size());
  if (!rows.empty()) StakeAdd(rows.front(), [&](TStakeDialogFields& fields) { return main_.Host().EditStake(fields); });
}

bool TTables::StakeAdd(int row, const TStakes::TStakeEdit& edit) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return false;
  TTableStakeData advanced = rows_[row];
  if (!main_.Guarded("", [&] { TableStakeNext(advanced, main_.Draws.Archive(), main_.Draws.Offset()); })) return false;
  const TStakeData stake = main_.Stakes.NewStake(StakeRegular, CombToNumberSet(advanced.Current), advanced.Comment);
  return main_.Stakes.AddEdited(stake, [&](TStakeDialogFields& fields) {
    if (!edit(fields)) return false;
    rows_[row] = advanced;
    Save();
    return true;
  });
}

void TTables::StakeTestExecute() {
  int tests = 10;
  if (!main_.Host().InputNumber("Количество тестов", "Укажите количество тестов:", 1, main_.Draws.Archive().Count() - 1, tests))
    return;
  StakeTestRun(tests);
}

void TTables::StakeTestRun(int tests) {
  const TDrawArchive& archive = main_.Draws.Archive();
  tests = std::min(tests, archive.Count() - 1);
  const std::vector<int> rows = ValidRows(Selection, rows_.size());
  if (tests <= 0 || rows.empty()) return;
  TTemplateMain::TOperation busy(main_, "Создание ставок по регулярным табличным ставкам...");
  const bool suspended = main_.RefreshSuspended;
  main_.RefreshSuspended = true;
  const int offset = main_.Draws.Offset();
  bool ok = true;
  for (int position = tests; position >= 1 && ok; --position) {
    main_.Draws.SetOffset(position);
    for (int row : rows) {
      TTableStakeData& rule = rows_[row];
      ok = main_.Guarded("", [&] { TableStakeNext(rule, archive, position); }) &&
           main_.Stakes.AddMany(main_.Stakes.NewStake(StakeRegular, CombToNumberSet(rule.Current), rule.Comment), 1, true);
      if (!ok) break;
    }
  }
  main_.Draws.SetOffset(offset);
  Save();
  if (ok) {
    main_.Stakes.CheckAndCommit();
    main_.Stakes.RefreshView(true, true);
  }
  main_.RefreshSuspended = suspended;
}

}  // namespace kavrin
