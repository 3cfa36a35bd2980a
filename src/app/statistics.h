#pragma once
// The statistics page area of the application object: the statistics table and chart of the
// selected method, the kind lists of the statistics and graphs pages, the table's selected rows,
// the method list with its favourites, and the full-set comparison files. The page changes only
// through its operations; the window reads it, forwards the user's choices and sets the
// selection.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/areacontext.h"
#include "app/draws.h"
#include "combs/combdetails.h"
#include "stats/customstat.h"
#include "stats/fullset.h"
#include "stats/statpage.h"

namespace kavrin {

class TStatistics {
 public:
  TStatistics(TAreaContext& context, TDraws& draws);
  TStatistics(const TStatistics&) = delete;
  TStatistics& operator=(const TStatistics&) = delete;

  // ---- what the pages show ----
  const TStatPage& Page() const { return page_; }
  const TStatKindList& GraphKinds() const { return graphKinds_; }
  // Selected rows of the statistics table, in row order (the window keeps them current).
  std::vector<int> Selection;

  // ---- the user's choices ----
  // Another kind chosen in the statistics kind list.
  void KindChange(int position);
  // Enter in the window length field (1..2147483647): kept for the next start, then as a kind change.
  void WindowLengthChange(int length);
  // A click on a column header of the table: that column, or the other direction of it.
  void ClickColumn(int column) { page_.Table.ClickColumn(column); }
  // The table's order as stored or asked for.
  void SortTable(int column, bool descending) { page_.Table.SetSort(column, descending); }
  // The next calculation's method and window, without calculating (the CLI, a backtest's copy,
  // start-up).
  bool SelectKindEntry(int entry) { return page_.Kinds.SelectEntry(entry); }
  void SetKinds(const TStatKindList& kinds) { page_.Kinds = kinds; }
  void SetWindowLength(int length) { page_.WindowLength = length; }
  // Another graph kind chosen in the graphs page's list.
  void SelectGraphKind(int position) { graphKinds_.ItemIndex = position; }
  // Both kind lists from the registry, their first entries selected unless `keepSelection`.
  void FillKindLists(bool keepSelection);

  // ---- calculation ----
  // Start-up: points the registry at the archive, builds the method list, reads the favourites
  // file and fills the kind lists with their first entries selected.
  void Init();
  // The statistics table of the page at the current offset and order switch.
  void Calculate(bool force);
  // The value a graph entry gives for a combination valued as the draw after the analysis end.
  int32_t CombinationValue(int entry, const TComb& comb);
  // The same for an instance already created (a graph method).
  int32_t CombinationValue(TCustomStat& stat, const TComb& comb);
  // The listed graph methods' values as detail rows; `valueOf` computes one method's value.
  void AddGraphValues(TDetailsView& view, const std::function<int32_t(TCustomGraphStat&)>& valueOf);

  // ---- method list, favourites and full-set files ----
  // Saves the favourites file, rebuilds the method list from the registration table (index
  // ranges and formulas take the configuration's values), reads the favourites back and refills
  // the kind lists.
  void RebuildMethods(bool keepSelection);
  // Builds the missing full-set files (those of `groups` rebuilt) when forced or when the
  // comparison option is on; returns the entries whose files were written.
  std::vector<int> FullSetEnsure(bool force, TStatGroupSet groups);
  // OK of the configuration dialog and of the shredding formulas dialog with the edited values.
  void ConfigConfirm(const TConfigData& edited);
  void ShreddingConfirm(const TShreddingConfig& edited);

  // ---- commands ----
  bool RefreshUpdate() const;
  void RefreshExecute() { Calculate(true); }
  // "Использовать сравнение с полным набором комбинаций".
  bool FullSetUpdate() const { return ctx_.Idle(); }
  bool FullSetChecked() const;
  void FullSetExecute();
  // "Избранные статистики" and "Все доступные статистики".
  bool FavoritesUpdate() const { return ctx_.Idle(); }
  void FavoritesExecute();
  bool AllMethodsUpdate() const { return ctx_.Idle(); }
  void AllMethodsExecute();
  // "График идеального распределения": the total line of the chart, only with the comparison on.
  bool TotalLineUpdate() const;
  bool TotalLineChecked() const;
  void TotalLineExecute();
  // "Описание статистики" of the selected kind.
  bool DescriptionUpdate() const { return ctx_.Idle() && page_.Kinds.SelectedEntry() >= 0; }
  void DescriptionExecute();
  // "Экспорт статистики в Microsoft Excel": the table as shown, titled "Статистика".
  bool XlsExportUpdate() const { return ctx_.Idle() && !page_.Table.Rows.empty(); }
  void XlsExportExecute();

 private:
  TAreaContext& ctx_;
  TDraws& draws_;
  TStatPage page_;
  TStatKindList graphKinds_{"cbGraphKind"};  // the graph kind list of the graphs page
};

}  // namespace kavrin
