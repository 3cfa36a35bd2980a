// The statistics page as the application uses it: the table and chart of the selected method,
// the kind lists, the method list and its favourites, the settings dialogs whose values the
// methods read, and the full-set comparison files that depend on both.
#include "app/statistics.h"

#include "app/tableexport.h"
#include "stats/favoritesmanager.h"

namespace kavrin {

TStatistics::TStatistics(TAreaContext& context, TDraws& draws) : ctx_(context), draws_(draws), page_(context.Stats) {
  page_.Progress = &context.Progress();
}

void TStatistics::FillKindLists(bool keepSelection) {
  ctx_.Stats.FillKindLists(page_.Kinds, graphKinds_, keepSelection);
}

// ---- calculation ----

void TStatistics::Init() {
  TStatList& stats = ctx_.Stats;
  stats.SetDraws(draws_.Archive().Draws());
  stats.BuildMethods();
  std::string error;
  if (!stats.LoadFilterList(ctx_.DataPath(FavoritesFileName), true, error)) ctx_.Host().ShowError(error);
  page_.ResetStaleness();
  FillKindLists(false);
}

void TStatistics::Calculate(bool force) {
  TAreaContext::TOperation busy(ctx_);
  const TViewSettings& view = ctx_.View;
  TStatEnvironment env;
  env.DrawsRevision = draws_.Archive().Revision();
  env.Offset = draws_.Archive().Offset();
  env.Sorted = view.SortedDraws;
  env.FullSetEnabled = view.PrefetchsEnabled;
  env.ShowTotalLine = view.ShowTotalLine;
  env.DataDir = ctx_.DataDir();
  // Rows of an earlier table are no longer the rows shown.
  ctx_.Guarded("", [&] {
    if (page_.Calculate(force, env)) {
      Selection.clear();
      ctx_.ViewChanged(TView::Statistics);
    }
  });
}

void TStatistics::KindChange(int position) {
  page_.Kinds.ItemIndex = position;
  // The selected rows hold values of the kind chosen before.
  Selection.clear();
  if (RefreshUpdate()) Calculate(false);
}

void TStatistics::WindowLengthChange(int length) {
  if (length < 1) return;
  page_.WindowLength = length;
  ctx_.View.DrawsStatLen = length;
  KindChange(page_.Kinds.ItemIndex);
}

int32_t TStatistics::CombinationValue(int entry, const TComb& comb) {
  return CombinationValue(*ctx_.Stats.CreateStat(entry), comb);
}

int32_t TStatistics::CombinationValue(TCustomStat& stat, const TComb& comb) {
  auto& graph = dynamic_cast<TCustomGraphStat&>(stat);
  const TDrawArchive& archive = draws_.Archive();
  const int last = archive.IndexOfPosition(archive.Offset());
  return graph.CombinationValue(comb, last + 1, last, ctx_.View.SortedDraws);
}

void TStatistics::AddGraphValues(TDetailsView& view, const std::function<int32_t(TCustomGraphStat&)>& valueOf) {
  TStatList& stats = ctx_.Stats;
  ctx_.Guarded("", [&] {
    for (int entry = 0; entry < stats.Count(); ++entry) {
      if (!stats.IsVisible(entry) || !stats.Items(entry).MethodClass->IsGraph()) continue;
      const std::unique_ptr<TCustomStat> stat = stats.CreateStat(entry);
      view.Properties.push_back(
          {stat->InstanceCaption(), std::to_string(valueOf(dynamic_cast<TCustomGraphStat&>(*stat)))});
    }
  });
}

// ---- method list, favourites and full-set files ----

void TStatistics::RebuildMethods(bool keepSelection) {
  TStatList& stats = ctx_.Stats;
  // The save carries the favourites and user captions across the rebuild.
  const std::string favorites = ctx_.DataPath(FavoritesFileName);
  std::string error;
  if (!stats.SaveFilterList(favorites, true, false, error)) ctx_.Host().ShowError(error);
  stats.BuildMethods();
  stats.EnableAll();
  if (!stats.LoadFilterList(favorites, true, error)) ctx_.Host().ShowError(error);
  FillKindLists(keepSelection);
  page_.ResetStaleness();
  Selection.clear();
  ctx_.ViewChanged(TView::Statistics);
}

std::vector<int> TStatistics::FullSetEnsure(bool force, TStatGroupSet groups) {
  TAreaContext::TOperation busy(ctx_);
  const TFullSetContext context(ctx_.Stats, ctx_.DataDir(), ctx_.View.PrefetchsEnabled, ctx_.Progress());
  std::vector<int> built;
  ctx_.Guarded("", [&] { built = EnsureFullSetFiles(context, force, groups); });
  return built;
}

void TStatistics::ConfigConfirm(const TConfigData& edited) {
  const TStatGroupSet changed = ConfigChangeMask(ctx_.Config, edited);
  ctx_.Config = edited;
  ctx_.SaveMainConfig();
  RebuildMethods(true);
  FullSetEnsure(false, changed);
  ctx_.RefreshViews(true);
}

void TStatistics::ShreddingConfirm(const TShreddingConfig& edited) {
  ctx_.Shredding = edited;
  ctx_.SaveShreddingConfig();
  FullSetEnsure(false, ShreddingStatGroups);
  RebuildMethods(true);
  // A shredding table on screen was made with the old formula.
  KindChange(page_.Kinds.ItemIndex);
}

// ---- commands ----

bool TStatistics::RefreshUpdate() const {
  return ctx_.Idle() && draws_.Archive().Count() > 0 && page_.Kinds.SelectedEntry() >= 0;
}

bool TStatistics::FullSetChecked() const { return ctx_.View.PrefetchsEnabled; }

void TStatistics::FullSetExecute() {
  TViewSettings& view = ctx_.View;
  view.PrefetchsEnabled = !view.PrefetchsEnabled;
  ctx_.StoreViewSetting(&TViewSettings::PrefetchsEnabled);
  if (view.PrefetchsEnabled) FullSetEnsure(false, 0);
  if (RefreshUpdate()) Calculate(true);
}

void TStatistics::FavoritesExecute() {
  TFavoritesManager manager(ctx_.Stats);
  if (!ctx_.Host().EditFavorites(manager)) return;
  manager.Confirm();
  RebuildMethods(false);
  // The first kind is now selected: the table on screen must be its table, or the rows the user
  // selects next would be filtered with a method they do not belong to.
  KindChange(page_.Kinds.ItemIndex);
}

void TStatistics::AllMethodsExecute() {
  if (!ctx_.Host().Ask("Вы действительно хотите сбросить список избранных фильтров?", "Подтверждение", false)) return;
  ctx_.Stats.EnableAll();
  RebuildMethods(false);
  KindChange(page_.Kinds.ItemIndex);
}

bool TStatistics::TotalLineUpdate() const { return ctx_.Idle() && ctx_.View.PrefetchsEnabled; }
bool TStatistics::TotalLineChecked() const { return ctx_.View.ShowTotalLine; }

void TStatistics::TotalLineExecute() {
  ctx_.View.ShowTotalLine = !ctx_.View.ShowTotalLine;
  ctx_.StoreViewSetting(&TViewSettings::ShowTotalLine);
  page_.Chart = {};
  ctx_.ViewChanged(TView::Statistics);
  const bool calculate = RefreshUpdate();
  TAreaContext::TOperation operation(ctx_, "Создание графиков...");
  if (calculate) Calculate(true);
}

void TStatistics::DescriptionExecute() {
  const int entry = page_.Kinds.SelectedEntry();
  if (entry < 0) return;
  UiHost& host = ctx_.Host();
  host.ShowMethodDescription(DescribeMethod(ctx_.Stats, entry, host.CanShowHelpPages()));
}

void TStatistics::XlsExportExecute() {
  TableXlsExport(ctx_.Host(), StatExportTable(page_.Table, ctx_.View.PrefetchsEnabled));
}

}  // namespace kavrin
