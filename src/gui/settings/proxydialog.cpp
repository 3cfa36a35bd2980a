#include "gui/settings/proxydialog.h"

#include "gui/common/messageboxes.h"
#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "ui_proxydialog.h"

namespace kavrin::gui {

ProxyDialog::ProxyDialog(QWidget* parent, const TProxyDialogFields& fields)
    : QDialog(parent), ui_(std::make_unique<Ui::ProxyDialog>()) {
  ui_->setupUi(this);
  (fields.Choice == ProxyChoiceManual      ? ui_->rbManual
   : fields.Choice == ProxyChoiceAutomatic ? ui_->rbAutomatic
                                           : ui_->rbNone)
      ->setChecked(true);
  ui_->edServer->setText(ToQ(fields.Server));
  ui_->edPort->setValue(fields.Port);
  ui_->edUsername->setText(ToQ(fields.Username));
  ui_->edPassword->setText(ToQ(fields.Password));
  for (QRadioButton* choice : {ui_->rbNone, ui_->rbAutomatic, ui_->rbManual})
    connect(choice, &QRadioButton::toggled, this, &ProxyDialog::ChoiceChanged);
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &ProxyDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ChoiceChanged();
}

ProxyDialog::~ProxyDialog() = default;

void ProxyDialog::ChoiceChanged() {
  const bool manual = ui_->rbManual->isChecked();
  for (QWidget* field : std::initializer_list<QWidget*>{ui_->edServer, ui_->edPort, ui_->edUsername, ui_->edPassword})
    field->setEnabled(manual);
}

TProxyDialogFields ProxyDialog::Fields() const {
  TProxyDialogFields fields;
  fields.Choice = ui_->rbManual->isChecked()      ? ProxyChoiceManual
                  : ui_->rbAutomatic->isChecked() ? ProxyChoiceAutomatic
                                                  : ProxyChoiceNone;
  fields.Server = FromQ(ui_->edServer->text().trimmed());
  fields.Port = ui_->edPort->value();
  fields.Username = FromQ(ui_->edUsername->text());
  fields.Password = FromQ(ui_->edPassword->text());
  return fields;
}

void ProxyDialog::accept() {
  std::string error;
  if (!ProxyFromDialog(Fields(), error)) {
    ShowErrorBox(this, error);
    ui_->edServer->setFocus();
    return;
  }
  QDialog::accept();
}

bool EditProxyDialog(QWidget* parent, TProxyDialogFields& fields) {
  ProxyDialog dialog(parent, fields);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}

}  // namespace kavrin::gui
