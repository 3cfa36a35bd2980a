#include "gui/archive/archivetab.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/viewsettings.h"
#include "gui/archive/drawsmodel.h"
#include "gui/common/listview.h"
#include "gui/main/actionregistry.h"
#include "gui/main/mainwindow.h"
#include "gui/main/viewstate.h"

namespace kavrin::gui {

ArchiveTab::ArchiveTab(MainWindow& window, QWidget* parent)
    : MainTab(parent), window_(window), main_(window.Main()), model_(new DrawsModel(main_, this)),
      buttons_(new QToolBar(this)),
      offset_(new QSpinBox(this)), list_(new QTableView(this)) {
  setObjectName(QStringLiteral("tsDraws"));
  buttons_->setObjectName(QStringLiteral("tbDraws"));
  buttons_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  buttons_->setIconSize(QSize(16, 16));

  auto* offsetLabel = new QLabel(QStringLiteral("Смещение назад:"), this);
  offsetLabel->setBuddy(offset_);
  offset_->setObjectName(QStringLiteral("edDrawsOffset"));
  offset_->setToolTip(QStringLiteral("Смещение относительно последнего загруженного номера тиража"));
  offset_->setRange(0, main_.Draws.Archive().MaxOffset());
  connect(offset_, &QSpinBox::valueChanged, this, [this](int value) { main_.Draws.SetOffset(value); });
  auto* offsetRow = new QHBoxLayout;
  offsetRow->addWidget(offsetLabel);
  offsetRow->addWidget(offset_, 1);

  SetUpList(*list_, QStringLiteral("lvDraws"));
  list_->setModel(model_);
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  list_->horizontalHeader()->setStretchLastSection(true);
  const QFontMetrics metrics = list_->fontMetrics();
  list_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("00000")) + 12);
  for (int column = 1; column < DrawListColumnCount - 2; ++column)
    list_->setColumnWidth(column, metrics.horizontalAdvance(QStringLiteral("00")) + 12);
  list_->setColumnWidth(DrawListColumnCount - 2, metrics.horizontalAdvance(QStringLiteral("000")) + 12);
  list_->setColumnWidth(DrawListColumnCount - 1, metrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + 16);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ArchiveTab::TakeSelection);
  connect(model_, &QAbstractItemModel::modelReset, this, &ArchiveTab::TakeSelection);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(buttons_);
  layout->addLayout(offsetRow);
  layout->addWidget(list_, 1);
}

void ArchiveTab::TakeActions(ActionRegistry& actions) {
  buttons_->addActions(actions.Actions({"DrawsDownload", "DrawsAdd", "DrawsEdit", "DrawsDel"}));
  list_->addActions(actions.ContextMenu(DrawsListMenu));
  QAction* info = actions.Action("DrawsInfo");
  connect(list_, &QTableView::doubleClicked, info, [info] {
    if (info->isEnabled()) info->trigger();
  });
}

int ArchiveTab::WidthForAllColumns() const {
  int width = 0;
  for (int column = 0; column < DrawListColumnCount; ++column) width += list_->columnWidth(column);
  const QMargins margins = layout()->contentsMargins();
  return width + list_->verticalScrollBar()->sizeHint().width() + 2 * list_->frameWidth() + margins.left() +
         margins.right() + 8;
}

void ArchiveTab::ViewChanged(TView view) {
  if (view == TView::DrawsList) Refresh();
}

void ArchiveTab::RestoreLayout(const TIniFile& ini) {
  RestoreColumns(*list_->horizontalHeader(), ini, MainWindowSection, "lvDraws");
}

void ArchiveTab::StoreLayout(TIniFile& ini) const {
  StoreColumns(*list_->horizontalHeader(), ini, MainWindowSection, "lvDraws");
}

void ArchiveTab::Refresh() {
  model_->Refresh();
  const QSignalBlocker block(offset_);
  offset_->setRange(0, main_.Draws.Archive().MaxOffset());
  offset_->setValue(main_.Draws.Offset());
}

void ArchiveTab::TakeSelection() {
  std::vector<int> positions;
  for (const QModelIndex& row : list_->selectionModel()->selectedRows()) positions.push_back(row.row());
  std::sort(positions.begin(), positions.end());
  main_.Draws.Selection = std::move(positions);
  window_.UpdateCommandStates();
}

}  // namespace kavrin::gui
