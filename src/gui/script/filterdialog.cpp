/*
 * Shows one filter item in a modal dialog and builds an edited copy of it. The constructor fills
 * each widget from the given filter. It wires the criterion box and the weights switch to
 * UpdateEnabling, which makes the weight fields usable only while a weighted criterion is chosen
 * and its own weights are switched on. Fields starts from the stored filter and overwrites every
 * value the form shows, so members not on the form pass through unchanged. accept runs the
 * caller's check on Fields and closes only when no field is refused; EditFilterDialog writes the
 * result back only on OK.
 */
#include "gui/script/filterdialog.h"

#include <QRegularExpressionValidator>

#include "gui/common/messageboxes.h"
#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "stats/stattable.h"
#include "ui_filterdialog.h"

namespace kavrin::gui {
namespace {

// Added after the field's existing tooltip, so the form's own hint comes first and the accepted
// formats follow it.
constexpr char ListHint[] =
    "\r\n\r\nДопустимые форматы:\r\n1 - одно значение\r\n1, 2, 3 - список значений через запятую\r\n"
    "1-10;2 - нижняя и верхняя граница диапазона; шаг изменения";

// Digits, ",", "-" and ";" only; the form's hint gains the formats the field takes.
void ListField(QLineEdit* field, const std::string& text) {
  field->setText(ToQ(text));
  field->setToolTip(field->toolTip() + ToQ(ListHint));
  // The field is the validator's parent, so the field deletes it. The pattern takes any mix of
  // these characters, including empty text; it does not enforce the formats the hint lists.
  field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,;\\-]*")), field));
}

// The argument is a combo index, which equals the TLevelMode value because the criterion box is
// filled in enum order starting at zero.
bool IsWeightCriterion(int criterion) {
  return criterion == static_cast<int>(TLevelMode::WMV) || criterion == static_cast<int>(TLevelMode::WLV) ||
         criterion == static_cast<int>(TLevelMode::WDV);
}

}  // namespace

FilterDialog::FilterDialog(QWidget* parent, const TFilterItem& filter, const TStatKindList& kinds,
                           const TStatList& stats, UiHost::TFilterDialogCheck validate)
    : QDialog(parent), filter_(filter), stats_(stats), validate_(std::move(validate)),
      ui_(std::make_unique<Ui::FilterDialog>()) {
  ui_->setupUi(this);
  for (const TStatKindItem& item : kinds.Items) ui_->cbKind->addItem(ToQ(item.Text), item.Entry);
  // The method is matched by the registry entry kept as item data, not by its text; the result is
  // -1 when no row carries that entry.
  int kindIndex = ui_->cbKind->findData(filter.Method.Entry);
  // A method the list does not show (switched off, or unknown here) stays the filter's own.
  if (kindIndex < 0 && !filter.Method.Code.empty()) {
    // Inserted at the top with the method's code as its text, so it becomes row 0. With an empty
    // code and no match, the index stays -1 and nothing is selected.
    ui_->cbKind->insertItem(0, ToQ(filter.Method.Code), filter.Method.Entry);
    kindIndex = 0;
  }
  ui_->cbKind->setCurrentIndex(kindIndex);
  ListField(ui_->edDrawsLen, filter.DrawsLenText);
  for (const std::string& caption : StatTableCaptions()) ui_->cbSortColumn->addItem(ToQ(caption));
  // A stored column outside 0 to StatColumnCount-1, for example -1, falls back to column 1.
  ui_->cbSortColumn->setCurrentIndex(filter.SortColumn >= 0 && filter.SortColumn < StatColumnCount ? filter.SortColumn
                                                                                                    : 1);
  ui_->cbDirection->setCurrentIndex(filter.BottomUp ? 1 : 0);
  ui_->cbFilterMode->setCurrentIndex(filter.KeepSelected ? 1 : 0);
  ui_->chMultiSelect->setChecked(filter.MultiSelect);
  for (int m = 0; m < LevelModeCount; ++m)
    ui_->cbLevelMode->addItem(ToQ(LevelModeCaption(static_cast<TLevelMode>(m))));
  // The index equals the enum value because the box was just filled from 0 to LevelModeCount-1;
  // the stop mode box below follows the same rule.
  ui_->cbLevelMode->setCurrentIndex(static_cast<int>(filter.LevelMode));
  // Lets the whole criterion list show without scrolling.
  ui_->cbLevelMode->setMaxVisibleItems(LevelModeCount);
  ListField(ui_->edLevel, filter.LevelText);
  ui_->chWeights->setChecked(filter.CDLOverride);
  ui_->edCount->setValue(static_cast<double>(filter.Weights.Count));
  ui_->edDeviation->setValue(static_cast<double>(filter.Weights.Deviation));
  ui_->edDepth->setValue(static_cast<double>(filter.Weights.Level));
  ui_->chPercents->setChecked(filter.Weights.UsePercents);
  ui_->chAbsValues->setChecked(filter.Weights.UseAbsValues);
  for (int m = 0; m < StopModeCount; ++m) ui_->cbStopMode->addItem(ToQ(StopModeCaption(static_cast<TStopMode>(m))));
  ui_->cbStopMode->setCurrentIndex(static_cast<int>(filter.StopMode));
  ui_->edStopValue->setValue(filter.StopValue);
  connect(ui_->cbLevelMode, &QComboBox::currentIndexChanged, this, &FilterDialog::UpdateEnabling);
  connect(ui_->chWeights, &QCheckBox::toggled, this, &FilterDialog::UpdateEnabling);
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &FilterDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Run once so the enabled state matches the loaded values before any signal fires.
  UpdateEnabling();
}

FilterDialog::~FilterDialog() = default;

QComboBox* FilterDialog::Kind() const { return ui_->cbKind; }
QLineEdit* FilterDialog::DrawsField() const { return ui_->edDrawsLen; }
QComboBox* FilterDialog::Criterion() const { return ui_->cbLevelMode; }
QLineEdit* FilterDialog::ValuesField() const { return ui_->edLevel; }
QCheckBox* FilterDialog::MultiSelect() const { return ui_->chMultiSelect; }
QComboBox* FilterDialog::StopMode() const { return ui_->cbStopMode; }

void FilterDialog::UpdateEnabling() {
  // The weights switch depends only on the criterion, while the five weight fields also need the
  // switch to be checked.
  const bool weights = IsWeightCriterion(ui_->cbLevelMode->currentIndex());
  ui_->chWeights->setEnabled(weights);
  const bool own = weights && ui_->chWeights->isChecked();
  for (QWidget* field : std::initializer_list<QWidget*>{ui_->edCount, ui_->edDeviation, ui_->edDepth,
                                                        ui_->chPercents, ui_->chAbsValues})
    field->setEnabled(own);
}

TFilterItem FilterDialog::Fields() const {
  TFilterItem f = filter_;
  // With no current row, the stored entry is kept. A changed entry is used only if it indexes the
  // registry, and Method is then rebuilt from that item's code. An unchanged or out-of-range entry
  // keeps the old method, including one inserted as unknown.
  const int entry = ui_->cbKind->currentIndex() >= 0 ? ui_->cbKind->currentData().toInt() : filter_.Method.Entry;
  if (entry != filter_.Method.Entry && entry >= 0 && entry < stats_.Count()) f.Method = {entry, stats_.Items(entry).Code()};
  // Surrounding spaces are dropped, so a field holding only spaces is stored as empty text.
  f.DrawsLenText = FromQ(ui_->edDrawsLen->text().trimmed());
  f.SortColumn = ui_->cbSortColumn->currentIndex();
  f.BottomUp = ui_->cbDirection->currentIndex() == 1;
  f.KeepSelected = ui_->cbFilterMode->currentIndex() == 1;
  f.MultiSelect = ui_->chMultiSelect->isChecked();
  f.LevelMode = static_cast<TLevelMode>(ui_->cbLevelMode->currentIndex());
  f.LevelText = FromQ(ui_->edLevel->text().trimmed());
  // Read even while the widgets are disabled, so the weights and the switch survive a change to a
  // non-weighted criterion.
  f.CDLOverride = ui_->chWeights->isChecked();
  f.Weights = {ui_->edCount->value(), ui_->edDeviation->value(), ui_->edDepth->value(), ui_->chPercents->isChecked(),
               ui_->chAbsValues->isChecked()};
  f.StopMode = static_cast<TStopMode>(ui_->cbStopMode->currentIndex());
  f.StopValue = ui_->edStopValue->value();
  return f;
}

void FilterDialog::accept() {
  // When no check is set, a default-constructed TFilterCheck takes its place and is judged the
  // same way.
  const TFilterCheck check = validate_ ? validate_(Fields()) : TFilterCheck{};
  if (check.Field != TFilterField::None) {
    ShowErrorBox(this, check.Message);
    // Any refused field other than the three named here puts the focus on the stop mode box.
    QWidget* field = check.Field == TFilterField::DrawsLen    ? static_cast<QWidget*>(ui_->edDrawsLen)
                     : check.Field == TFilterField::LevelMode ? static_cast<QWidget*>(ui_->cbLevelMode)
                     : check.Field == TFilterField::LevelText ? static_cast<QWidget*>(ui_->edLevel)
                                                              : static_cast<QWidget*>(ui_->cbStopMode);
    field->setFocus(Qt::OtherFocusReason);
    // Only line edits get their text selected, so typing replaces the refused value at once.
    if (auto* text = qobject_cast<QLineEdit*>(field)) text->selectAll();
    // Leaving without QDialog::accept keeps the dialog open for a correction.
    return;
  }
  QDialog::accept();
}

bool EditFilterDialog(QWidget* parent, TFilterItem& filter, const TStatKindList& kinds, const TStatList& stats,
                      const UiHost::TFilterDialogCheck& validate) {
  FilterDialog dialog(parent, filter, kinds, stats, validate);
  // On cancel, the caller's filter is left untouched.
  if (RunModal(dialog) != QDialog::Accepted) return false;
  filter = dialog.Fields();
  return true;
}

}  // namespace kavrin::gui
