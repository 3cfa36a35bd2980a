#pragma once
// The generator dialog "Создание системы" and the check window "Проверка системы": the request
// (N, T, P, the time) with a progress line and a stop, then what the session's system
// guarantees and gives, with its save and publish buttons. The work is the session's.
#include <QDialog>
#include <memory>

#include "app/wheels.h"

namespace Ui {
class WheelDialog;
}

namespace kavrin::gui {

class WheelDialog : public QDialog {
  Q_OBJECT
 public:
  WheelDialog(QWidget* parent, TWheelSession& session, bool generator);
  ~WheelDialog() override;
  Ui::WheelDialog& Form() { return *ui_; }
  bool Running() const { return running_; }
  void reject() override;

 private:
  void Generate();
  void ShowResult();

  std::unique_ptr<Ui::WheelDialog> ui_;
  TWheelSession& session_;
  bool running_ = false;
  bool stop_ = false;
  bool closeWhenStopped_ = false;
};

void ShowWheelDialog(QWidget* parent, TWheelSession& session, bool generator);

}  // namespace kavrin::gui
