/*
 * Shows a details view in a dialog: a read-only two-column table of properties on the left, and on
 * the right a grid of numbers whose column count the user sets. Each change of that count makes
 * BuildMatrix ask DetailsMatrix again and rebuild the whole grid.
 */
#include "gui/common/detailsdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/common/griddelegate.h"
#include "gui/common/qttext.h"

namespace kavrin::gui {

DetailsDialog::DetailsDialog(QWidget* parent, const TDetailsView& view)
    : QDialog(parent), view_(view), cols_(new QSpinBox(this)), matrix_(new QTableWidget(this)) {
  setObjectName(QStringLiteral("detailsDialog"));
  setWindowTitle(ToQ(DetailsCaption));
  auto* properties = new QTableWidget(static_cast<int>(view.Properties.size()), 2, this);
  properties->setObjectName(QStringLiteral("lvProperties"));
  properties->setHorizontalHeaderLabels({QStringLiteral("Свойство"), QStringLiteral("Значение")});
  properties->verticalHeader()->hide();
  properties->setEditTriggers(QAbstractItemView::NoEditTriggers);
  properties->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int row = 0; row < static_cast<int>(view.Properties.size()); ++row) {
    properties->setItem(row, 0, new QTableWidgetItem(ToQ(view.Properties[row].Caption)));
    properties->setItem(row, 1, new QTableWidgetItem(ShownQ(view.Properties[row].Value)));
  }
  // The values are short and always in view; the captions take the rest of the width and, where
  // a caption is longer, show it whole in a tip.
  properties->setWordWrap(false);
  properties->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  properties->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  properties->verticalHeader()->setDefaultSectionSize(properties->fontMetrics().height() + 6);
  UseGridDelegate(*properties);

  cols_->setObjectName(QStringLiteral("edCols"));
  // The count ranges from 1 to NumberMax, so DetailsMatrix never gets zero columns; a stored
  // MatrixCols outside that range is clamped by the spin box.
  cols_->setRange(1, NumberMax);
  cols_->setValue(view.MatrixCols);
  matrix_->setObjectName(QStringLiteral("sgMatrix"));
  matrix_->horizontalHeader()->hide();
  matrix_->verticalHeader()->hide();
  matrix_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  matrix_->setSelectionMode(QAbstractItemView::NoSelection);
  // setValue above ran before this connection, so the first build comes only from the explicit
  // BuildMatrix call below.
  connect(cols_, &QSpinBox::valueChanged, this, &DetailsDialog::BuildMatrix);

  auto* colsRow = new QFormLayout;
  colsRow->addRow(QStringLiteral("Количество столбцов:"), cols_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* right = new QVBoxLayout;
  right->addLayout(colsRow);
  right->addWidget(matrix_, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(properties, 3);
  body->addLayout(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons);
  BuildMatrix(cols_->value());
  resize(760, 460);
}

void DetailsDialog::BuildMatrix(int cols) {
  // Rebuilds from scratch: clear drops all items, the row count follows the rows returned and the
  // column count follows the first row's length, zero when there are no rows.
  const auto rows = DetailsMatrix(view_, cols);
  matrix_->clear();
  matrix_->setRowCount(static_cast<int>(rows.size()));
  matrix_->setColumnCount(rows.empty() ? 0 : static_cast<int>(rows.front().size()));
  // Square cells a font height plus eight pixels on a side; a 16-pixel font gives 24-pixel rows
  // and columns.
  const int side = fontMetrics().height() + 8;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    matrix_->setRowHeight(r, side);
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      const TDetailsCell& cell = rows[r][c];
      // A cell that is not shown stays blank, but one with a positive number is still coloured;
      // shown numbers are bold.
      auto* item = new QTableWidgetItem(cell.Shown ? QString::number(cell.Number) : QString());
      item->setTextAlignment(Qt::AlignCenter);
      if (cell.Number > 0) item->setBackground(ToQColor(cell.Color));
      if (cell.Shown) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      matrix_->setItem(r, c, item);
    }
  }
  for (int c = 0; c < matrix_->columnCount(); ++c) matrix_->setColumnWidth(c, side);
}

}  // namespace kavrin::gui
