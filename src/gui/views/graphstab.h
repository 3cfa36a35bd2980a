#pragma once
// The tab "Графики": the graph type, the depth, the marks switch and the draws graph.
#include "gui/common/maintab.h"

class QCheckBox;
class QComboBox;
class QToolBar;

namespace kavrin::gui {

class DepthField;
class MainWindow;
class ViewChart;

class GraphsTab : public MainTab {
  Q_OBJECT
 public:
  GraphsTab(MainWindow& window, QWidget* parent);
  void ViewChanged(TView view) override;
  void RestoreLayout(const TIniFile& ini) override;
  void TakeActions(ActionRegistry& actions) override;
  ViewChart* Chart() const { return chart_; }
  QComboBox* Kinds() const { return kinds_; }

 private:
  // The type list shows the graph kinds of the application object.
  void FillKinds();
  void ShowGraph();

  MainWindow& window_;
  QToolBar* tools_;
  QComboBox* kinds_;
  DepthField* depth_;
  QCheckBox* marks_;
  ViewChart* chart_;
};

}  // namespace kavrin::gui
