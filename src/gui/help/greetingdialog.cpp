#include "gui/help/greetingdialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "gui/common/modal.h"
#include "ui_greetingdialog.h"

namespace kavrin::gui {

GreetingDialog::GreetingDialog(QWidget* parent, const TGreeting& greeting)
    : QDialog(parent), ui_(std::make_unique<Ui::GreetingDialog>()) {
  ui_->setupUi(this);
  ui_->gbDemo->setVisible(greeting.DemoOffered);
  const auto choose = [this](QPushButton* button, TGreetingChoice choice) {
    connect(button, &QPushButton::clicked, this, [this, choice] {
      choice_ = choice;
      accept();
    });
  };
  choose(ui_->btDownload, TGreetingChoice::Download);
  choose(ui_->btImport, TGreetingChoice::ImportCsv);
  choose(ui_->btDemo, TGreetingChoice::Demo);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &GreetingDialog::reject);
}

GreetingDialog::~GreetingDialog() = default;

TGreetingChoice ShowGreetingDialog(QWidget* parent, const TGreeting& greeting) {
  GreetingDialog dialog(parent, greeting);
  RunModal(dialog);
  return dialog.Choice();
}

}  // namespace kavrin::gui
