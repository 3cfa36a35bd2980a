#pragma once
// The preview of a CSV import: the file read under the detected layout, which the user may
// change (separator, header row, what each column holds, date form, row order). Every change
// reads the file again through the core; OK is disabled while the core names a problem.
#include <QDialog>
#include <memory>

#include "core/csvpreview.h"

class QComboBox;

namespace Ui {
class CsvImportDialog;
}

namespace kavrin::gui {

class CsvImportDialog : public QDialog {
  Q_OBJECT
 public:
  CsvImportDialog(QWidget* parent, const TCsvImportDialogFields& fields);
  ~CsvImportDialog() override;
  const TCsvLayout& Layout() const { return layout_; }
  void accept() override;

 private:
  void TakeChoices();
  void TakeColumn(int column, int role);
  void Refresh();
  void FillColumns(const TCsvPreview& preview);

  std::unique_ptr<Ui::CsvImportDialog> ui_;
  TCsvImportDialogFields fields_;
  TCsvLayout layout_;
  bool problem_ = false;
};

// Runs the dialog; true with `fields.Layout` replaced by the layout OK accepted.
bool EditCsvImportDialog(QWidget* parent, TCsvImportDialogFields& fields);

}  // namespace kavrin::gui
