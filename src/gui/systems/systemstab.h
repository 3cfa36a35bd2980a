#pragma once
// The tab "Системы": the catalog of the maker's systems service with its command buttons and
// context menu, sortable on any column. The rows are the application object's; the selection
// goes back to it, in the order the view shows the rows.
#include "app/templatemain.h"
#include "gui/common/maintab.h"

class QSortFilterProxyModel;
class QTableView;
class QToolBar;

namespace kavrin::gui {

class MainWindow;
class SystemsModel;

class SystemsTab : public MainTab {
  Q_OBJECT
 public:
  SystemsTab(MainWindow& window, QWidget* parent);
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
  SystemsModel* model_;
  QSortFilterProxyModel* sorted_;
  QToolBar* buttons_;
  QTableView* list_;
  bool showingSelection_ = false;
};

}  // namespace kavrin::gui
