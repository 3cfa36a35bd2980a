#pragma once
// The cells of the window's grids and lists: a text too long for its cell ends in "…" and the
// pointer shows it whole in a tool tip; a cell that shows its whole text has no tip. A grid that
// paints its cells itself derives from it and tells how wide a cell's content is.
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace kavrin::gui {

class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // A tip the model gives is shown as it is; otherwise a clipped cell's text.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  // The width the cell needs to show all of its content, margins included.
  virtual int ContentWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// Puts a GridDelegate on a view whose cells are painted the ordinary way.
void UseGridDelegate(QAbstractItemView& view);

}  // namespace kavrin::gui
