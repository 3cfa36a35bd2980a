#pragma once
// The left panel's tab "Архив тиражей": the command buttons, the analysis offset field and the
// archive list.
#include "app/templatemain.h"
#include "gui/common/maintab.h"

class QSpinBox;
class QTableView;
class QToolBar;

namespace kavrin::gui {

class DrawsModel;
class MainWindow;

class ArchiveTab : public MainTab {
  Q_OBJECT
 public:
  ArchiveTab(MainWindow& window, QWidget* parent);
  // After the archive, the offset or a display switch changed.
  void Refresh();
  QTableView* List() const { return list_; }
  // The panel width that shows every column of the list.
  int WidthForAllColumns() const;
  QSpinBox* OffsetField() const { return offset_; }

  void ViewChanged(TView view) override;
  void RestoreLayout(const TIniFile& ini) override;
  void StoreLayout(TIniFile& ini) const override;
  void TakeActions(ActionRegistry& actions) override;

 private:
  void TakeSelection();

  MainWindow& window_;
  TTemplateMain& main_;
  DrawsModel* model_;
  QToolBar* buttons_;
  QSpinBox* offset_;
  QTableView* list_;
};

}  // namespace kavrin::gui
