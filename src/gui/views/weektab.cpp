/*
 * Builds the weekday tab as a splitter of two panes: the grid pane holds a toolbar with the depth
 * field above a ViewGrid, and the chart pane holds a ViewChart. The grid reads its cells through
 * lambdas from the window's DrawViews, and Enter in the depth field passes the value to
 * WeekLenEnter. Grid selection changes reach TakeSelection, which stores the selection, updates
 * command states and asks for the new cell only when the current cell moved. ViewChanged for the
 * week view refreshes the grid, moves its selection to the cell DrawViews holds and redraws the
 * chart; row_ and column_ are the state these two paths share.
 */
#include "gui/views/weektab.h"

#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/viewsettings.h"
#include "gui/common/panesplitter.h"
#include "gui/main/actionregistry.h"
#include "gui/main/mainwindow.h"
#include "gui/views/pagetools.h"
#include "gui/views/viewchart.h"
#include "gui/views/viewgrid.h"
#include "views/week.h"

namespace kavrin::gui {

WeekTab::WeekTab(MainWindow& window, QWidget* parent) : MainTab(parent), window_(window) {
  setObjectName(QStringLiteral("tsWeek"));
  split_ = SplitInTwo(QStringLiteral("splitWeek"), QStringLiteral("sgWeek"), QStringLiteral("chartWeek"),
                      window.Main().View.WeekHeight);
  QWidget* gridPane = split_->widget(0);
  QWidget* chartPane = split_->widget(1);
  depth_ = new DepthField(QStringLiteral("edWeekLen"),
                          QStringLiteral("Количество тиражей, использующихся для расчета статистики"), gridPane);
  chart_ = new ViewChart(QStringLiteral("chartWeekView"), chartPane);
  // The lambdas capture views by reference, so the window's DrawViews must outlive this tab.
  TDrawViews& views = window.Main().DrawViews;
  grid_ = new ViewGrid(QStringLiteral("sgWeekGrid"),
                       {[] { return WeekGridRows; }, [] { return WeekGridColumns; },
                        [&views](int row, int column) { return WeekCellText(views.Week(), row, column); },
                        [&views](int row, int column) { return WeekCellColor(views.Week(), row, column, false); }},
                       gridPane);
  // Every column is as wide as "000" plus 10 pixels.
  grid_->horizontalHeader()->setDefaultSectionSize(grid_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 10);
  connect(grid_, &ViewGrid::SelectionChanged, this, &WeekTab::TakeSelection);
  connect(depth_, &DepthField::Entered, this, [&views](int depth) { views.WeekLenEnter(depth); });

  tools_ = PageToolBar(QStringLiteral("tbWeek"), gridPane);
  tools_->addWidget(new QLabel(QStringLiteral("Тиражей: "), gridPane));
  tools_->addWidget(depth_);
  auto* gridLayout = new QVBoxLayout(gridPane);
  gridLayout->setContentsMargins(2, 2, 2, 0);
  gridLayout->addWidget(tools_);
  gridLayout->addWidget(grid_, 1);
  auto* chartLayout = new QVBoxLayout(chartPane);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  chartLayout->addWidget(chart_);
}

void WeekTab::TakeActions(ActionRegistry& actions) {
  tools_->addActions(actions.Actions({"WeekStatCalc", "", "WeekFilter_Include", "WeekFilter_Exclude", "",
                                      "ViewWeekChartMode", "ViewWeekChartType", "", "WeekXlsExport"}));
  grid_->addActions(actions.ContextMenu(WeekGridMenu));
}

void WeekTab::RestoreLayout(const TIniFile&) {
  split_->SetPaneSize(window_.Main().View.WeekHeight);
  // The ini file goes unused: the pane size and the depth both come from the window's view
  // settings.
  depth_->setValue(window_.Main().View.WeekLen);
}

void WeekTab::StorePanelSizes(TViewSettings& view) const { view.WeekHeight = split_->PaneSize(); }

void WeekTab::TakeSelection(const TGridRect& selection, int row, int column) {
  TDrawViews& views = window_.Main().DrawViews;
  views.WeekSelection = selection;
  window_.UpdateCommandStates();
  // A change that keeps the same current cell, such as extending the selection, does not ask for
  // another cell; note that WeekCellSelect takes the column first.
  if (row == row_ && column == column_) return;
  row_ = row;
  column_ = column;
  views.WeekCellSelect(column, row);
}

void WeekTab::ViewChanged(TView view) {
  if (view != TView::Week) return;
  grid_->Refresh();
  const TTemplateMain& main = window_.Main();
  // The grid's current cell is the one the chart shows (at first the busiest weekday's).
  if (main.DrawViews.WeekRow() != row_ || main.DrawViews.WeekColumn() != column_) {
    // row_ and column_ are set before Select, so the SelectionChanged it causes reaches
    // TakeSelection with the same cell and does not call WeekCellSelect again.
    row_ = main.DrawViews.WeekRow();
    column_ = main.DrawViews.WeekColumn();
    // TGridRect runs Left, Top, Right, Bottom, so the column comes first.
    grid_->Select({column_, row_, column_, row_});
  }
  // Mode 1 gets the weekday x title and any other mode the other one; true makes x the chart
  // series' point labels.
  const bool byDay = main.View.WeekChartMode == 1;
  chart_->Show({&main.DrawViews.WeekChartSeries()}, true,
               byDay ? QStringLiteral("День недели") : QStringLiteral("Число"),
               QStringLiteral("Выпадений"));
}

}  // namespace kavrin::gui
