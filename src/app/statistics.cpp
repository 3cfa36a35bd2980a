// The statistics page as the application uses it: the table and chart of the selected method,
// the kind lists, the method list and its favourites, the settings dialogs whose values the
// methods read, and the full-set comparison files that depend on both.
#include "app/statistics.h"

#include "app/tableexport.h"
#include "app/templatemain.h"
#include "stats/favoritesmanager.h"

namespace kavrin {

TStatistics::TStatistics(TTemplateMain& main) : main_(main), page_(main.Stats) { page_.Progress = &main.Progress(); }

bool TStatistics::Idle() const { return !main_.Busy(); }

void TStatistics::FillKindLists(bool keepSelection) {
  main_.Stats.FillKindLists(page_.Kinds, graphKinds_, keepSelection);
}

// ---- calculation ----

void TStatistics::Init() {
  TStatList& stats = main_.Stats;
  stats.SetDraws(main_.Draws.Archive().Draws());
  stats.BuildMethods();
  std::string error;
  if (!stats.LoadFilterList(main_.DataPath(FavoritesFileName), true, error)) main_.Host().ShowError(error);
  page_.ResetStaleness();
  FillKindLists(false);
}

void TStatistics::Calculate(bool force) {
  TTemplateMain::TOperation busy(main_);
  const TViewSettings& view = main_.View;
  TStatEnvironment env;
  env.Offset = main_.Draws.Archive().Offset();
  env.Sorted = view.SortedDraws;
  env.FullSetEnabled = view.PrefetchsEnabled;
  env.ShowTotalLine = view.ShowTotalLine;
  env.DataDir = main_.DataDir();
  // Rows of an earlier table are no longer the rows shown.
  main_.Guarded("", [&] {
    if (page_.Calculate(force, env)) {
      Selection.clear();
      main_.ViewChanged(TView::Statistics);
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
  main_.View.DrawsStatLen = length;
  KindChange(page_.Kinds.ItemIndex);
}

int32_t TStatistics::CombinationValue(int entry, const TComb& comb) {
  return CombinationValue(*main_.Stats.CreateStat(entry), comb);
}

int32_t TStatistics::CombinationValue(TCustomStat& stat, const TComb& comb) {
  auto& graph = dynamic_cast<TCustomGraphStat&>(stat);
  const TDrawArchive& archive = main_.Draws.Archive();
  const int last = archive.IndexOfPosition(archive.Offset());
  return graph.CombinationValue(comb, last + 1, last, main_.View.SortedDraws);
}

void TStatistics::AddGraphValues(TDetailsView& view, const std::function<int32_t(TCustomGraphStat&)>& valueOf) {
  TStatList& stats = main_.Stats;
  main_.Guarded("", [&] {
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
  TStatList& stats = main_.Stats;
  // The save carries the favourites and user captions across the rebuild.
  const std::string favorites = main_.DataPath(FavoritesFileName);
  std::string error;
  if (!stats.SaveFilterList(favorites, true, false, error)) main_.Host().ShowError(error);
  stats.BuildMethods();
  stats.EnableAll();
  if (!stats.LoadFilterList(favorites, true, error)) main_.Host().ShowError(error);
  FillKindLists(keepSelection);
  page_.ResetStaleness();
  Selection.clear();
  main_.ViewChanged(TView::Statistics);
}

std::vector<int> TStatistics::FullSetEnsure(bool force, TStatGroupSet groups) {
  TTemplateMain::TOperation busy(main_);
  const TFullSetContext context(main_.Stats, main_.DataDir(), main_.View.PrefetchsEnabled, main_.Progress());
  std::vector<int> built;
  main_.Guarded("", [&] { built = EnsureFullSetFiles(context, force, groups); });
  return built;
}

void TStatistics::ConfigConfirm(const TConfigData& edited) {
  const TStatGroupSet changed = ConfigChangeMask(main_.Config, edited);
  main_.Config = edited;
  main_.SaveMainConfig();
  RebuildMethods(true);
  FullSetEnsure(false, changed);
  main_.RefreshViews(true);
}

void TStatistics::ShreddingConfirm(const TShreddingConfig& edited) {
  main_.Shredding = edited;
  main_.SaveShreddingConfig();
  FullSetEnsure(false, ShreddingStatGroups);
  RebuildMethods(true);
  // A shredding table on screen was made with the old formula.
  KindChange(page_.Kinds.ItemIndex);
}

// ---- commands ----

bool TStatistics::RefreshUpdate() const {
  return Idle() && main_.Draws.Archive().Count() > 0 && page_.Kinds.SelectedEntry() >= 0;
}

bool TStatistics::FullSetChecked() const { return main_.View.PrefetchsEnabled; }

void TStatistics::FullSetExecute() {
  TViewSettings& view = main_.View;
  view.PrefetchsEnabled = !view.PrefetchsEnabled;
  main_.StoreViewSetting(&TViewSettings::PrefetchsEnabled);
  if (view.PrefetchsEnabled) FullSetEnsure(false, 0);
  if (RefreshUpdate()) Calculate(true);
}

void TStatistics::FavoritesExecute() {
  TFavoritesManager manager(main_.Stats);
  if (!main_.Host().EditFavorites(manager)) return;
  manager.Confirm();
  RebuildMethods(false);
  // The first kind is now selected: the table on screen must be its table, or the rows the user
  // selects next would be filtered with a method they do not belong to.
  KindChange(page_.Kinds.ItemIndex);
}

void TStatistics::AllMethodsExecute() {
  if (!main_.Host().Ask("Вы действительно хотите сбросить список избранных фильтров?", "Подтверждение", false)) return;
  main_.Stats.EnableAll();
  RebuildMethods(false);
  KindChange(page_.Kinds.ItemIndex);
}

bool TStatistics::TotalLineUpdate() const { return Idle() && main_.View.PrefetchsEnabled; }
bool TStatistics::TotalLineChecked() const { return main_.View.ShowTotalLine; }

void TStatistics::TotalLineExecute() {
  main_.View.ShowTotalLine = !main_.View.ShowTotalLine;
  main_.StoreViewSetting(&TViewSettings::ShowTotalLine);
  page_.Chart = {};
  main_.ViewChanged(TView::Statistics);
  const bool calculate = RefreshUpdate();
  TTemplateMain::TOperation operation(main_, "Создание графиков...");
  if (calculate) Calculate(true);
}

void TStatistics::DescriptionExecute() {
  const int entry = page_.Kinds.SelectedEntry();
  if (entry < 0) return;
  UiHost& host = main_.Host();
  host.ShowMethodDescription(DescribeMethod(main_.Stats, entry, host.CanShowHelpPages()));
}

void TStatistics::XlsExportExecute() {
  TableXlsExport(main_.Host(), StatExportTable(page_.Table, main_.View.PrefetchsEnabled));
}

}  // namespace kavrin
