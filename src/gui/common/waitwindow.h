#pragma once
// The small borderless window that shows one text while the program waits for a server, with the
// button that stops the wait.
#include <QFrame>

class QLabel;
class QPushButton;

namespace kavrin::gui {

class WaitWindow : public QFrame {
  Q_OBJECT
 public:
  explicit WaitWindow(QWidget* parent);
  // Shows the text centred over the parent; an empty text hides the window.
  void SetText(const QString& text);

 signals:
  // "Прервать" or Escape.
  void StopClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* label_;
  QPushButton* stop_;
};

}  // namespace kavrin::gui
