#include "gui/systems/wheeldialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <array>
#include <string>
#include <vector>

#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "ui_wheeldialog.h"
#include "wheels/wheelfiles.h"

namespace kavrin::gui {
namespace {

void SetUpTable(QTableWidget& table) {
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setSelectionMode(QAbstractItemView::NoSelection);
  table.setFocusPolicy(Qt::NoFocus);
  table.setWordWrap(false);
  table.verticalHeader()->hide();
  table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 6);
}

// The columns fit their cells and the table is at least as large as all of them, so that every
// row and column shows without scrolling; a wider table gives the rest to the last column.
void FitTable(QTableWidget& table) {
  QHeaderView& header = *table.horizontalHeader();
  header.setStretchLastSection(false);
  table.resizeColumnsToContents();
  const int frame = 2 * table.frameWidth();
  table.setMinimumSize(header.length() + frame, header.sizeHint().height() + table.verticalHeader()->length() + frame);
  header.setStretchLastSection(true);
}

template <size_t Columns>
void FillTable(QTableWidget& table, const std::array<const char*, Columns>& captions,
               const std::vector<std::array<std::string, Columns>>& rows) {
  table.setColumnCount(static_cast<int>(Columns));
  QStringList headers;
  for (const char* caption : captions) headers << QString::fromUtf8(caption);
  table.setHorizontalHeaderLabels(headers);
  table.setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int column = 0; column < static_cast<int>(Columns); ++column) {
      auto* item = new QTableWidgetItem(ToQ(rows[row][column]));
      // Numbers line up on the right, the row's caption reads from the left.
      item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
      table.setItem(row, column, item);
    }
  FitTable(table);
}

}  // namespace

WheelDialog::WheelDialog(QWidget* parent, TWheelSession& session, bool generator, std::function<void()> processEvents)
    : QDialog(parent),
      ui_(std::make_unique<Ui::WheelDialog>()),
      session_(session),
      processEvents_(std::move(processEvents)) {
  ui_->setupUi(this);
  setWindowTitle(QString::fromUtf8(generator ? WheelGeneratorCaption : WheelCheckCaption));
  // The check window shows a system that is already somewhere; it only keeps the list apart.
  ui_->gbRequest->setVisible(generator);
  ui_->btSaveSystem->setVisible(generator);
  ui_->btPublish->setVisible(generator);
  SetUpTable(*ui_->tbCoverage);
  SetUpTable(*ui_->tbOdds);
  // The summary keeps its two lines before there is a system, so that nothing moves.
  ui_->lbSummary->setMinimumHeight(2 * ui_->lbSummary->fontMetrics().lineSpacing());
  connect(ui_->btGenerate, &QPushButton::clicked, this, &WheelDialog::Generate);
  connect(ui_->btStop, &QPushButton::clicked, this, [this] { stop_ = true; });
  connect(ui_->btSaveSystem, &QPushButton::clicked, this, [this] { session_.SaveAsSystem(); });
  connect(ui_->btSaveList, &QPushButton::clicked, this, [this] { session_.SaveList(); });
  connect(ui_->btPublish, &QPushButton::clicked, this, [this] { session_.Publish(); });
  connect(ui_->btClose, &QPushButton::clicked, this, &WheelDialog::reject);
  // T can be no more than P: each field moves the other.
  connect(ui_->edT, &QSpinBox::valueChanged, this, [this](int t) {
    if (ui_->edP->value() < t) ui_->edP->setValue(t);
  });
  connect(ui_->edP, &QSpinBox::valueChanged, this, [this](int p) {
    if (ui_->edT->value() > p) ui_->edT->setValue(p);
  });
  SetRunning(false);
  ShowResult();
  adjustSize();
}

WheelDialog::~WheelDialog() = default;

void WheelDialog::reject() {
  if (running_) {
    stop_ = closeWhenStopped_ = true;
    return;
  }
  QDialog::reject();
}

void WheelDialog::Generate() {
  TWheelRequest request;
  request.Numbers = ui_->edNumbers->value();
  request.Kind = {ui_->edT->value(), ui_->edP->value()};
  request.Seconds = ui_->edSeconds->value();
  stop_ = false;
  SetRunning(true);
  const bool made = session_.Generate(request, [this](const TWheelProgress& progress) {
    ui_->lbProgress->setText(ToQ(WheelProgressText(progress)));
    if (processEvents_) processEvents_();
    return !stop_;
  });
  SetRunning(false);
  ui_->lbProgress->setText(made ? QString::fromUtf8(stop_ ? WheelSearchStopped : WheelSearchDone) : QString());
  ShowResult();
  if (closeWhenStopped_) QDialog::reject();
}

void WheelDialog::SetRunning(bool running) {
  running_ = running;
  for (QWidget* input :
       std::initializer_list<QWidget*>{ui_->edNumbers, ui_->edT, ui_->edP, ui_->edSeconds, ui_->btGenerate})
    input->setEnabled(!running);
  ui_->btStop->setEnabled(running);
  for (QPushButton* output : {ui_->btSaveSystem, ui_->btSaveList, ui_->btPublish})
    output->setEnabled(!running && session_.HasWheel());
}

void WheelDialog::ShowResult() {
  ui_->btSaveSystem->setText(ToQ(session_.SaveAsSystemCaption()));
  ui_->lbSummary->setText(session_.HasWheel() ? ToQ(session_.Title() + "\r" + session_.Summary()) : QString());
  FillTable(*ui_->tbCoverage, WheelCoverageCaptions, session_.CoverageTable());
  FillTable(*ui_->tbOdds, OddsCaptions, session_.OddsTable());
}

void ShowWheelDialog(QWidget* parent, TWheelSession& session, bool generator, std::function<void()> processEvents) {
  WheelDialog dialog(parent, session, generator, std::move(processEvents));
  RunModal(dialog);
}

}  // namespace kavrin::gui
