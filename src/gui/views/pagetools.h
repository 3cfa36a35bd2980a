#pragma once
// What the draw view tabs share: the depth fields and their tool bars.
#include <QSpinBox>
#include <QString>

class QToolBar;

namespace kavrin::gui {

// A depth: 1 and up. Enter hands the typed value on; the arrows alone only change the field.
class DepthField : public QSpinBox {
  Q_OBJECT
 public:
  DepthField(const QString& name, const QString& hint, QWidget* parent);

 signals:
  void Entered(int value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A tool bar of text buttons.
QToolBar* PageToolBar(const QString& name, QWidget* parent);

}  // namespace kavrin::gui
