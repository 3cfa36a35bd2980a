#pragma once
// The tab "Схема": the number schema with its depth above, the five comparison lists below, each
// with its own depth; the selected numbers of the schema keep or remove combinations.
#include <array>

#include "gui/common/maintab.h"
#include "views/schema.h"

class QToolBar;
class QTreeWidget;

namespace kavrin::gui {

class DepthField;
class MainWindow;
class ViewGrid;

class LayoutTab : public MainTab {
  Q_OBJECT
 public:
  LayoutTab(MainWindow& window, QWidget* parent);
  void ViewChanged(TView view) override;
  void RestoreLayout(const TIniFile& ini) override;
  void StorePanelSizes(TViewSettings& view) const override;
  void TakeActions(ActionRegistry& actions) override;
  ViewGrid* Grid() const { return grid_; }
  QTreeWidget* CompareList(int list) const { return lists_.at(list); }

 private:
  void ShowSchema();
  void ShowCompareLists();

  MainWindow& window_;
  PaneSplitter* split_;  // the schema / the comparison lists
  QToolBar* tools_;
  QToolBar* compareTools_;
  DepthField* depth_;
  ViewGrid* grid_;
  std::array<DepthField*, CompareListCount> compareDepths_{};
  std::array<QTreeWidget*, CompareListCount> lists_{};
};

}  // namespace kavrin::gui
