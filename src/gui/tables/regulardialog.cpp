#include "gui/tables/regulardialog.h"

#include <QPushButton>

#include "gui/common/messageboxes.h"
#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "ui_regulardialog.h"

namespace kavrin::gui {

RegularDialog::RegularDialog(QWidget* parent, const TRegularDialogFields& fields, int selected,
                             const TTableStakesArray& existing)
    : QDialog(parent), selected_(selected), existing_(existing), ui_(std::make_unique<Ui::RegularDialog>()) {
  ui_->setupUi(this);
  setWindowTitle(ToQ(RegularDialogCaption));
  ui_->edComment->setText(ToQ(fields.Comment));
  ui_->edStart->setText(ToQ(fields.StartText));
  (fields.Source == 1 ? ui_->rbPreviousDraw : ui_->rbFixedStart)->setChecked(true);
  ui_->edStep->setValue(fields.Step);
  connect(ui_->rbFixedStart, &QRadioButton::toggled, this, &RegularDialog::UpdateStartText);
  UpdateStartText();
  ui_->buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &RegularDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &RegularDialog::reject);
}

RegularDialog::~RegularDialog() = default;

void RegularDialog::UpdateStartText() {
  ui_->edStart->setEnabled(ui_->rbFixedStart->isChecked() && selected_ == 1);
}

TRegularDialogFields RegularDialog::Fields() const {
  TRegularDialogFields fields;
  fields.Comment = FromQ(ui_->edComment->text());
  fields.Source = ui_->rbPreviousDraw->isChecked() ? 1 : 0;
  fields.StartText = FromQ(ui_->edStart->text());
  fields.Step = ui_->edStep->value();
  return fields;
}

void RegularDialog::accept() {
  if (const auto error = ValidateRegularDialog(Fields(), selected_, existing_)) {
    ShowErrorBox(this, error->Message);
    // Without a selected combination the start cannot be typed; the other source is the way out.
    QWidget* numbers = ui_->edStart->isEnabled() ? static_cast<QWidget*>(ui_->edStart) : ui_->rbPreviousDraw;
    (error->Field == TDialogField::Numbers ? numbers : ui_->edComment)->setFocus();
    return;
  }
  QDialog::accept();
}

bool EditRegularDialog(QWidget* parent, TRegularDialogFields& fields, int selected, const TTableStakesArray& existing) {
  RegularDialog dialog(parent, fields, selected, existing);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}

}  // namespace kavrin::gui
