/*
 * Builds the statistics tab: a kind list and a window length above a toolbar, then a split with
 * the table, its three switches flowing below it, and a chart. The controls forward to
 * main_.Statistics through KindChange, WindowLengthChange and ClickColumn. Refresh redraws the
 * kinds, rows, shown columns, sort mark, chart and length from Statistics.Page(). TakeActions
 * comes after construction: it fills the toolbar and context menu, binds the switches and runs the
 * first Refresh; before that TakeSelection does not update command states. While main_ is busy,
 * FollowBusy disables the kind list, the length and sorting.
 */
#include "gui/statistics/statisticstab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "app/templatemain.h"
#include "core/viewsettings.h"
#include "gui/common/flowlayout.h"
#include "gui/common/listview.h"
#include "gui/common/panelayout.h"
#include "gui/common/panesplitter.h"
#include "gui/common/qttext.h"
#include "gui/main/actionregistry.h"
#include "gui/main/mainwindow.h"
#include "gui/main/viewstate.h"
#include "gui/statistics/statchart.h"
#include "gui/statistics/statmodel.h"

namespace kavrin::gui {
namespace {

// Minimum width of the columns from ColNorm to ColDeviationPercent.
constexpr int ComparisonColumnWidth = 80;

// A check box that shows and triggers a switch command.
void BindSwitch(QCheckBox* box, QAction* action) {
  // The check box takes no Alt+letter of its own: the menus hold those.
  box->setText(ToQ(WithoutMnemonic(FromQ(action->text()))));
  // The box shows the action's tip.
  box->setToolTip(action->toolTip());
  const auto show = [box, action] {
    box->setChecked(action->isChecked());
    box->setEnabled(action->isEnabled());
  };
  // Clicking toggles the box on its own, so after the trigger show resets it from the action's
  // checked state.
  QObject::connect(box, &QCheckBox::clicked, action, [box, action, show] {
    action->trigger();
    show();  // a refused command leaves the box as the setting is
  });
  // changed also covers checks and enabling done elsewhere, such as a menu or a busy state.
  QObject::connect(action, &QAction::changed, box, show);
  show();
}

}  // namespace

StatisticsTab::StatisticsTab(MainWindow& window, QWidget* parent)
    : MainTab(parent),
      window_(window),
      main_(window.Main()),
      model_(new StatModel(main_.Statistics.Page().Table, this)),
      kinds_(new QComboBox(this)),
      length_(new QSpinBox(this)),
      buttons_(new QToolBar(this)),
      sorted_(new QCheckBox(this)),
      fullSet_(new QCheckBox(this)),
      totalLine_(new QCheckBox(this)),
      table_(new QTableView(this)),
      chart_(new StatChartView(this)) {
  setObjectName(QStringLiteral("tsStatistics"));
  split_ = SplitInTwo(QStringLiteral("splitStatistics"), QStringLiteral("lvDrawsStat"),
                      QStringLiteral("chartStatistics"), main_.View.DrawsStatHeight);
  kinds_->setObjectName(QStringLiteral("cbStatKind"));
  kinds_->setMaxVisibleItems(30);
  kinds_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  kinds_->setMinimumContentsLength(30);
  auto* kindLabel = new QLabel(QStringLiteral("Вид расчета статистики:"), this);
  kindLabel->setBuddy(kinds_);
  // ShowKinds sets the index with signals blocked, so only the user's choices reach KindChange.
  connect(kinds_, &QComboBox::currentIndexChanged, this, [this](int position) {
    main_.Statistics.KindChange(position);
    window_.UpdateCommandStates();
  });

  length_->setObjectName(QStringLiteral("edDrawsStatLen"));
  // Any length from 1 up to the largest int is accepted.
  length_->setRange(1, INT_MAX);
  length_->setValue(main_.Statistics.Page().WindowLength);
  length_->setToolTip(QStringLiteral("Нажмите Enter, чтобы пересчитать статистику"));
  // No value signal is connected; only Enter, caught in eventFilter, recalculates.
  length_->installEventFilter(this);
  auto* lengthLabel = new QLabel(QStringLiteral("Количество тиражей, использующихся для расчета статистики:"), this);
  lengthLabel->setBuddy(length_);

  buttons_->setObjectName(QStringLiteral("tbStatistics"));
  // Captions only: the bar's long captions would push the export button off at the usual width.
  buttons_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  sorted_->setObjectName(QStringLiteral("cbSortedDraws"));
  fullSet_->setObjectName(QStringLiteral("cbFullSet"));
  totalLine_->setObjectName(QStringLiteral("cbTotalLine"));

  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(kindLabel);
  kindRow->addWidget(kinds_, 1);
  auto* lengthRow = new QHBoxLayout;
  lengthRow->addWidget(lengthLabel);
  lengthRow->addWidget(length_);
  lengthRow->addStretch(1);
  auto* controls = new QVBoxLayout;
  controls->setContentsMargins(4, 4, 4, 0);
  controls->addLayout(kindRow);
  controls->addLayout(lengthRow);
  controls->addWidget(buttons_);
  // Puts the controls above the split, which relies on the tab's layout being a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->insertLayout(0, controls);

  SetUpList(*table_, QStringLiteral("tvDrawsStat"));
  table_->setModel(model_);
  // The table's own actions, added in TakeActions, form its context menu.
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  // Every caption whole, with room for the sort mark.
  const QFontMetrics metrics = header->fontMetrics();
  for (int column = 0; column < StatColumnCount; ++column) {
    // The caption plus 28 pixels, room for the sort mark.
    int width = metrics.horizontalAdvance(ToQ(StatTableCaptions()[column])) + 28;
    if (column >= ColNorm && column <= ColDeviationPercent) width = std::max(width, ComparisonColumnWidth);
    // Example: the sample "00000 (000)" plus 16 pixels sets the least width of the value column.
    if (column == ColValue) width = std::max(width, metrics.horizontalAdvance(QStringLiteral("00000 (000)")) + 16);
    table_->setColumnWidth(column, width);
  }
  // The core does the sorting; the header click only reaches SortBy.
  connect(header, &QHeaderView::sectionClicked, this, &StatisticsTab::SortBy);
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &StatisticsTab::TakeSelection);
  // A reset drops the view's selection, so Selection is taken again after it.
  connect(model_, &QAbstractItemModel::modelReset, this, &StatisticsTab::TakeSelection);
  // The switches the table depends on stay under it, so that the chart keeps the whole height
  // of its pane. In a narrow window they take a second row rather than cut their captions.
  auto* switches = new FlowLayout;
  switches->setContentsMargins(4, 0, 4, 0);
  switches->setSpacing(12);
  switches->addWidget(sorted_);
  switches->addWidget(fullSet_);
  switches->addWidget(totalLine_);
  QVBoxLayout* tablePane = PaneLayout(split_->widget(0), 0);
  tablePane->addWidget(table_, 1);
  tablePane->addLayout(switches);
  chart_->setObjectName(QStringLiteral("cvStatistics"));
  PaneLayout(split_->widget(1))->addWidget(chart_);
}

void StatisticsTab::TakeActions(ActionRegistry& actions) {
  // Set first, so the reset in the Refresh below already updates command states.
  actionsTaken_ = true;
  buttons_->addActions(actions.Actions(
      {"StatRefresh", "", "StatFilter_Include", "StatFilter_Exclude", "", "StatDescription", "", "StatXlsExport"}));
  table_->addActions(actions.ContextMenu(StatisticsTableMenu));
  // The analysis order of the numbers is the archive's switch; the table follows it too.
  BindSwitch(sorted_, actions.Action("DrawsSorted"));
  BindSwitch(fullSet_, actions.Action("StatFullSet"));
  BindSwitch(totalLine_, actions.Action("StatTotalLine"));
  // The switch changes which columns the table shows even when nothing is recalculated.
  connect(actions.Action("StatFullSet"), &QAction::changed, this, &StatisticsTab::ShowColumns);
  // The favourites command is enabled exactly while nothing runs: the page's own choices wait
  // for a running operation as the commands do.
  connect(actions.Action("StatFavorites"), &QAction::changed, this, &StatisticsTab::FollowBusy);
  // Sets the enabled state once, before any change signal arrives.
  FollowBusy();
  Refresh();
}

void StatisticsTab::FollowBusy() {
  const bool idle = !main_.Busy();
  kinds_->setEnabled(idle);
  length_->setEnabled(idle);
  // SortBy also checks Busy, so a click that still arrives changes nothing.
  table_->horizontalHeader()->setSectionsClickable(idle);
}

void StatisticsTab::ViewChanged(TView view) {
  if (view == TView::Statistics) Refresh();
}

void StatisticsTab::Refresh() {
  ShowKinds();
  model_->Reset();
  ShowColumns();
  const TStatTable& table = main_.Statistics.Page().Table;
  table_->horizontalHeader()->setSortIndicator(table.SortColumn,
                                               table.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  chart_->Show(main_.Statistics.Page().Chart);
  const QSignalBlocker block(length_);
  length_->setValue(main_.Statistics.Page().WindowLength);
}

void StatisticsTab::ShowKinds() {
  const TStatKindList& list = main_.Statistics.Page().Kinds;
  const QSignalBlocker block(kinds_);
  // The list is rebuilt only when a text differs, so unchanged kinds keep the combo as it is.
  bool same = kinds_->count() == static_cast<int>(list.Items.size());
  for (int i = 0; same && i < kinds_->count(); ++i) same = kinds_->itemText(i) == ToQ(list.Items[i].Text);
  if (!same) {
    kinds_->clear();
    for (const TStatKindItem& item : list.Items) kinds_->addItem(ToQ(item.Text));
  }
  // Under the blocker, so showing the page's choice never calls KindChange again.
  kinds_->setCurrentIndex(list.ItemIndex);
}

void StatisticsTab::ShowColumns() {
  // The full-set setting decides which columns StatColumnShown allows.
  const bool fullSet = main_.View.PrefetchsEnabled;
  for (int column = 0; column < StatColumnCount; ++column) {
    const bool shown = StatColumnShown(column, fullSet);
    // A column's hidden state is touched only when it differs from what is wanted.
    if (table_->isColumnHidden(column) != !shown) table_->setColumnHidden(column, !shown);
  }
}

void StatisticsTab::SortBy(int column) {
  if (main_.Busy()) return;
  // The core's reordering is bracketed by the model's BeginReorder and EndReorder.
  model_->BeginReorder();
  main_.Statistics.ClickColumn(column);
  model_->EndReorder();
  const TStatTable& table = main_.Statistics.Page().Table;
  table_->horizontalHeader()->setSortIndicator(table.SortColumn,
                                               table.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  // Rows are taken again after the reorder, from what the view now has selected.
  TakeSelection();
}

void StatisticsTab::TakeSelection() {
  std::vector<int> rows;
  // selectedRows gives only rows selected across every column; sorting keeps Selection in
  // ascending order.
  for (const QModelIndex& row : table_->selectionModel()->selectedRows()) rows.push_back(row.row());
  std::sort(rows.begin(), rows.end());
  main_.Statistics.Selection = std::move(rows);
  if (actionsTaken_) window_.UpdateCommandStates();
}

bool StatisticsTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == length_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // interpretText commits the typed text first, so value() is not a number left over from
      // before the typing.
      length_->interpretText();
      main_.Statistics.WindowLengthChange(length_->value());
      window_.UpdateCommandStates();
      // Returning true keeps the Enter key from going any further.
      return true;
    }
  }
  return MainTab::eventFilter(watched, event);
}

void StatisticsTab::RestoreLayout(const TIniFile& ini) {
  split_->SetPaneSize(main_.View.DrawsStatHeight);
  RestoreColumns(*table_->horizontalHeader(), ini, MainWindowSection, "lvDrawsStat");
  // Run after the stored layout, so hidden columns follow the full-set setting whatever that
  // layout held.
  ShowColumns();
}

void StatisticsTab::StoreLayout(TIniFile& ini) const {
  StoreColumns(*table_->horizontalHeader(), ini, MainWindowSection, "lvDrawsStat");
}

// The table pane's height goes back into the view settings for the next restore.
void StatisticsTab::StorePanelSizes(TViewSettings& view) const { view.DrawsStatHeight = split_->PaneSize(); }

}  // namespace kavrin::gui
