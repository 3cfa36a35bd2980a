/*
 * Shows one scenario line in a modal dialog and returns an edited copy. The constructor loads the
 * comment, the start and result modes, the exclude count, the two switches and the seven filter
 * texts. It links each filter's button and each field's double click to EditFilter, which passes
 * the text to the callback held in the fields. Fields copies the stored fields and overwrites
 * those the form shows; EditScriptLineDialog replaces the caller's fields only on OK.
 */
#include "gui/script/linedialog.h"

#include <QEvent>
#include <QToolButton>

#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "ui_linedialog.h"

namespace kavrin::gui {

// Breaks the build if the filter count changes, because both arrays below list exactly seven
// widgets.
static_assert(ScriptFilterCount == 7, "linedialog.ui holds seven filter rows");

LineDialog::LineDialog(QWidget* parent, const QString& caption, const TScriptLineDialogFields& fields)
    : QDialog(parent), fields_(fields), ui_(std::make_unique<Ui::LineDialog>()) {
  ui_->setupUi(this);
  setWindowTitle(caption);
  ui_->edComment->setText(ToQ(fields.Comment));
  for (int t = 0; t < StartCombsTypeCount; ++t)
    ui_->cbStartCombs->addItem(ToQ(StartCombsCaption(static_cast<TStartCombsType>(t))));
  // The index equals the enum value because the box was filled in enum order from zero; the same
  // holds for the result box.
  ui_->cbStartCombs->setCurrentIndex(static_cast<int>(fields.Options.StartCombsType));
  ui_->edExcludeCount->setValue(fields.Options.ExcludeCount);
  for (int m = 0; m < ResultCombsModeCount; ++m)
    ui_->cbResultCombs->addItem(ToQ(ResultCombsCaption(static_cast<TResultCombsMode>(m))));
  ui_->cbResultCombs->setCurrentIndex(static_cast<int>(fields.Options.ResultCombsMode));
  ui_->chClearStakes->setChecked(fields.Options.ClearStakes);
  ui_->chNewOnly->setChecked(fields.Options.NewOnly);

  filters_ = {ui_->edFilter1, ui_->edFilter2, ui_->edFilter3, ui_->edFilter4,
              ui_->edFilter5, ui_->edFilter6, ui_->edFilter7};
  const std::array<QToolButton*, ScriptFilterCount> edits = {ui_->btFilter1, ui_->btFilter2, ui_->btFilter3,
                                                             ui_->btFilter4, ui_->btFilter5, ui_->btFilter6,
                                                             ui_->btFilter7};
  for (int i = 0; i < ScriptFilterCount; ++i) {
    filters_[i]->setText(ToQ(fields.Filters[i]));
    // The dialog watches each field so that eventFilter can turn a double click into EditFilter.
    filters_[i]->installEventFilter(this);
    // Capturing i by value gives each button its own filter index.
    connect(edits[i], &QToolButton::clicked, this, [this, i] { EditFilter(i); });
  }
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

LineDialog::~LineDialog() = default;

bool LineDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick)
    for (int i = 0; i < ScriptFilterCount; ++i)
      if (watched == filters_[i]) {
        EditFilter(i);
        // Returning true consumes the double click, so the line edit does not also act on it.
        return true;
      }
  return QDialog::eventFilter(watched, event);
}

void LineDialog::EditFilter(int index) {
  // Without a callback, both the button and the double click do nothing.
  if (!fields_.EditFilter) return;
  std::string text = FromQ(filters_[index]->text());
  // The callback edits the text in place, and the field is updated only when it returns true.
  if (fields_.EditFilter(text)) filters_[index]->setText(ToQ(text));
}

TScriptLineDialogFields LineDialog::Fields() const {
  TScriptLineDialogFields fields = fields_;
  fields.Comment = FromQ(ui_->edComment->text());
  fields.Options.StartCombsType = static_cast<TStartCombsType>(ui_->cbStartCombs->currentIndex());
  fields.Options.ExcludeCount = ui_->edExcludeCount->value();
  fields.Options.ResultCombsMode = static_cast<TResultCombsMode>(ui_->cbResultCombs->currentIndex());
  fields.Options.ClearStakes = ui_->chClearStakes->isChecked();
  fields.Options.NewOnly = ui_->chNewOnly->isChecked();
  for (int i = 0; i < ScriptFilterCount; ++i) fields.Filters[i] = FromQ(filters_[i]->text());
  return fields;
}

bool EditScriptLineDialog(QWidget* parent, const std::string& caption, TScriptLineDialogFields& fields) {
  LineDialog dialog(parent, ToQ(caption), fields);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}

}  // namespace kavrin::gui
