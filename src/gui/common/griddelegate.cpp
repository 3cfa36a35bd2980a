#include "gui/common/griddelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace kavrin::gui {

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip || !index.isValid() ||
      index.data(Qt::ToolTipRole).isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty() && ContentWidth(option, index) > option.rect.width()) {
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
  }
  QToolTip::hideText();
  event->ignore();
  return true;
}

int GridDelegate::ContentWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return sizeHint(option, index).width();
}

void UseGridDelegate(QAbstractItemView& view) { view.setItemDelegate(new GridDelegate(&view)); }

}  // namespace kavrin::gui
