#pragma once
// The one shape of a tab of the main window: a widget that builds its own panes, follows the
// application object's view notifications, keeps its own layout (column widths and sort orders
// in the view-settings file, panel sizes in the view settings) and takes the window's actions
// once they exist. The main window makes every tab from its table of tabs and calls these in
// the tabs' order.
#include <QWidget>

#include "app/uihost.h"

namespace kavrin {
class TIniFile;
struct TViewSettings;
}  // namespace kavrin

namespace kavrin::gui {

class ActionRegistry;
class PaneSplitter;

class MainTab : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;

  // The application object changed the data of this view; a tab ignores the views not its own.
  virtual void ViewChanged(TView view) {}
  // After the view settings were read: column widths and sort orders from the file, panel
  // sizes from the settings.
  virtual void RestoreLayout(const TIniFile& ini) {}
  virtual void StoreLayout(TIniFile& ini) const {}
  // The panel sizes back into the view settings, before they are saved at shut-down.
  virtual void StorePanelSizes(TViewSettings& view) const {}
  // Shows or hides the tab's panes as the settings say.
  virtual void ApplyVisibility(const TViewSettings& view) {}
  // The window makes its actions from the command table after its tabs: the tab's buttons and
  // menus take them here.
  virtual void TakeActions(ActionRegistry& actions) {}

 protected:
  // The tab as one splitter of two panes named `first` and `second`, the second of `height`.
  PaneSplitter* SplitInTwo(const QString& name, const QString& first, const QString& second, int height);
};

}  // namespace kavrin::gui
