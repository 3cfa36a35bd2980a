#pragma once
// The skeleton of the window's list models: rows that live in the application object, shown
// without a copy. A model keeps the row count the view was last told, so that a view never asks
// for a row the source no longer has before it is told, or (TRowCount::Live) asks the source each
// time; a refresh either repaints the same rows (the selection stays) or resets the model for a
// new count. A model whose cells are costly to make keeps the cells of the row asked for last: a
// view asks for a row's cells one after the other.
#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <utility>

namespace kavrin::gui {

enum class TRowCount { Kept, Live };

class RowModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // The captions of the columns; none for the rows.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // After the rows or a display switch changed: a new row count resets the model (and the
  // view's selection), otherwise the shown cells repaint and the selection is kept.
  void Refresh();
  // New rows whatever their count: the view's selection goes with the old ones.
  void Reset();

 protected:
  // `count` tells how many rows the source has now.
  RowModel(int columns, std::function<int()> count, QObject* parent, TRowCount mode = TRowCount::Kept);
  virtual QString Caption(int column) const = 0;
  // The cells kept of a row are no longer those of the source.
  virtual void Forget() {}
  int Rows() const { return live_ ? count_() : rows_; }

 private:
  int columns_;
  std::function<int()> count_;
  bool live_;
  int rows_;
};

// A row model that keeps the cells (or the record) of the row asked for last.
template <typename Row>
class CachedRowModel : public RowModel {
 protected:
  using RowModel::RowModel;
  virtual Row MakeRow(int row) const = 0;
  const Row& CachedRow(int row) const {
    if (row != cachedRow_) {
      cached_ = MakeRow(row);
      cachedRow_ = row;
    }
    return cached_;
  }
  void Forget() override { cachedRow_ = -1; }

 private:
  mutable int cachedRow_ = -1;
  mutable Row cached_{};
};

}  // namespace kavrin::gui
