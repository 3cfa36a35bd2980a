#include "gui/settings/useridentitydialog.h"

#include "gui/common/messageboxes.h"
#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "ui_useridentitydialog.h"

namespace kavrin::gui {

UserIdentityDialog::UserIdentityDialog(QWidget* parent, const TUserIdentity& identity)
    : QDialog(parent), ui_(std::make_unique<Ui::UserIdentityDialog>()) {
  ui_->setupUi(this);
  ui_->edName->setText(ToQ(identity.Name));
  ui_->edMail->setText(ToQ(identity.Mail));
  // The address is what the dialog is for; the name is often known already.
  ui_->edMail->setFocus();
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &UserIdentityDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

UserIdentityDialog::~UserIdentityDialog() = default;

TUserIdentity UserIdentityDialog::Identity() const {
  TUserIdentity identity{FromQ(ui_->edName->text()), FromQ(ui_->edMail->text())};
  CheckUserIdentity(identity);
  return identity;
}

void UserIdentityDialog::accept() {
  TUserIdentity identity{FromQ(ui_->edName->text()), FromQ(ui_->edMail->text())};
  if (const auto problem = CheckUserIdentity(identity)) {
    ShowErrorBox(this, problem->Text);
    QLineEdit* field = problem->Field == TUserIdentityField::Name ? ui_->edName : ui_->edMail;
    field->setFocus();
    field->selectAll();
    return;
  }
  QDialog::accept();
}

bool EditUserIdentityDialog(QWidget* parent, TUserIdentity& identity) {
  UserIdentityDialog dialog(parent, identity);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  identity = dialog.Identity();
  return true;
}

}  // namespace kavrin::gui
