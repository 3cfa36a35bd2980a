#include "gui/tables/tablestab.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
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
#include "gui/tables/tablesmodel.h"

namespace kavrin::gui {

TablesTab::TablesTab(MainWindow& window, QWidget* parent)
    : MainTab(parent), window_(window), main_(window.Main()) {
  setObjectName(QStringLiteral("tsTables"));
  model_ = new TablesModel(main_, this);
  buttons_ = new QToolBar(this);
  buttons_->setObjectName(QStringLiteral("tbTables"));
  buttons_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  buttons_->setIconSize(QSize(16, 16));
  list_ = new QTableView(this);
  SetUpList(*list_, QStringLiteral("lvTables"));
  list_->setModel(model_);
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  list_->horizontalHeader()->setStretchLastSection(true);
  const std::array<int, TablesColumnCount> widths = {260, 170, 60, 170, 80};
  for (int i = 0; i < TablesColumnCount; ++i) list_->horizontalHeader()->resizeSection(i, widths[i]);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TablesTab::TakeSelection);

  auto* own = new QVBoxLayout(this);
  own->setContentsMargins(0, 0, 0, 0);
  own->setSpacing(0);
  own->addWidget(buttons_);
  own->addWidget(list_);
}

void TablesTab::TakeActions(ActionRegistry& actions) {
  buttons_->addActions(actions.Actions({"TablesAdd", "TablesDel", "TablesStakeAdd", "TablesStakeTest"}));
  list_->addActions(actions.ContextMenu(TablesListMenu));
}

void TablesTab::TakeSelection() {
  if (showingSelection_) return;
  std::vector<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  main_.Tables.Selection = rows;
  window_.UpdateCommandStates();
}

void TablesTab::ShowSelection() {
  showingSelection_ = true;
  QItemSelection selection;
  for (int row : main_.Tables.Selection)
    selection.select(model_->index(row, 0), model_->index(row, TablesColumnCount - 1));
  list_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (!main_.Tables.Selection.empty()) {
    const QModelIndex last = model_->index(main_.Tables.Selection.back(), 0);
    list_->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    list_->scrollTo(last);
  }
  showingSelection_ = false;
}

void TablesTab::ViewChanged(TView view) {
  if (view != TView::Tables) return;
  // The rows and the selection come from the application object, not from the reset.
  showingSelection_ = true;
  model_->Reset();
  showingSelection_ = false;
  ShowSelection();
}

void TablesTab::RestoreLayout(const TIniFile& ini) {
  RestoreColumns(*list_->horizontalHeader(), ini, MainWindowSection, "lvTables");
}

void TablesTab::StoreLayout(TIniFile& ini) const {
  StoreColumns(*list_->horizontalHeader(), ini, MainWindowSection, "lvTables");
}

}  // namespace kavrin::gui
