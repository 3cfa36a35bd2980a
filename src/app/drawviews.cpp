/*
 * Keeps the draw views up to date and answers their commands. Graph, card, schema, comparison and
 * weekday each have a view object that reports through Current whether its last result still
 * matches the archive and parameters, and is rebuilt with Build. A rebuild is skipped while its
 * tab is hidden, or while the view is current unless forced, and ends by telling the window
 * through ctx_.ViewChanged. Commands come as Update/Checked/Execute groups, and most Update checks
 * require ctx_.Idle(). Filters hand a lambda to combs_.FilterNumbers that turns the grid selection
 * into numbers.
 */
#include "app/drawviews.h"

#include "app/tableexport.h"
#include "core/inifile.h"
#include "views/sums.h"

namespace kavrin {
namespace {

constexpr char CardStatus[] = "Обновление карты тиражей...";
constexpr char LayoutStatus[] = "Построение схемы выпадения номеров...";
constexpr char WeekStatus[] = "Построение статистики по дням недели...";
constexpr char GraphStatus[] = "Анализ тиражей и построение графиков...";
constexpr char CollectStatus[] = "Идет сбор статистики....";

}  // namespace

bool TDrawViews::ListNotEmpty() const { return !combs_.List().Empty(); }
bool TDrawViews::ArchiveNotEmpty() const { return draws_.Archive().Count() > 0; }
// Column 0 is excluded, and the right edge may not pass NumberMax.
bool TDrawViews::FilterColumns(const TGridRect& selection) {
  return selection.Left >= 1 && selection.Right <= NumberMax;
}

TCardColors TDrawViews::CardColors() const {
  return {ctx_.View.ColorCard, ctx_.View.ColorCardSequences, ctx_.Config.ChannelSize};
}

// ---- recomputation ----

void TDrawViews::Refresh(bool force) {
  GraphRebuild(force);
  CardRebuild(force);
  SchemaRebuild(force);
  CompareRebuild(force);
  WeekRebuild(force);
}

// The stamp gathers everything the graph depends on: archive revision and offset, depth, selected
// kind and sort order. A change in any of them makes Current fail.
void TDrawViews::GraphRebuild(bool force) {
  if (!ctx_.View.TabGraphs) return;
  const TStatKindList& kinds = statistics_.GraphKinds();
  const TDrawArchive& archive = draws_.Archive();
  const TDrawsGraphView::TStamp stamp{archive.Revision(), archive.Offset(), ctx_.View.DrawsGraphLen,
                                      kinds.SelectedEntry(), ctx_.View.SortedDraws};
  if (!force && graph_.Current(stamp)) return;
  // Reset runs before any build, so with no kind selected (entry −1) or an empty archive the graph
  // stays empty, yet ViewChanged is still sent and the window clears it.
  graph_.Reset(stamp);
  if (kinds.SelectedEntry() >= 0 && archive.Count() > 0) {
    TAreaContext::TOperation operation(ctx_, GraphStatus);
    ctx_.Guarded("", [&] {
      // The reference dynamic_cast throws std::bad_cast when the created stat is not a
      // TCustomGraphStat; Items.at throws on an out-of-range index. Both throw inside the Guarded
      // call.
      std::unique_ptr<TCustomStat> stat = ctx_.Stats.CreateStat(kinds.SelectedEntry());
      graph_.Graph = BuildDrawsGraph(dynamic_cast<TCustomGraphStat&>(*stat), archive.Draws(), archive.Offset(),
                                     ctx_.View.DrawsGraphLen, ctx_.View.SortedDraws);
      // graphMarks_ is applied here, so the series built after SetGraphMarks keep the user's
      // choice.
      graph_.Series = DrawsGraphSeries(graph_.Graph, kinds.Items.at(kinds.ItemIndex).Text, graphMarks_);
    });
  }
  ctx_.ViewChanged(TView::DrawsGraph);
}

void TDrawViews::CardRebuild(bool force) {
  const TDrawsArray& draws = draws_.Archive().Draws();
  if (!ctx_.View.TabCard || (!force && card_.Current(draws))) return;
  // The cells come from the archive as they are drawn: the rebuild is the row count alone.
  TAreaContext::TOperation operation(ctx_, CardStatus);
  card_.Build(draws);
  ctx_.ViewChanged(TView::Card);
}

void TDrawViews::SchemaRebuild(bool force) {
  const TDrawArchive& archive = draws_.Archive();
  const int depth = ctx_.View.LayoutLen;
  if (!ctx_.View.TabLayout || (!force && schema_.Current(archive, depth))) return;
  {
    TAreaContext::TOperation operation(ctx_, LayoutStatus);
    schema_.Build(archive, depth);
  }
  ctx_.ViewChanged(TView::Layout);
}

void TDrawViews::CompareRebuild(bool force) {
  const TDrawArchive& archive = draws_.Archive();
  // Current sees only the archive, not LayoutCompareLen, so a new comparison depth takes effect
  // only with force. LayoutCompareLenEnter passes force for that reason.
  if (!ctx_.View.TabLayout || (!force && compare_.Current(archive))) return;
  {
    TAreaContext::TOperation operation(ctx_, LayoutStatus);
    compare_.Build(archive, ctx_.View.LayoutCompareLen);
  }
  ctx_.ViewChanged(TView::LayoutCompare);
}

void TDrawViews::WeekRebuild(bool force) {
  const TDrawArchive& archive = draws_.Archive();
  const int depth = ctx_.View.WeekLen;
  if (!ctx_.View.TabWeek || (!force && week_.Current(archive, depth))) return;
  {
    TAreaContext::TOperation operation(ctx_, WeekStatus);
    week_.Build(archive, depth);
  }
  // Until the user picks a cell, each rebuild moves the chart to the busiest weekday's row; after
  // that their row is kept.
  if (!weekCellChosen_) weekRow_ = BusiestWeekday(week_.Table());
  // The weekday view's ViewChanged comes from WeekChartRedraw, which follows the table build.
  WeekChartRedraw();
}

// There is no tab check here, because the chart-mode and chart-type commands also redraw through
// this method.
void TDrawViews::WeekChartRedraw() {
  {
    TAreaContext::TOperation operation(ctx_, WeekStatus);
    weekChart_ = WeekChart(week_.Table(), ctx_.View.WeekChartMode, ctx_.View.WeekChartType, weekColumn_, weekRow_);
  }
  ctx_.ViewChanged(TView::Week);
}

// ---- what the user does in the tabs ----

void TDrawViews::WeekCellSelect(int column, int row) {
  weekColumn_ = column;
  weekRow_ = row;
  // Set once, this stops WeekRebuild from overriding the row with the busiest weekday.
  weekCellChosen_ = true;
  WeekChartRedraw();
}

void TDrawViews::SetGraphMarks(bool shown) {
  graphMarks_ = shown;
  // The existing first series is updated directly, so no rebuild is needed to show or hide the
  // marks.
  graph_.Series[0].Marks = shown;
  ctx_.ViewChanged(TView::DrawsGraph);
}

void TDrawViews::LayoutLenEnter(int depth) {
  // Values below 1 leave the stored depth unchanged.
  if (depth < 1) return;
  ctx_.View.LayoutLen = depth;
  // Without force, entering the same depth again, say 20 after 20, rebuilds nothing.
  SchemaRebuild(false);
}

void TDrawViews::LayoutCompareLenEnter(int list, int depth) {
  if (depth < 1 || list < 0 || list >= CompareListCount) return;
  ctx_.View.LayoutCompareLen[list] = depth;
  CompareRebuild(true);
}

void TDrawViews::WeekLenEnter(int depth) {
  if (depth < 1) return;
  ctx_.View.WeekLen = depth;
  WeekRebuild(false);
}

void TDrawViews::DrawsGraphLenEnter(int depth) {
  if (depth < 1) return;
  ctx_.View.DrawsGraphLen = depth;
  // The depth is always stored, but the graph is rebuilt only when a draw is possible: idle, a
  // non-empty archive and a selected kind.
  if (DrawsGraphDrawUpdate()) GraphRebuild(false);
}

void TDrawViews::GraphKindChange(int position) {
  // The new kind changes SelectedEntry in the stamp, so the unforced rebuild does run.
  statistics_.SelectGraphKind(position);
  if (DrawsGraphDrawUpdate()) GraphRebuild(false);
}

// ---- graphs ----

bool TDrawViews::TabGrapsUpdate() const { return ctx_.Idle(); }
bool TDrawViews::TabGrapsChecked() const { return ctx_.View.TabGraphs; }
void TDrawViews::TabGrapsExecute() {
  ctx_.View.TabGraphs = !ctx_.View.TabGraphs;
  ctx_.StoreViewSetting(&TViewSettings::TabGraphs);
  // While the tab was hidden, rebuilds were skipped, so showing it forces one.
  if (ctx_.View.TabGraphs) GraphRebuild(true);
  ctx_.TabSwitched(GraphsTabCaption, ctx_.View.TabGraphs);
}

bool TDrawViews::DrawsGraphDrawUpdate() const {
  return ctx_.Idle() && ArchiveNotEmpty() && statistics_.GraphKinds().SelectedEntry() >= 0;
}

bool TDrawViews::TotalSumCombsUpdate() const { return ctx_.Idle(); }
void TDrawViews::TotalSumCombsExecute() {
  TGraphData graph;
  {
    TAreaContext::TOperation operation(ctx_, CollectStatus);
    graph = SumsComparisonGraph(draws_.Archive().Draws());
  }
  ctx_.Host().ShowGraph(graph);
}

bool TDrawViews::AnalyzeRepeatsUpdate() const { return ctx_.Idle() && ArchiveNotEmpty(); }

// Calculate works on this local dialog, so the window can recompute with changed parameters. It
// runs once first so the window opens with results. The parameters left at close are then written
// back.
void TDrawViews::AnalyzeRepeatsExecute() {
  TRepeatsDialog dialog = RepeatsSettings();
  dialog.Calculate = [this, &dialog] { RepeatsCalculate(dialog); };
  dialog.Calculate();
  ctx_.Host().ShowRepeats(dialog);
  ctx_.Guarded("Ошибка сохранения параметров программы!", [&] {
    TIniFile ini(ctx_.DataPath(ViewSettingsFileName));
    ini.WriteInteger(RepeatsSection, "DrawsLength", dialog.Length);
    ini.WriteInteger(RepeatsSection, "DrawsDeep", dialog.Deep);
    ini.WriteInteger(RepeatsSection, "GraphHeight", dialog.GraphHeight);
    ini.UpdateFile();
  });
}

TRepeatsDialog TDrawViews::RepeatsSettings() const {
  TRepeatsDialog dialog;
  ctx_.Guarded("Ошибка загрузки параметров программы!", [&] {
    const TIniFile ini(ctx_.DataPath(ViewSettingsFileName));
    // The fields take 1 and up: anything else read keeps the default.
    auto read = [&](const char* key, int& value) {
      const int stored = ini.ReadInteger(RepeatsSection, key, value);
      if (stored >= 1) value = stored;
    };
    read("DrawsLength", dialog.Length);
    read("DrawsDeep", dialog.Deep);
    read("GraphHeight", dialog.GraphHeight);
  });
  return dialog;
}

void TDrawViews::RepeatsCalculate(TRepeatsDialog& dialog) {
  TAreaContext::TOperation operation(ctx_);
  TProgress& progress = ctx_.Progress();
  const TDrawsArray& draws = draws_.Archive().Draws();
  // The progress total is the size of the analysis window for the archive's draw count and the
  // dialog's Length; AnalyzeRepeats reports its steps against it.
  progress.ProgressStart(CollectStatus, AnalysisWindow(static_cast<int>(draws.size()), 0, dialog.Length).Size());
  dialog.Analysis = AnalyzeRepeats(draws, dialog.Length, dialog.Deep, [&](int step) { progress.ProgressStep(step); });
  // The chart phase starts a new progress with a total of 0.
  progress.ProgressStart("Создание графиков...", 0);
  dialog.Chart = RepeatsChart(dialog.Analysis, random_);
  progress.ProgressEnd();
}

// ---- card ----

bool TDrawViews::TabCardUpdate() const { return ctx_.Idle(); }
bool TDrawViews::TabCardChecked() const { return ctx_.View.TabCard; }
void TDrawViews::TabCardExecute() {
  ctx_.View.TabCard = !ctx_.View.TabCard;
  ctx_.StoreViewSetting(&TViewSettings::TabCard);
  if (ctx_.View.TabCard) CardRebuild(true);
  ctx_.TabSwitched(CardTabCaption, ctx_.View.TabCard);
}

// The pointer to member flips one boolean of the view settings. Only the display changes, so the
// view is redrawn without a rebuild.
void TDrawViews::ToggleSetting(TViewSwitch setting, TView view) {
  ctx_.View.*setting = !(ctx_.View.*setting);
  ctx_.StoreViewSetting(setting);
  ctx_.ViewChanged(view);
}

bool TDrawViews::ViewColorCardUpdate() const { return ctx_.Idle() && ctx_.View.TabCard; }
bool TDrawViews::ViewColorCardChecked() const { return ctx_.View.ColorCard; }
void TDrawViews::ViewColorCardExecute() { ToggleSetting(&TViewSettings::ColorCard, TView::Card); }
bool TDrawViews::ViewColorCardSequencesChecked() const { return ctx_.View.ColorCardSequences; }
void TDrawViews::ViewColorCardSequencesExecute() { ToggleSetting(&TViewSettings::ColorCardSequences, TView::Card); }

bool TDrawViews::CardFilter_IncludeUpdate() const {
  return ctx_.Idle() && ListNotEmpty() && ctx_.View.TabCard && FilterColumns(CardSelection);
}
void TDrawViews::CardFilter_IncludeExecute() { CardFilter(TFilterMode::Include); }
void TDrawViews::CardFilter_ExcludeExecute() { CardFilter(TFilterMode::Exclude); }

void TDrawViews::CardFilter(TFilterMode mode) {
  // FilterNumbers calls the lambda to get the numbers. Each selected column becomes a list of its
  // cell texts, so two columns by three rows give two lists of three.
  combs_.FilterNumbers(mode, CardTabCaption, [this] {
    const TGridRect& s = CardSelection;
    TCellColumns columns;
    for (int column = s.Left; column <= s.Right; ++column) {
      columns.emplace_back();
      for (int row = s.Top; row <= s.Bottom; ++row)
        columns.back().push_back(CardCellText(draws_.Archive().Draws(), row, column));
    }
    return CardSelectionNumbers(columns);
  });
}

void TDrawViews::CardXlsExportExecute() {
  const TDrawsArray& draws = draws_.Archive().Draws();
  const TCardColors colors = CardColors();
  // The lambdas hold references to draws and colors, which live only until this method returns.
  TableXlsExport(ctx_.Host(),
                 GridExportTable(
                     CardTabCaption, CardRowCount(draws), CardColumnCount,
                     [&](int row, int column) { return CardCellText(draws, row, column); },
                     [&](int row, int column) { return CardCellColor(draws, row, column, colors, false); }));
}

// ---- schema ----

bool TDrawViews::TabLayoutUpdate() const { return ctx_.Idle(); }
bool TDrawViews::TabLayoutChecked() const { return ctx_.View.TabLayout; }
void TDrawViews::TabLayoutExecute() {
  ctx_.View.TabLayout = !ctx_.View.TabLayout;
  ctx_.StoreViewSetting(&TViewSettings::TabLayout);
  // The schema and the comparison lists share this tab, so both are forced when it is shown.
  if (ctx_.View.TabLayout) {
    SchemaRebuild(true);
    CompareRebuild(true);
  }
  ctx_.TabSwitched(LayoutTabCaption, ctx_.View.TabLayout);
}

bool TDrawViews::ViewShemaGradientUpdate() const { return ctx_.Idle() && ctx_.View.TabLayout; }
bool TDrawViews::ViewShemaGradientChecked() const { return ctx_.View.LayoutGradient; }
void TDrawViews::ViewShemaGradientExecute() { ToggleSetting(&TViewSettings::LayoutGradient, TView::Layout); }

bool TDrawViews::LayoutCalcUpdate() const { return ctx_.Idle() && ctx_.View.TabLayout && ArchiveNotEmpty(); }

bool TDrawViews::LayoutFilter_IncludeUpdate() const {
  return ctx_.Idle() && ctx_.View.TabLayout && ListNotEmpty() && FilterColumns(LayoutSelection);
}
void TDrawViews::LayoutFilter_IncludeExecute() { LayoutFilter(TFilterMode::Include); }
void TDrawViews::LayoutFilter_ExcludeExecute() { LayoutFilter(TFilterMode::Exclude); }

void TDrawViews::LayoutFilter(TFilterMode mode) {
  combs_.FilterNumbers(mode, LayoutTabCaption, [this] {
    const TGridRect& s = LayoutSelection;
    TCellColumns columns;
    for (int column = s.Left; column <= s.Right; ++column) {
      columns.emplace_back();
      for (int row = s.Top; row <= s.Bottom; ++row) columns.back().push_back(Schema().Cell(row, column));
    }
    return SchemaSelectionNumbers(columns);
  });
}

bool TDrawViews::LayoutXlsExportUpdate() const { return ctx_.Idle() && Schema().Columns() > 2; }
void TDrawViews::LayoutXlsExportExecute() {
  const TSchemaGrid& grid = Schema();
  const bool gradient = ctx_.View.LayoutGradient;
  TableXlsExport(
      ctx_.Host(),
      GridExportTable(
          LayoutTabCaption, grid.Rows(), grid.Columns(), [&](int row, int column) { return grid.Cell(row, column); },
          [&](int row, int column) { return SchemaCellColor(grid, row, column, gradient, false); }));
}

// ---- weekday statistics ----

bool TDrawViews::TabWeekUpdate() const { return ctx_.Idle(); }
bool TDrawViews::TabWeekChecked() const { return ctx_.View.TabWeek; }
void TDrawViews::TabWeekExecute() {
  ctx_.View.TabWeek = !ctx_.View.TabWeek;
  ctx_.StoreViewSetting(&TViewSettings::TabWeek);
  if (ctx_.View.TabWeek) WeekRebuild(true);
  ctx_.TabSwitched(WeekTabCaption, ctx_.View.TabWeek);
}

bool TDrawViews::WeekStatCalcUpdate() const { return ctx_.Idle() && ctx_.View.TabWeek && ArchiveNotEmpty(); }

bool TDrawViews::ViewWeekChartModeUpdate() const { return ctx_.Idle() && ctx_.View.TabWeek; }
bool TDrawViews::ViewWeekChartModeChecked() const { return ctx_.View.WeekChartMode == 1; }
void TDrawViews::ViewWeekChartModeExecute() {
  int& mode = ctx_.View.WeekChartMode;
  // 0 becomes 1 and 1 becomes 0; a negative stored value is raised by one, so −1 becomes 0. The
  // command shows as checked only at 1.
  mode = mode > 0 ? 0 : mode + 1;
  ctx_.StoreViewSetting(&TViewSettings::WeekChartMode);
  WeekChartRedraw();
}

bool TDrawViews::ViewWeekChartTypeChecked() const { return ctx_.View.WeekChartType; }
void TDrawViews::ViewWeekChartTypeExecute() {
  ctx_.View.WeekChartType = !ctx_.View.WeekChartType;
  ctx_.StoreViewSetting(&TViewSettings::WeekChartType);
  WeekChartRedraw();
}

bool TDrawViews::WeekFilter_IncludeUpdate() const { return ctx_.Idle() && ctx_.View.TabWeek && ListNotEmpty(); }
void TDrawViews::WeekFilter_IncludeExecute() { WeekFilter(TFilterMode::Include); }
void TDrawViews::WeekFilter_ExcludeExecute() { WeekFilter(TFilterMode::Exclude); }

void TDrawViews::WeekFilter(TFilterMode mode) {
  combs_.FilterNumbers(mode, WeekTabCaption, [this] {
    // Only the selection's column indexes are passed and its rows are ignored: Left 2 to Right 4
    // gives {2, 3, 4}.
    std::vector<int32_t> columns;
    for (int column = WeekSelection.Left; column <= WeekSelection.Right; ++column) columns.push_back(column);
    return WeekSelectionNumbers(columns);
  });
}

bool TDrawViews::WeekXlsExportUpdate() const { return ctx_.Idle() && ctx_.View.TabWeek; }
void TDrawViews::WeekXlsExportExecute() {
  const TWeekTable& table = Week();
  // The weekday grid has a fixed size, WeekGridRows by WeekGridColumns, whatever the table holds.
  TableXlsExport(ctx_.Host(), GridExportTable(
                                  WeekTabCaption, WeekGridRows, WeekGridColumns,
                                  [&](int row, int column) { return WeekCellText(table, row, column); },
                                  [&](int row, int column) { return WeekCellColor(table, row, column, false); }));
}

}  // namespace kavrin
