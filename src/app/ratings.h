#pragma once
// The rating area of the application object: the rating rows and their file, the view's order
// and selection, the rebuild from the stakes file, the exports, and the graphs of the rating and
// stakes tabs. The rows change only through its operations, which keep the file and the view in
// step; the window reads the rows and sets the selection.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/areacontext.h"
#include "app/stakes.h"
#include "core/loadstate.h"
#include "core/viewsettings.h"
#include "core/xlsxexport.h"
#include "stakes/chancetable.h"
#include "stakes/rating.h"
#include "stakes/ratingview.h"

namespace kavrin {

class TRatings {
 public:
  TRatings(TAreaContext& context, TStakes& stakes) : ctx_(context), stakes_(stakes) {}
  TRatings(const TRatings&) = delete;
  TRatings& operator=(const TRatings&) = delete;

  // ---- what the view shows ----
  const TRatingsArray& Rows() const { return rows_; }
  // The cells of a view row; "# bad data #" for a row the rating does not have.
  std::array<std::string, RatingsColumnCount> RowText(int row) const;
  // The view's column and direction (1 = descending).
  const TListSort& SortOrder() const { return sortOrder_; }
  // The order the view settings stored, taken before the rows are read.
  void SetSortOrder(const TListSort& order) { sortOrder_ = order; }
  // Selected rows of the rating view (the window keeps them current).
  std::vector<int> Selection;
  // The rating list as the view shows it, for the spreadsheet export.
  TExportTable ExportTable() const;

  // ---- the rows and their file ----
  // Reads the file and sorts the rows by the view's order, in memory only: reading writes nothing.
  void Load();
  void Save();
  // Sorts and saves.
  void Sort(int column, int direction);
  void RefreshView();
  // A stake just checked, counted into its row (not saved).
  void AddStake(const TStakeData& stake);

  // ---- commands ----
  bool RefreshUpdate() const;
  void RefreshExecute();
  bool ExportUpdate() const { return ctx_.Idle() && !rows_.empty(); }
  void ExportExecute();
  bool EffModeUpdate() const { return ctx_.Idle(); }
  bool EffModeChecked(int mode) const;
  void EffModeExecute(int mode);
  bool StakesGraphDrawsUpdate() const;
  void StakesGraphDrawsExecute();
  bool StakesGraphOverlapUpdate() const { return StakesGraphDrawsUpdate() && !Selection.empty(); }
  void StakesGraphOverlapExecute() { StakesGraph(false); }
  bool StakesGraphProfitsUpdate() const { return StakesGraphOverlapUpdate(); }
  void StakesGraphProfitsExecute() { StakesGraph(true); }
  bool GraphOverlapUpdate() const { return ctx_.Idle() && !Selection.empty(); }
  void GraphOverlapExecute();
  bool XlsExportUpdate() const { return ctx_.Idle() && !rows_.empty(); }
  void XlsExportExecute();
  // "Проверка на случайность": the checked stakes of the stakes file against random draws.
  bool ChanceUpdate() const;
  void ChanceExecute();
  // The table's rows; false after a failure to read the stakes was shown.
  bool ChanceRows(std::vector<TChanceRow>& rows);

 private:
  // The stake sizes of the rows read, from the sizes file beside the rating file.
  void LoadSizes();
  void SortRows(int column, int direction);
  // Rows that move or are rebuilt keep their selection: a row is found again by its comment,
  // which names one row of the rating, not by the place it had.
  std::vector<std::string> SelectedKeys() const;
  void SelectKeys(const std::vector<std::string>& keys);
  bool ExportFile(const std::string& path);
  // The overlaps or profits of the selected rows' stakes over the last 100 checked draws.
  void StakesGraph(bool profit);

  TAreaContext& ctx_;
  TStakes& stakes_;
  TRatingsArray rows_;
  // The rows by comment, made when a stake is counted and dropped when the rows move.
  std::optional<TRatingKeys> keys_;
  TLoadState fileState_;   // a rating file that could not be read is never rewritten
  TLoadState sizesState_;  // nor a sizes file, until a rebuild counts the sizes again
  TListSort sortOrder_{3, 1};
};

}  // namespace kavrin
