// The rating as the application uses it: its file, sorting, rebuild, export and the graphs of
// the rating and stakes tabs.
#include "app/ratings.h"

#include <unordered_set>

#include "app/tableexport.h"
#include "core/cp1251.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/inputbounds.h"

namespace kavrin {
namespace {

// Busy text shared by the three graph builders below.
constexpr char GraphsText[] = "Создание графиков...";

// Returns the rows at the selected indices in selection order, skipping indices outside the rows.
// With three rows and selection {2, 5, 0}, the result is rows 2 then 0.
std::vector<TRatingData> SelectedRows(const TRatingsArray& rows, const std::vector<int>& selection) {
  std::vector<TRatingData> selected;
  for (int row : selection)
    if (row >= 0 && row < static_cast<int>(rows.size())) selected.push_back(rows[row]);
  return selected;
}

}  // namespace

// The order is stored before the early return, so Load reuses it even when nothing moves. A
// negative column means unsorted, and fewer than two rows have nothing to reorder.
void TRatings::SortRows(int column, int direction) {
  TAreaContext::TOperation operation(ctx_, "Сортировка рейтинга...");
  sortOrder_ = TListSort{column, direction};
  if (column < 0 || rows_.size() < 2) return;
  const std::vector<std::string> selected = SelectedKeys();
  RatingsSortRows(rows_, column, direction);
  // The key index is dropped because the rows moved; AddStake makes it again when it is next
  // needed.
  keys_.reset();
  SelectKeys(selected);
}

std::vector<std::string> TRatings::SelectedKeys() const {
  std::vector<std::string> keys;
  for (const TRatingData& row : SelectedRows(rows_, Selection)) keys.push_back(row.Key);
  return keys;
}

void TRatings::SelectKeys(const std::vector<std::string>& keys) {
  // Selection becomes the ascending indices of rows whose key is wanted. Keys no row has are
  // dropped, and a duplicated key selects its row once.
  const std::unordered_set<std::string> wanted(keys.begin(), keys.end());
  Selection.clear();
  for (size_t row = 0; row < rows_.size(); ++row)
    if (wanted.contains(rows_[row].Key)) Selection.push_back(static_cast<int>(row));
}

void TRatings::Load() {
  const std::string path = ctx_.DataPath(RatingFileName);
  // Marked loaded before looking, so a rating with no file yet counts as readable and Save may
  // write it.
  fileState_.SetLoaded();
  if (FileExists(path)) {
    TAreaContext::TOperation operation(ctx_, "Загрузка файла рейтинга...");
    rows_.clear();
    keys_.reset();
    // The catch marks the file failed and rethrows so Guarded sees the failure. On its false
    // return, the partly read rows are cleared.
    if (!ctx_.Guarded("Ошибка чтения файла рейтинга!", [&] {
          try {
            ReadRatingsFile(path, rows_);
          } catch (const std::exception& e) {
            fileState_.SetFailed(FailureText(e));
            throw;
          }
        }))
      rows_.clear();  // no row of a damaged file is shown as if it were the rating
    else {
      // Sizes are read only after a whole rating file was read, and the rows then take the stored
      // order. Nothing here writes a file.
      LoadSizes();
      SortRows(sortOrder_.Column, sortOrder_.Direction);
    }
  }
  RefreshView();
}

// On failure, every row's LargerStakes is emptied and the sizes file is marked failed, which keeps
// Save from writing it.
void TRatings::LoadSizes() {
  sizesState_.SetLoaded();
  ctx_.Guarded("Ошибка чтения файла рейтинга!", [&] {
    try {
      ReadRatingSizesFile(ctx_.DataPath(RatingSizesFileName), rows_);
    } catch (const std::exception& e) {
      // The rows then expect five numbers of every stake, and the file stays for the user.
      for (TRatingData& row : rows_) row.LargerStakes = {};
      sizesState_.SetFailed(FailureText(e));
      throw;
    }
  });
}

void TRatings::Save() {
  {
    TAreaContext::TOperation busy(ctx_, "Сохранение файла рейтинга...");
    ctx_.Guarded("Ошибка записи в файл рейтинга!", [&] {
      // The stakes the rows count are committed with them; a rating file that could not be read
      // is left as it is, and so is its sizes file.
      std::vector<TCommitFile> files;
      // A failed rating file adds no file to the commit. The sizes file goes in only when both
      // files were read. The stakes are committed either way.
      if (fileState_.Loaded()) {
        files.push_back({RatingFileName, EncodeRatingsFile(rows_)});
        if (sizesState_.Loaded()) files.push_back({RatingSizesFileName, EncodeRatingSizesFile(rows_)});
      }
      stakes_.CommitWith(files);
      fileState_.RequireLoaded();
    });
  }
  RefreshView();
}

void TRatings::Sort(int column, int direction) {
  SortRows(column, direction);
  Save();
}

// Drops selected indices past the rows, so selection {1, 4} over three rows becomes {1}, then
// shows the row count.
void TRatings::RefreshView() {
  std::erase_if(Selection, [&](int row) { return row < 0 || row >= static_cast<int>(rows_.size()); });
  ctx_.SetStatus(PanelRating, Format("Рейтинг: %d", {rows_.size()}));
  ctx_.ViewChanged(TView::Ratings);
}

void TRatings::AddStake(const TStakeData& stake) {
  if (!keys_) keys_.emplace(rows_);
  RatingsAddStake(rows_, *keys_, stake);
}

std::array<std::string, RatingsColumnCount> TRatings::RowText(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) {
    std::array<std::string, RatingsColumnCount> cells;
    cells[0] = RatingsBadDataText;
    return cells;
  }
  return RatingsRowCells(rows_[row], ctx_.View.RatingsEffMode);
}

bool TRatings::RefreshUpdate() const { return ctx_.Idle() && stakes_.File().IsOpen(); }

void TRatings::RefreshExecute() {
  // Rebuilding replaces the rating file, a damaged one included: that too is asked first.
  if ((!rows_.empty() || !fileState_.Loaded()) &&
      !ctx_.Host().Ask(
          "Пересчитать рейтинг только по текущим ставкам?\r\rНакопленные ранее данные по удаленным ставкам "
          "будут потеряны.",
          "Подтверждение", true))
    return;
  bool rebuilt;
  {
    TAreaContext::TOperation busy(ctx_, "Обновление рейтинга...");
    // Built aside, so that a failed read leaves the rating as it was.
    TRatingsArray rows;
    // The local rows and keys replace the members only if every stake was read, and the old
    // selection is carried over by key.
    TRatingKeys keys(rows);
    rebuilt = ctx_.Guarded("Ошибка обновления рейтинга!", [&] {
      stakes_.ForEach(0, [&](int64_t, const TStakeData& stake) {
        if (stake.DrawNumber >= 0 && stake.Checked) RatingsAddStake(rows, keys, stake);
        return true;
      });
    });
    if (rebuilt) {
      const std::vector<std::string> selected = SelectedKeys();
      rows_ = std::move(rows);
      keys_.emplace(std::move(keys));
      SelectKeys(selected);
    }
  }
  if (!rebuilt) return;
  // A rebuild counts the sizes again, so both files become writable, and Sort's Save rewrites
  // them.
  fileState_.SetLoaded();
  sizesState_.SetLoaded();
  Sort(sortOrder_.Column, sortOrder_.Direction);
}

void TRatings::ExportExecute() {
  std::string path;
  if (ctx_.Host().ChooseSaveFile(RatingsCsvFilter, "csv", path)) ExportFile(path);
}

bool TRatings::ExportFile(const std::string& path) {
  TAreaContext::TOperation busy(ctx_, "Экспорт в CSV-файл...");
  bool ok = ctx_.Guarded("", [&] { WriteFileAtomic(path, Utf8ToCp1251(RatingsCsvText(rows_))); });
  return ok;
}

bool TRatings::EffModeChecked(int mode) const { return ctx_.View.RatingsEffMode == mode; }

void TRatings::EffModeExecute(int mode) {
  ctx_.View.RatingsEffMode = mode;
  ctx_.StoreViewSetting(&TViewSettings::RatingsEffMode);
  ctx_.ViewChanged(TView::Ratings);  // the efficiency columns show the new mode
}

bool TRatings::StakesGraphDrawsUpdate() const { return ctx_.Idle() && stakes_.NotEmpty(); }

void TRatings::StakesGraphDrawsExecute() {
  TGraphData graph;
  bool built;
  {
    TAreaContext::TOperation busy(ctx_, GraphsText);
    built = ctx_.Guarded("", [&] {
      TProfitDrawArray draws;
      stakes_.ForEach(0, [&](int64_t, const TStakeData& stake) {
        // Every stake with a draw number counts here, checked or not, its profit added to its
        // draw.
        if (stake.DrawNumber >= 0) draws.Add(stake.DrawNumber, stake.Profit);
        return true;
      });
      graph = ProfitByDrawsGraph(draws);
    });
  }
  if (built) ctx_.Host().ShowGraph(graph);
}

void TRatings::StakesGraph(bool profit) {
  TGraphData graph{profit ? StakesGraphProfitsCaption : StakesGraphOverlapCaption, {}};
  bool built;
  {
    TAreaContext::TOperation busy(ctx_, GraphsText);
    // Errors are caught here and passed to ShowError. An empty selection and fewer than two of the
    // last 100 draws give the same message.
    built = [&] {
      try {
        std::vector<std::string> keys;
        for (const TRatingData& row : SelectedRows(rows_, Selection)) keys.push_back(row.Key);
        if (keys.empty()) throw KavrinError(GraphTooFewDrawsMessage);
        TStakesFile::TRecentDraws recent = stakes_.SeekRecentDraws(100);
        if (recent.Found < 2) throw KavrinError(GraphTooFewDrawsMessage);
        stakes_.ForEach(recent.FirstIndex, [&](int64_t, const TStakeData& stake) {
          AddStakeGraphPoint(graph, stake, keys, profit);
          return true;
        });
        return true;
      } catch (const std::exception& e) {
        ctx_.Host().ShowError(FailureText(e));
        return false;
      }
    }();
  }
  if (built) ctx_.Host().ShowGraph(graph);
}

void TRatings::GraphOverlapExecute() {
  std::vector<TRatingData> rows = SelectedRows(rows_, Selection);
  // An empty selection returns without a message.
  if (rows.empty()) return;
  TGraphData graph;
  {
    TAreaContext::TOperation busy(ctx_, GraphsText);
    graph = RatingsOverlapGraph(rows);
  }
  ctx_.Host().ShowGraph(graph);
}

TExportTable TRatings::ExportTable() const {
  TExportTable table{"Рейтинг", {}, {}, {}};
  table.Header.assign(RatingsCaptions().begin(), RatingsCaptions().end());
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    const auto cells = RowText(row);
    table.Rows.emplace_back(cells.begin(), cells.end());
  }
  return table;
}

void TRatings::XlsExportExecute() { TableXlsExport(ctx_.Host(), ExportTable()); }

bool TRatings::ChanceUpdate() const { return ctx_.Idle() && stakes_.NotEmpty(); }

bool TRatings::ChanceRows(std::vector<TChanceRow>& rows) {
  TAreaContext::TOperation busy(ctx_, "Проверка на случайность...");
  // Each stake is handed to the tally; rows is assigned only if the whole file was read.
  return ctx_.Guarded("Ошибка проверки на случайность!", [&] {
    TChanceTally tally(ctx_.Config);
    stakes_.ForEach(0, [&](int64_t, const TStakeData& stake) {
      tally.Add(stake);
      return true;
    });
    rows = tally.Rows();
  });
}

void TRatings::ChanceExecute() {
  std::vector<TChanceRow> rows;
  if (ChanceRows(rows)) ctx_.Host().ShowChance(rows);
}

}  // namespace kavrin
