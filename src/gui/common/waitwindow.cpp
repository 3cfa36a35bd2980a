#include "gui/common/waitwindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavrin::gui {

WaitWindow::WaitWindow(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), label_(new QLabel(this)),
      stop_(new QPushButton(QStringLiteral("Прервать"), this)) {
  setObjectName(QStringLiteral("waitWindow"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  label_->setAlignment(Qt::AlignCenter);
  stop_->setObjectName(QStringLiteral("waitStop"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 16, 24, 16);
  layout->addWidget(label_);
  layout->addWidget(stop_, 0, Qt::AlignCenter);
  connect(stop_, &QPushButton::clicked, this, &WaitWindow::StopClicked);
}

void WaitWindow::SetText(const QString& text) {
  if (text.isEmpty()) {
    hide();
    return;
  }
  label_->setText(text);
  adjustSize();
  resize(qMax(width(), 320), height());
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  show();
  raise();
}

void WaitWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    emit StopClicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

}  // namespace kavrin::gui
