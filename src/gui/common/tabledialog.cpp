#include "gui/common/tabledialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/griddelegate.h"
#include "gui/common/qttext.h"

namespace kavrin::gui {

TableDialog::TableDialog(QWidget* parent, const TExportTable& table, const std::string& text, TActions actions)
    : QDialog(parent), table_(new QTableWidget(this)), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("tableDialog"));
  setWindowTitle(ToQ(table.Title));
  table_->setObjectName(QStringLiteral("lvResults"));
  table_->setColumnCount(static_cast<int>(table.Header.size()));
  table_->setRowCount(static_cast<int>(table.Rows.size()));
  QStringList header;
  for (const std::string& caption : table.Header) header << ToQ(caption);
  table_->setHorizontalHeaderLabels(header);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setWordWrap(false);
  UseGridDelegate(*table_);
  for (int row = 0; row < static_cast<int>(table.Rows.size()); ++row)
    for (int column = 0; column < static_cast<int>(table.Rows[row].size()); ++column) {
      auto* item = new QTableWidgetItem(ShownQ(table.Rows[row][column]));
      // Numbers line up on the right, the comment reads from the left.
      item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(row, column, item);
    }
  table_->resizeColumnsToContents();
  table_->setColumnWidth(0, std::clamp(table_->columnWidth(0), 160, 280));
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

  auto* explanation = new QLabel(ToQ(text), this);
  explanation->setObjectName(QStringLiteral("lbVerdict"));
  explanation->setWordWrap(true);
  explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  if (actions_.Graph) {
    graph_ = buttons->addButton(QStringLiteral("График"), QDialogButtonBox::ActionRole);
    graph_->setObjectName(QStringLiteral("btGraph"));
    graph_->setToolTip(QStringLiteral("Распределение при случайной игре для выделенной строки"));
    graph_->setEnabled(false);
    connect(graph_, &QPushButton::clicked, this, &TableDialog::ShowGraph);
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { graph_->setEnabled(!table_->selectedItems().isEmpty()); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { ShowGraph(); });
  }
  QPushButton* exportButton =
      buttons->addButton(QStringLiteral("Экспорт в Microsoft Excel"), QDialogButtonBox::ActionRole);
  exportButton->setObjectName(QStringLiteral("btExport"));
  exportButton->setEnabled(!table.Rows.empty());
  connect(exportButton, &QPushButton::clicked, this, [this] { actions_.Export(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  layout->addWidget(explanation);
  layout->addWidget(buttons);
  int width = 40;
  for (int column = 0; column < table_->columnCount(); ++column) width += table_->columnWidth(column);
  resize(std::clamp(width, 600, 1300), 440);
}

void TableDialog::ShowGraph() {
  const QList<QTableWidgetItem*> selected = table_->selectedItems();
  if (selected.isEmpty() || !actions_.Graph) return;
  actions_.Graph(selected.front()->row());
}

}  // namespace kavrin::gui
