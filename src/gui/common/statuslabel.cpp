#include "gui/common/statuslabel.h"

#include <QPainter>

namespace kavrin::gui {

QSize StatusLabel::minimumSizeHint() const {
  // Room for the frame, the margins and an ellipsis: the text itself may always shrink.
  const QMargins margins = contentsMargins();
  return {margins.left() + margins.right() + 2 * frameWidth() + fontMetrics().horizontalAdvance(QStringLiteral("…")),
          QLabel::minimumSizeHint().height()};
}

void StatusLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect area = contentsRect();
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(area, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}

}  // namespace kavrin::gui
