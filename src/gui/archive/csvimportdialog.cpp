#include "gui/archive/csvimportdialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "ui_csvimportdialog.h"

namespace kavrin::gui {
namespace {

void FillChoices(QComboBox* box, const std::vector<std::string>& captions) {
  for (const std::string& caption : captions) box->addItem(ToQ(caption));
}

QTableWidgetItem* Cell(const std::string& text) { return new QTableWidgetItem(ToQ(text)); }

}  // namespace

CsvImportDialog::CsvImportDialog(QWidget* parent, const TCsvImportDialogFields& fields)
    : QDialog(parent), ui_(std::make_unique<Ui::CsvImportDialog>()), fields_(fields), layout_(fields.Layout) {
  ui_->setupUi(this);
  ui_->lbFile->setText(QStringLiteral("Файл: ") + ToQ(fields.Path));
  FillChoices(ui_->cbSeparator, CsvSeparatorCaptions());
  FillChoices(ui_->cbDateFormat, CsvDateFormatCaptions());
  FillChoices(ui_->cbOrder, CsvOrderCaptions());
  const auto separator = std::find(CsvSeparators.begin(), CsvSeparators.end(), layout_.Separator);
  ui_->cbSeparator->setCurrentIndex(
      separator == CsvSeparators.end() ? 0 : static_cast<int>(separator - CsvSeparators.begin()));
  ui_->chHeader->setChecked(layout_.Header);
  ui_->cbDateFormat->setCurrentIndex(static_cast<int>(layout_.DateFormat));
  ui_->cbOrder->setCurrentIndex(layout_.NewestFirst ? 1 : 0);

  const auto& captions = CsvPreviewCaptions();
  ui_->tbPreview->setColumnCount(CsvPreviewCellCount);
  QStringList header;
  for (const char* caption : captions) header << ToQ(caption);
  ui_->tbPreview->setHorizontalHeaderLabels(header);
  ui_->tbPreview->verticalHeader()->hide();
  ui_->tbColumns->verticalHeader()->hide();

  connect(ui_->cbSeparator, &QComboBox::currentIndexChanged, this, &CsvImportDialog::TakeChoices);
  connect(ui_->chHeader, &QCheckBox::toggled, this, &CsvImportDialog::TakeChoices);
  connect(ui_->cbDateFormat, &QComboBox::currentIndexChanged, this, &CsvImportDialog::TakeChoices);
  connect(ui_->cbOrder, &QComboBox::currentIndexChanged, this, &CsvImportDialog::TakeChoices);
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &CsvImportDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &CsvImportDialog::reject);
  resize(800, 720);
  Refresh();
}

CsvImportDialog::~CsvImportDialog() = default;

void CsvImportDialog::TakeChoices() {
  layout_.Separator = CsvSeparators.at(static_cast<size_t>(std::max(ui_->cbSeparator->currentIndex(), 0)));
  layout_.Header = ui_->chHeader->isChecked();
  layout_.DateFormat = static_cast<TCsvDateFormat>(std::max(ui_->cbDateFormat->currentIndex(), 0));
  layout_.NewestFirst = ui_->cbOrder->currentIndex() == 1;
  Refresh();
}

void CsvImportDialog::TakeColumn(int column, int role) {
  if (role < 0) return;
  if (static_cast<int>(layout_.Columns.size()) <= column) layout_.Columns.resize(column + 1, TCsvColumn::Skip);
  layout_.Columns[column] = static_cast<TCsvColumn>(role);
  Refresh();
}

void CsvImportDialog::FillColumns(const TCsvPreview& preview) {
  QTableWidget* table = ui_->tbColumns;
  // The choosers are made again only when the number of columns changes, never while one of
  // them reports its own change.
  if (table->columnCount() != preview.ColumnCount) {
    table->clear();
    table->setColumnCount(preview.ColumnCount);
    table->setRowCount(1 + CsvPreviewFieldLines);
    QStringList header;
    for (int column = 0; column < preview.ColumnCount; ++column) {
      header << QString::number(column + 1);
      auto* box = new QComboBox(table);
      box->setObjectName(QStringLiteral("cbColumn%1").arg(column + 1));
      FillChoices(box, CsvColumnCaptions());
      table->setCellWidget(0, column, box);
      connect(box, &QComboBox::currentIndexChanged, this, [this, column](int role) { TakeColumn(column, role); });
    }
    table->setHorizontalHeaderLabels(header);
  }
  for (int column = 0; column < preview.ColumnCount; ++column) {
    auto* box = static_cast<QComboBox*>(table->cellWidget(0, column));
    const QSignalBlocker quiet(box);
    const TCsvColumn role =
        column < static_cast<int>(layout_.Columns.size()) ? layout_.Columns[column] : TCsvColumn::Skip;
    box->setCurrentIndex(static_cast<int>(role));
    for (int line = 0; line < CsvPreviewFieldLines; ++line) {
      const bool has =
          line < static_cast<int>(preview.Fields.size()) && column < static_cast<int>(preview.Fields[line].size());
      table->setItem(1 + line, column, Cell(has ? preview.Fields[line][column] : std::string()));
    }
  }
  table->resizeColumnsToContents();
}

void CsvImportDialog::Refresh() {
  const TCsvPreview preview = fields_.Preview(layout_);
  FillColumns(preview);
  QTableWidget* rows = ui_->tbPreview;
  rows->setRowCount(static_cast<int>(preview.Rows.size()));
  for (int row = 0; row < rows->rowCount(); ++row)
    for (int cell = 0; cell < CsvPreviewCellCount; ++cell) rows->setItem(row, cell, Cell(preview.Rows[row][cell]));
  rows->resizeColumnsToContents();
  ui_->lsRejected->clear();
  for (const std::string& line : preview.Rejected) ui_->lsRejected->addItem(ToQ(line));
  ui_->lbSummary->setText(ToQ(preview.Summary));
  ui_->lbProblem->setText(ToQ(preview.Problem));
  ui_->lbProblem->setVisible(!preview.Problem.empty());
  problem_ = !preview.Problem.empty();
  ui_->buttons->button(QDialogButtonBox::Ok)->setEnabled(!problem_);
}

void CsvImportDialog::accept() {
  if (problem_) return;
  QDialog::accept();
}

bool EditCsvImportDialog(QWidget* parent, TCsvImportDialogFields& fields) {
  CsvImportDialog dialog(parent, fields);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  fields.Layout = dialog.Layout();
  return true;
}

}  // namespace kavrin::gui
