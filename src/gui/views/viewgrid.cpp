/*
 * Puts a view grid, described by ViewGridSource functions in grid coordinates, into a Qt table.
 * The model caches only the row and column counts without the headers, shifts every index by one
 * to reach the source, and serves row 0 and column 0 as header text. ViewCellDelegate paints each
 * cell from the model's text and background. ViewGrid connects the model and delegate, converts Qt
 * selections to 1-based TGridRect, and emits SelectionChanged whenever the selection or current
 * cell changes. Refresh must be called after the source changes, because nothing else tells the
 * model.
 */
#include "gui/views/viewgrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>
#include <climits>

#include "gui/common/qttext.h"

namespace kavrin::gui {
namespace {

// Counted on both sides in paint and in ContentWidth, which therefore adds 2 pixels.
constexpr int CellMargin = 1;  // on each side of a cell's text

}  // namespace

ViewGridModel::ViewGridModel(ViewGridSource source, QObject* parent)
    : QAbstractTableModel(parent), source_(std::move(source)) {
  // The source counts the header row and column, the model does not: Rows() of 8 gives 7 model
  // rows, and 0 or 1 gives none.
  rows_ = std::max(0, source_.Rows() - 1);
  columns_ = std::max(0, source_.Columns() - 1);
}

int ViewGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int ViewGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant ViewGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Model cell (0, 0) is grid cell (1, 1).
  const int row = index.row() + 1, column = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(source_.Text(row, column));
    case Qt::BackgroundRole: {
      const TCellColor color = source_.Color(row, column);
      // Only an Rgb background becomes a colour; any other leaves the role empty and the delegate
      // does no fill.
      if (color.Background == TCellBackground::Rgb) return ToQColor(color.Rgb);
      return {};
    }
    case Qt::TextAlignmentRole:
      return QVariant(Qt::AlignHCenter | Qt::AlignTop);
    default:
      return {};
  }
}

QVariant ViewGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return {};
  // Horizontal section 0 is grid cell (0, 1), vertical section 0 is grid cell (1, 0).
  const std::string text =
      orientation == Qt::Horizontal ? source_.Text(0, section + 1) : source_.Text(section + 1, 0);
  return QString::fromStdString(text);
}

void ViewGridModel::Refresh() {
  const int rows = std::max(0, source_.Rows() - 1), columns = std::max(0, source_.Columns() - 1);
  // A new size resets the model, which drops the view's current cell and selection; an unchanged
  // size only repaints.
  if (rows != rows_ || columns != columns_) {
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
    return;
  }
  // With no rows or no columns, the corner indexes below would be invalid, so there is nothing to
  // signal.
  if (rows_ == 0 || columns_ == 0) return;
  emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
  emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
  emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

void ViewCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Focus counts too, so the current cell is painted in the highlight colour even when it is not
  // selected.
  const bool highlighted = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
  const QVariant background = index.data(Qt::BackgroundRole);
  QColor text = option.palette.color(QPalette::Text);
  if (highlighted) {
    painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
    text = option.palette.color(QPalette::HighlightedText);
  } else if (background.isValid()) {
    painter->fillRect(option.rect, background.value<QColor>());
    text = Qt::black;  // the views' colours are light: dark text whatever the desktop's theme
  }
  painter->save();
  painter->setPen(text);
  painter->setFont(option.font);
  // The text area is inset CellMargin on each side and CellTextTop from the top, leaving the
  // bottom free.
  const QRect rect = option.rect.adjusted(CellMargin, CellTextTop, -CellMargin, 0);
  const QString shown = index.data(Qt::DisplayRole).toString();
  painter->drawText(rect, Qt::AlignHCenter | Qt::AlignTop,
                    option.fontMetrics.elidedText(shown, Qt::ElideRight, rect.width()));
  painter->restore();
}

int ViewCellDelegate::ContentWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The full text's width before any eliding: "000" measures its three digits plus 2 pixels.
  return option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2 * CellMargin;
}

ViewGrid::ViewGrid(const QString& name, ViewGridSource source, QWidget* parent)
    : QTableView(parent), model_(new ViewGridModel(std::move(source), this)) {
  setObjectName(name);
  setModel(model_);
  setItemDelegate(new ViewCellDelegate(this));
  // The user selects one rectangle at a time, but Selection still joins every range into their
  // bounding box.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  setWordWrap(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Fixed height for every row: the font's height plus CellTextTop plus 4 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + CellTextTop + 4);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(true);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ViewGrid::Report);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &ViewGrid::Report);
}

void ViewGrid::Refresh() {
  model_->Refresh();
  // After a reset the current cell is lost, so the first cell becomes current whenever the grid
  // has any cells.
  if (!currentIndex().isValid() && model_->rowCount() > 0 && model_->columnCount() > 0)
    setCurrentIndex(model_->index(0, 0));
  viewport()->update();
}

TGridRect ViewGrid::Selection() const {
  const QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty()) {
    const QModelIndex current = currentIndex();
    // Neither a selection nor a current cell: an all-zero rectangle.
    if (!current.isValid()) return {0, 0, 0, 0};
    return {current.column() + 1, current.row() + 1, current.column() + 1, current.row() + 1};
  }
  // Model ranges are shifted to grid coordinates: rows 0..2 and columns 1..3 give Left 2, Top 1,
  // Right 4, Bottom 3.
  TGridRect rect{INT_MAX, INT_MAX, -1, -1};
  for (const QItemSelectionRange& range : selection) {
    rect.Left = std::min(rect.Left, range.left() + 1);
    rect.Top = std::min(rect.Top, range.top() + 1);
    rect.Right = std::max(rect.Right, range.right() + 1);
    rect.Bottom = std::max(rect.Bottom, range.bottom() + 1);
  }
  return rect;
}

void ViewGrid::Select(const TGridRect& rect) {
  const QModelIndex topLeft = model_->index(rect.Top - 1, rect.Left - 1);
  const QModelIndex bottomRight = model_->index(rect.Bottom - 1, rect.Right - 1);
  // The top-left cell becomes current without touching the selection, and the next line replaces
  // the selection; each step can emit its own Report.
  selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

void ViewGrid::Report() {
  const QModelIndex current = currentIndex();
  // With no current cell, row 1 and column 1 are reported.
  emit SelectionChanged(Selection(), current.isValid() ? current.row() + 1 : 1,
                        current.isValid() ? current.column() + 1 : 1);
}

}  // namespace kavrin::gui
