#pragma once
// The filter dialog "Фильтр": the statistic method, windows, sort and walk, the selection
// criterion and its values, the weights of "Вес" and the stop rule. OK takes only what the
// core's check accepts; a refusal shows its message and puts the focus on the refused field.
#include <QDialog>
#include <memory>

#include "app/uihost.h"
#include "stats/statlist.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class FilterDialog;
}

namespace kavrin::gui {

class FilterDialog : public QDialog {
  Q_OBJECT
 public:
  // `kinds` is the statistics tab's kind list, `stats` the registry its entries refer to.
  FilterDialog(QWidget* parent, const TFilterItem& filter, const TStatKindList& kinds, const TStatList& stats,
               UiHost::TFilterDialogCheck validate);
  ~FilterDialog() override;
  TFilterItem Fields() const;
  void accept() override;

  QComboBox* Kind() const;
  QLineEdit* DrawsField() const;
  QComboBox* Criterion() const;
  QLineEdit* ValuesField() const;
  QCheckBox* MultiSelect() const;
  QComboBox* StopMode() const;

 private:
  void UpdateEnabling();

  TFilterItem filter_;
  const TStatList& stats_;
  UiHost::TFilterDialogCheck validate_;
  std::unique_ptr<Ui::FilterDialog> ui_;
};

bool EditFilterDialog(QWidget* parent, TFilterItem& filter, const TStatKindList& kinds, const TStatList& stats,
                      const UiHost::TFilterDialogCheck& validate);

}  // namespace kavrin::gui
