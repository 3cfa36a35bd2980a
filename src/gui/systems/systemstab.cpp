#include "gui/systems/systemstab.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/viewsettings.h"
#include "gui/common/listview.h"
#include "gui/common/qttext.h"
#include "gui/main/actionregistry.h"
#include "gui/main/mainwindow.h"
#include "gui/main/viewstate.h"
#include "gui/systems/systemsmodel.h"

namespace kavrin::gui {

SystemsTab::SystemsTab(MainWindow& window, QWidget* parent)
    : MainTab(parent), window_(window), main_(window.Main()) {
  setObjectName(QStringLiteral("tsSystems"));
  model_ = new SystemsModel(main_, this);
  sorted_ = new QSortFilterProxyModel(this);
  sorted_->setSourceModel(model_);
  sorted_->setSortRole(Qt::UserRole);
  sorted_->setSortLocaleAware(true);
  buttons_ = new QToolBar(this);
  buttons_->setObjectName(QStringLiteral("tbSystems"));
  buttons_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  buttons_->setIconSize(QSize(16, 16));
  list_ = new QTableView(this);
  SetUpList(*list_, QStringLiteral("lvSystems"));
  list_->setModel(sorted_);
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  list_->horizontalHeader()->setStretchLastSection(true);
  const std::array<int, SystemsColumnCount> widths = {220, 120, 60, 50, 90, 140, 90, 70, 140, 220, 160};
  for (int i = 0; i < SystemsColumnCount; ++i) list_->horizontalHeader()->resizeSection(i, widths[i]);
  list_->setSortingEnabled(true);
  list_->sortByColumn(SystemsSortColumn, Qt::AscendingOrder);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SystemsTab::TakeSelection);

  auto* own = new QVBoxLayout(this);
  own->setContentsMargins(0, 0, 0, 0);
  own->setSpacing(0);
  own->addWidget(buttons_);
  own->addWidget(list_);
}

void SystemsTab::TakeActions(ActionRegistry& actions) {
  // The play commands, too long for buttons, are in the list's menu and the systems menu.
  buttons_->addActions(actions.Actions({"SystemsRefresh", "SystemsDownload", "SystemsAdd", "SystemsProp", "SystemsDel",
                                        "", "SystemsGenerate", "SystemsCheck"}));
  list_->addActions(actions.ContextMenu(SystemsListMenu));
  // A double click shows the system's properties.
  if (QAction* properties = actions.Action("SystemsProp"))
    connect(list_, &QTableView::doubleClicked, properties, [properties] {
      if (properties->isEnabled()) properties->trigger();
    });
}

void SystemsTab::TakeSelection() {
  if (showingSelection_) return;
  // The selected rows in the order the view shows them, as rows of the application object.
  std::vector<int> shown;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) shown.push_back(index.row());
  std::sort(shown.begin(), shown.end());
  std::vector<int> rows;
  for (int row : shown) rows.push_back(sorted_->mapToSource(sorted_->index(row, 0)).row());
  main_.Systems.Selection = rows;
  window_.UpdateCommandStates();
}

void SystemsTab::ShowSelection() {
  showingSelection_ = true;
  QItemSelection selection;
  for (int row : main_.Systems.Selection) {
    if (row < 0 || row >= model_->rowCount()) continue;
    const QModelIndex shown = sorted_->mapFromSource(model_->index(row, 0));
    selection.select(shown, shown.siblingAtColumn(SystemsColumnCount - 1));
  }
  list_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (!main_.Systems.Selection.empty() && main_.Systems.Selection.front() < model_->rowCount()) {
    const QModelIndex first = sorted_->mapFromSource(model_->index(main_.Systems.Selection.front(), 0));
    list_->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    list_->scrollTo(first);
  }
  showingSelection_ = false;
}

void SystemsTab::ViewChanged(TView view) {
  if (view != TView::Systems) return;
  // The rows and the selection come from the application object, not from the reset.
  showingSelection_ = true;
  model_->Reset();
  showingSelection_ = false;
  ShowSelection();
  // Switching system play on brings the tab to the front; the tab, the systems menu and the
  // play commands follow the switch once the window has started.
  QTabWidget* tabs = window_.Tabs();
  if (window_.Started() && tabs->isTabVisible(PageSystems) != main_.View.SystemsEnabled) {
    window_.Host().ApplyTabVisibility(main_.View, true);
    if (main_.View.SystemsEnabled) tabs->setCurrentIndex(PageSystems);
  }
}

void SystemsTab::RestoreLayout(const TIniFile& ini) {
  RestoreColumns(*list_->horizontalHeader(), ini, MainWindowSection, "lvSystems");
  TListSort sort;
  if (LoadListSort(ini, MainWindowSection, "lvSystems", sort) && sort.Column >= 0 && sort.Column < SystemsColumnCount)
    list_->sortByColumn(sort.Column, sort.Direction == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void SystemsTab::StoreLayout(TIniFile& ini) const {
  StoreColumns(*list_->horizontalHeader(), ini, MainWindowSection, "lvSystems");
  const QHeaderView& header = *list_->horizontalHeader();
  StoreListSort(ini, MainWindowSection, "lvSystems",
                {header.sortIndicatorSection(), header.sortIndicatorOrder() == Qt::DescendingOrder ? 1 : 0});
}

}  // namespace kavrin::gui
