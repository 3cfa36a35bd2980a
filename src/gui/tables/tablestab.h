#pragma once
// The tab "Регуляры": the regular stakes list with its command buttons and context menu. The
// list shows the application object's rules; the selection goes back to it for the commands.
#include "app/templatemain.h"
#include "gui/common/maintab.h"

class QTableView;
class QToolBar;

namespace kavrin::gui {

class MainWindow;
class TablesModel;

class TablesTab : public MainTab {
  Q_OBJECT
 public:
  TablesTab(MainWindow& window, QWidget* parent);
  QTableView* List() const { return list_; }

  void ViewChanged(TView view) override;
  void RestoreLayout(const TIniFile& ini) override;
  void StoreLayout(TIniFile& ini) const override;
  void TakeActions(ActionRegistry& actions) override;

 private:
  void TakeSelection();
  void ShowSelection();

  MainWindow& window_;
  TTemplateMain& main_;
  TablesModel* model_;
  QToolBar* buttons_;
  QTableView* list_;
  bool showingSelection_ = false;
};

}  // namespace kavrin::gui
