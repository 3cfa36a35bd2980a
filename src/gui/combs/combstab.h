#pragma once
// The left panel's page "Комбинации": the list's buttons and the excluded-draws field, the
// combination list, and the applied-filters list below it.
#include "gui/common/maintab.h"

class QAction;
class QSpinBox;
class QTableView;
class QToolBar;

namespace kavrin {
class TTemplateMain;
}

namespace kavrin::gui {

class CombsModel;
class FiltersModel;
class MainWindow;

class CombsTab : public MainTab {
  Q_OBJECT
 public:
  CombsTab(MainWindow& window, QWidget* parent);

  // The pane of the list, its buttons and its field, where the list's shortcuts work.
  QWidget* ListPane() const;
  QTableView* List() const { return list_; }
  QTableView* Filters() const { return filters_; }
  QSpinBox* ExcludeField() const { return exclude_; }

  void ViewChanged(TView view) override;
  void RestoreLayout(const TIniFile& ini) override;
  void StoreLayout(TIniFile& ini) const override;
  void StorePanelSizes(TViewSettings& view) const override;
  // The buttons and the list's menu.
  void TakeActions(ActionRegistry& actions) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A button with its own caption for a command (the caption of the command stays in the menu).
  QAction* Button(const char* command, const QString& caption);
  // The view's selection into the application object's, and back.
  void TakeSelection();
  void ShowSelection();

  MainWindow& window_;
  TTemplateMain& main_;
  CombsModel* model_;
  FiltersModel* filtersModel_;
  QToolBar* buttons_;
  QToolBar* excludeButtons_;
  QSpinBox* exclude_;
  QTableView* list_;
  QTableView* filters_;
  PaneSplitter* split_;  // the list / the applied filters
};

}  // namespace kavrin::gui
