#pragma once
// The tab "Карта": one row per draw, one column per number, coloured as the card's switches say;
// the selected numbers keep or remove combinations.
#include "gui/common/maintab.h"

class QToolBar;

namespace kavrin::gui {

class MainWindow;
class ViewGrid;

class CardTab : public MainTab {
  Q_OBJECT
 public:
  CardTab(MainWindow& window, QWidget* parent);
  void ViewChanged(TView view) override;
  void RestoreLayout(const TIniFile& ini) override;
  void TakeActions(ActionRegistry& actions) override;
  ViewGrid* Grid() const { return grid_; }

 private:
  MainWindow& window_;
  QToolBar* tools_;
  ViewGrid* grid_;
};

}  // namespace kavrin::gui
