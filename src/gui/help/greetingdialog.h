#pragma once
// "Архив тиражей пуст", shown at start over an empty archive: the download from the operator's
// archive, the CSV import and, only when the core offers it, the demonstration archive, labelled
// as made-up draws.
#include <QDialog>
#include <memory>

#include "app/startup.h"

namespace Ui {
class GreetingDialog;
}

namespace kavrin::gui {

class GreetingDialog : public QDialog {
  Q_OBJECT
 public:
  GreetingDialog(QWidget* parent, const TGreeting& greeting);
  ~GreetingDialog() override;
  // The button that closed the dialog; Close for the close button or Escape.
  TGreetingChoice Choice() const { return choice_; }

 private:
  std::unique_ptr<Ui::GreetingDialog> ui_;
  TGreetingChoice choice_ = TGreetingChoice::Close;
};

TGreetingChoice ShowGreetingDialog(QWidget* parent, const TGreeting& greeting);

}  // namespace kavrin::gui
