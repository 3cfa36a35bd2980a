#pragma once
// The generator dialog "Создание системы" and the check window "Проверка системы": the request
// (N, T, P, the time) with a progress line and a stop, then what the session's system guarantees
// and gives, with its save and publish buttons. The work and every rule are the session's; the
// dialog shows it and forwards the buttons.
#include <QDialog>
#include <functional>
#include <memory>

#include "app/wheels.h"

namespace Ui {
class WheelDialog;
}

namespace kavrin::gui {

class WheelDialog : public QDialog {
  Q_OBJECT
 public:
  // `processEvents` keeps the window alive while the search runs (the host's event point).
  WheelDialog(QWidget* parent, TWheelSession& session, bool generator, std::function<void()> processEvents);
  ~WheelDialog() override;
  // Closing while the search runs stops it; the dialog closes once the search has returned.
  void reject() override;

 private:
  void Generate();
  void SetRunning(bool running);
  void ShowResult();

  std::unique_ptr<Ui::WheelDialog> ui_;
  TWheelSession& session_;
  std::function<void()> processEvents_;
  bool running_ = false;
  bool stop_ = false;
  bool closeWhenStopped_ = false;
};

// Runs the dialog over the session: the generator (`generator`) or the check window of the
// system the session holds.
void ShowWheelDialog(QWidget* parent, TWheelSession& session, bool generator, std::function<void()> processEvents);

}  // namespace kavrin::gui
