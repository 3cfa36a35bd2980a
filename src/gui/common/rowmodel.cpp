#include "gui/common/rowmodel.h"

namespace kavrin::gui {

RowModel::RowModel(int columns, std::function<int()> count, QObject* parent, TRowCount mode)
    : QAbstractTableModel(parent), columns_(columns), count_(std::move(count)), live_(mode == TRowCount::Live),
      rows_(count_()) {}

int RowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows(); }

int RowModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant RowModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_) return {};
  return Caption(section);
}

void RowModel::Refresh() {
  Forget();
  const int rows = count_();
  if (live_ || rows != rows_) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  } else if (rows_ > 0) {
    emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
  }
}

void RowModel::Reset() {
  beginResetModel();
  Forget();
  rows_ = count_();
  endResetModel();
}

}  // namespace kavrin::gui
