#pragma once
// The tab "Неделя": the weekday heat table with its depth above, the chart of the selected cell's
// row or column below; the selected columns keep or remove combinations.
#include "gui/common/maintab.h"

class QToolBar;

namespace kavrin::gui {

class DepthField;
class MainWindow;
class ViewChart;
class ViewGrid;

class WeekTab : public MainTab {
  Q_OBJECT
 public:
  WeekTab(MainWindow& window, QWidget* parent);
  void ViewChanged(TView view) override;
  void RestoreLayout(const TIniFile& ini) override;
  void StorePanelSizes(TViewSettings& view) const override;
  void TakeActions(ActionRegistry& actions) override;
  ViewGrid* Grid() const { return grid_; }
  ViewChart* Chart() const { return chart_; }

 private:
  void TakeSelection(const TGridRect& selection, int row, int column);

  MainWindow& window_;
  PaneSplitter* split_;  // the table / the chart
  QToolBar* tools_;
  DepthField* depth_;
  ViewGrid* grid_;
  ViewChart* chart_;
  int row_ = 0, column_ = 0;  // the cell the chart was last asked for
};

}  // namespace kavrin::gui
