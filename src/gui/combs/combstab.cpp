/*
 * Builds the combinations page: a splitter holds the combination list, its tool bars and the
 * excluded-draws field in the top pane, and the applied-filters list below. Every selection change
 * or model reset copies the view's selection into the application object, and ShowSelection copies
 * it back after select-all. Page buttons are separate actions that mirror a registered command's
 * enabled state and fire it. Column widths and the split are restored from and stored in the ini
 * file.
 */
#include "gui/combs/combstab.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <limits>

#include "combs/comblistview.h"
#include "core/viewsettings.h"
#include "gui/combs/celldelegate.h"
#include "gui/combs/combsmodel.h"
#include "gui/combs/filtersmodel.h"
#include "gui/combs/historyicons.h"
#include "gui/common/listview.h"
#include "gui/common/panelayout.h"
#include "gui/common/panesplitter.h"
#include "gui/main/actionregistry.h"
#include "gui/main/mainwindow.h"
#include "gui/main/viewstate.h"

namespace kavrin::gui {

CombsTab::CombsTab(MainWindow& window, QWidget* parent)
    : MainTab(parent), window_(window), main_(window.Main()),
      model_(new CombsModel(main_, this)), filtersModel_(new FiltersModel(main_.Combs.History(), this)),
      buttons_(new QToolBar), excludeButtons_(new QToolBar), exclude_(new QSpinBox), list_(new QTableView),
      filters_(new QTableView) {
  setObjectName(QStringLiteral("tsCombs"));
  // The split starts at the stored filters height; RestoreLayout sets it again.
  split_ = SplitInTwo(QStringLiteral("splitFilters"), QStringLiteral("lvCombs"), QStringLiteral("lvFilters"),
                      main_.View.FiltersHeight);
  buttons_->setObjectName(QStringLiteral("tbCombs"));
  buttons_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  buttons_->setIconSize(QSize(16, 16));
  excludeButtons_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  excludeButtons_->setIconSize(QSize(16, 16));

  exclude_->setObjectName(QStringLiteral("edDrawsExclude"));
  exclude_->setToolTip(QStringLiteral("Количество последних тиражей, комбинации которых исключаются из списка"));
  exclude_->setRange(0, std::numeric_limits<int>::max());
  exclude_->setValue(main_.View.DrawsExclude);
  // Each change goes straight into the view settings, then the window re-evaluates which commands
  // are enabled.
  connect(exclude_, &QSpinBox::valueChanged, this, [this](int value) {
    main_.View.DrawsExclude = value;
    window_.UpdateCommandStates();
  });
  exclude_->installEventFilter(this);
  auto* excludeRow = new QHBoxLayout;
  excludeRow->setContentsMargins(0, 0, 0, 0);
  excludeRow->addWidget(excludeButtons_);
  excludeRow->addWidget(exclude_, 1);

  SetUpList(*list_, QStringLiteral("lvCombs"));
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setModel(model_);
  list_->setItemDelegate(new CombCellDelegate(list_));
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  const QFontMetrics metrics = list_->fontMetrics();
  // Widths follow the list's font: seven digits for column 0, two for each middle column and three
  // for the last, each plus padding.
  list_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("0000000")) + 14);
  for (int column = 1; column < CombListColumnCount - 1; ++column)
    list_->setColumnWidth(column, metrics.horizontalAdvance(QStringLiteral("00")) + 16);
  list_->setColumnWidth(CombListColumnCount - 1, metrics.horizontalAdvance(QStringLiteral("000")) + 16);
  // Both a user's selection change and a model reset push the view's selection to the application
  // object, so a refresh, which clears the view's selection, also clears the stored one.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CombsTab::TakeSelection);
  connect(model_, &QAbstractItemModel::modelReset, this, &CombsTab::TakeSelection);

  SetUpList(*filters_, QStringLiteral("lvFilters"), QAbstractItemView::SingleSelection);
  filters_->horizontalHeader()->setStretchLastSection(true);
  filters_->setModel(filtersModel_);
  // Wide enough for the captions, so that "Комбинаций" fits beside them in the panel's width.
  filters_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("Примененные фильтры")) + 30);
  filters_->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("00; 00; 00; 00")) + 12);

  QVBoxLayout* listLayout = PaneLayout(split_->widget(0));
  listLayout->addWidget(buttons_);
  listLayout->addLayout(excludeRow);
  listLayout->addWidget(list_, 1);
  PaneLayout(split_->widget(1))->addWidget(filters_);
}

QWidget* CombsTab::ListPane() const { return split_->widget(0); }

// Needs the command already registered, as the target is used without a check. The new action
// keeps its own caption, copies the tooltip, follows the command's enabled state on every change,
// and forwards triggering and hovering to it.
QAction* CombsTab::Button(const char* command, const QString& caption) {
  QAction* target = window_.Actions().Action(command);
  auto* button = new QAction(caption, this);
  button->setToolTip(target->toolTip());
  button->setEnabled(target->isEnabled());
  connect(target, &QAction::changed, button, [button, target] { button->setEnabled(target->isEnabled()); });
  connect(button, &QAction::triggered, target, &QAction::trigger);
  connect(button, &QAction::hovered, target, &QAction::hover);
  return button;
}

// Call once the registry holds these commands: Button and the icon calls use the looked-up actions
// directly.
void CombsTab::TakeActions(ActionRegistry& actions) {
  buttons_->addAction(Button("CombsGen", QStringLiteral("Новый")));
  buttons_->addActions(actions.Actions({"CombsOpen", "CombsSave", "", "CombsUndo"}));
  excludeButtons_->addAction(Button("CombsDelExists", QStringLiteral("[-] Тиражи")));

  list_->addActions(actions.ContextMenu(CombsListMenu));

  actions.Action("CombsDelSelected")->setIcon(HistoryIcon(THistoryIcon::Exclude));
  actions.Action("CombsUndo")->setIcon(HistoryIcon(THistoryIcon::Undo));
  // Selecting every row is the application object's; the view then shows it.
  connect(actions.Action("CombsSelectAll"), &QAction::triggered, this, &CombsTab::ShowSelection);
  QAction* stake = actions.Action("StakeAdd");
  // Double-clicking a row adds a stake, but only when that command exists and is enabled.
  connect(list_, &QTableView::doubleClicked, this, [stake] {
    if (stake && stake->isEnabled()) stake->trigger();
  });
}

void CombsTab::ViewChanged(TView view) {
  // Only the two views shown on this page are handled; the filters list is reset whole and
  // scrolled to its newest step at the bottom.
  if (view == TView::CombsList) {
    model_->Refresh();
  } else if (view == TView::Filters) {
    filtersModel_->Reset();
    filters_->scrollToBottom();
  }
}

void CombsTab::RestoreLayout(const TIniFile& ini) {
  split_->SetPaneSize(main_.View.FiltersHeight);
  RestoreColumns(*list_->horizontalHeader(), ini, MainWindowSection, "lvCombs");
  RestoreColumns(*filters_->horizontalHeader(), ini, MainWindowSection, "lvFilters");
  // The blocker keeps the restored value from emitting valueChanged, which would write it back and
  // re-evaluate commands.
  const QSignalBlocker block(exclude_);
  exclude_->setValue(main_.View.DrawsExclude);
}

void CombsTab::StoreLayout(TIniFile& ini) const {
  StoreColumns(*list_->horizontalHeader(), ini, MainWindowSection, "lvCombs");
  StoreColumns(*filters_->horizontalHeader(), ini, MainWindowSection, "lvFilters");
}

void CombsTab::StorePanelSizes(TViewSettings& view) const { view.FiltersHeight = split_->PaneSize(); }

bool CombsTab::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the excluded-draws field removes the combinations of that many last draws.
  if (watched == exclude_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // interpretText first commits a typed number through valueChanged, so the command reads the
      // value on screen from DrawsExclude.
      exclude_->interpretText();
      if (QAction* run = window_.Actions().Action("CombsDelExists"); run && run->isEnabled()) run->trigger();
      // Enter is consumed even when the command is disabled.
      return true;
    }
  }
  return MainTab::eventFilter(watched, event);
}

void CombsTab::TakeSelection() {
  // Each selected range adds its rows from top to bottom; columns are ignored, so one selected
  // cell selects its row.
  TRowSelection selection;
  for (const QItemSelectionRange& range : list_->selectionModel()->selection())
    selection.Select(range.top(), range.bottom());
  main_.Combs.Selection = std::move(selection);
  window_.UpdateCommandStates();
}

void CombsTab::ShowSelection() {
  QItemSelection selection;
  // Each stored row range becomes a selection over every column, and ClearAndSelect replaces what
  // the view had.
  for (const TRowSelection::Range& range : main_.Combs.Selection.Ranges())
    selection.select(model_->index(range.First, 0), model_->index(range.Last, CombListColumnCount - 1));
  list_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

}  // namespace kavrin::gui
