#pragma once
// A status panel: one line of text, elided at the right where the panel is too narrow. However
// long the text grows (a scenario's filter, a file path), it never raises the minimum width of
// the window that holds the panel; text() keeps the whole text.
#include <QLabel>

namespace kavrin::gui {

class StatusLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kavrin::gui
