/*
 * Builds the stakes tab: two toolbars of commands over a table view on StakesModel, whose cells
 * StakesDelegate paints. Each default column width is the largest of the stored width, the header
 * caption and a typical stake's cell. Selection runs both ways. TakeSelection copies the grid's
 * rows into Stakes.Selection as sorted, unique record numbers. ShowSelection, run by ViewChanged
 * after a refresh, selects those records again, and applyingSelection_ keeps that from being
 * copied back. TakeActions fills the toolbars and keeps the actions for the context menu.
 */
#include "gui/stakes/stakestab.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string>

#include "core/inifile.h"
#include "core/viewsettings.h"
#include "gui/common/listview.h"
#include "gui/common/qttext.h"
#include "gui/main/actionregistry.h"
#include "gui/main/mainwindow.h"
#include "gui/main/viewstate.h"
#include "gui/stakes/stakesdelegate.h"
#include "gui/stakes/stakesmodel.h"

namespace kavrin::gui {
namespace {

// Both the grid's object name and the key its column layout is stored under.
constexpr char GridName[] = "sgStakes";

// A checked stake of ten numbers, of the kind with the longest caption, for a draw and a loss of
// the most digits the grid usually shows.
TStakeData TypicalStake() {
  TStakeData stake;
  stake.DrawNumber = 9999;
  // The strict comparison keeps the first kind of the longest caption length, starting from the
  // record's own kind.
  for (const int kind : {StakeManual, StakeRegular, StakeScenario, StakeSystem})
    if (StakeKindText(kind).size() > StakeKindText(stake.Kind).size()) stake.Kind = static_cast<uint8_t>(kind);
  stake.Selection = FullSetSize;
  stake.Numbers.Count = 10;
  for (int i = 0; i < stake.Numbers.Count; ++i) stake.Numbers.Numbers[i] = static_cast<uint8_t>(40 + i);
  stake.Checked = true;
  // The drawn numbers are the stake's first five, so they all count as overlaps and the bold width
  // is the one measured.
  stake.DrawNumbers = {40, 41, 42, 43, 44};
  stake.Overlaps.Count = DrawSize;
  std::copy(stake.DrawNumbers.begin(), stake.DrawNumbers.end(), stake.Overlaps.Numbers.begin());
  stake.Profit = TCurrency::FromAmount(-99999.99);
  return stake;
}

// Two rows of buttons, so that every caption shows beside the archive panel.
const std::vector<std::string> ButtonCommands[] = {
    {"StakeAdd", "StakeAddRandom", "", "StakesCheckManual", "", "StakesXlsExport"},
    {"StakeDel", "StakeFilter", "StakeClear"}};

}  // namespace

StakesTab::StakesTab(MainWindow& window, QWidget* parent)
    : MainTab(parent), window_(window), model_(new StakesModel(window.Main(), this)), grid_(new QTableView(this)) {
  setObjectName(QStringLiteral("tsStakes"));
  for (size_t row = 0; row < buttons_.size(); ++row) {
    buttons_[row] = new QToolBar(this);
    // Example: the rows are named tbStakes1 and tbStakes2.
    buttons_[row]->setObjectName(QStringLiteral("tbStakes%1").arg(row + 1));
    buttons_[row]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttons_[row]->setIconSize(QSize(16, 16));
  }

  SetUpList(*grid_, QString::fromLatin1(GridName));
  grid_->setModel(model_);
  grid_->setItemDelegate(new StakesDelegate(grid_));
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The default widths are those of the program's first version, widened where the header
  // caption or a typical row needs more.
  const QFontMetrics header = grid_->horizontalHeader()->fontMetrics();
  const std::array<std::string, StakesColumnCount> typical = StakesTableRow(TypicalStake());
  for (int column = 0; column < StakesColumnCount; ++column) {
    int width = StakesColumnWidths[column];
    // The last column keeps its width from StakesColumnWidths.
    if (column < StakesColumnCount - 1) {
      const QString caption = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      const QString cell = ToQ(typical[column]);
      // Number columns 2 and 4 are measured as the delegate paints them; any other column uses its
      // text advance plus 12 pixels.
      const int content = column == 2 || column == 4 ? StakesDelegate::NumbersWidth(grid_->font(), cell)
                                                     : grid_->fontMetrics().horizontalAdvance(cell) + 12;
      // Example: a stored width of 60, a caption of 70 (86 with the 16 pixels added) and a cell of
      // 50 give 86.
      width = std::max({width, header.horizontalAdvance(caption) + 16, content});
    }
    grid_->setColumnWidth(column, width);
  }
  // setModel gives the view a new selection model, so the connection must come after it.
  connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &StakesTab::TakeSelection);
  connect(grid_, &QTableView::customContextMenuRequested, this, &StakesTab::ShowContextMenu);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  for (QToolBar* buttons : buttons_) layout->addWidget(buttons);
  layout->addWidget(grid_, 1);
}

void StakesTab::TakeActions(ActionRegistry& actions) {
  for (size_t row = 0; row < buttons_.size(); ++row) buttons_[row]->addActions(actions.Actions(ButtonCommands[row]));
  // Kept for ShowContextMenu, which rebuilds a menu from this same list on each request.
  menuActions_ = actions.ContextMenu(StakesGridMenu);
}

void StakesTab::ShowContextMenu(const QPoint& position) {
  QMenu menu(this);
  menu.setToolTipsVisible(true);
  menu.addActions(menuActions_);
  // The requested position is in viewport coordinates, so it is mapped from the viewport.
  menu.exec(grid_->viewport()->mapToGlobal(position));
}

void StakesTab::ViewChanged(TView view) {
  if (view != TView::Stakes) return;
  // Refreshing first makes rowCount match the file before the stored records are checked against
  // it.
  model_->Refresh();
  ShowSelection();
}

void StakesTab::TakeSelection() {
  if (applyingSelection_) return;
  std::vector<int64_t> records;
  for (const QItemSelectionRange& range : grid_->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) records.push_back(row);
  std::sort(records.begin(), records.end());
  // Ranges may overlap, so sorting and removing repeats leaves each record once.
  records.erase(std::unique(records.begin(), records.end()), records.end());
  window_.Main().Stakes.Selection = std::move(records);
  window_.UpdateCommandStates();
}

void StakesTab::ShowSelection() {
  const std::vector<int64_t>& records = window_.Main().Stakes.Selection;
  QItemSelection selection;
  // Runs of adjacent records become one range each.
  for (size_t start = 0; start < records.size();) {
    size_t end = start;
    while (end + 1 < records.size() && records[end + 1] == records[end] + 1) ++end;
    // A run is skipped whole when its last record lies beyond the rows shown; the records are
    // sorted, so that last one is the run's largest.
    if (records[end] < model_->rowCount())
      selection.select(model_->index(static_cast<int>(records[start]), 0),
                       model_->index(static_cast<int>(records[end]), StakesColumnCount - 1));
    start = end + 1;
  }
  // Keeps TakeSelection from writing this selection back while it is being applied.
  applyingSelection_ = true;
  grid_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  applyingSelection_ = false;
  if (!records.empty() && records.back() < model_->rowCount()) {
    const QModelIndex last = model_->index(static_cast<int>(records.back()), 0);
    // NoUpdate moves the current row without changing the selection just applied.
    grid_->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    grid_->scrollTo(last);
  }
}

void StakesTab::RestoreLayout(const TIniFile& ini) {
  RestoreColumns(*grid_->horizontalHeader(), ini, MainWindowSection, GridName);
}

void StakesTab::StoreLayout(TIniFile& ini) const {
  StoreColumns(*grid_->horizontalHeader(), ini, MainWindowSection, GridName);
}

}  // namespace kavrin::gui
