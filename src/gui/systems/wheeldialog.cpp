#include "gui/systems/wheeldialog.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>

#include "core/format.h"
#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "gui/main/windowhost.h"
#include "ui_wheeldialog.h"
#include "wheels/wheelfiles.h"

namespace kavrin::gui {
namespace {

template <typename Rows, typename Captions>
void FillTable(QTableWidget& table, const Captions& captions, const Rows& rows) {
  table.clear();
  table.setColumnCount(static_cast<int>(std::size(captions)));
  QStringList headers;
  for (const auto& caption : captions) headers << QString::fromUtf8(caption);
  table.setHorizontalHeaderLabels(headers);
  table.setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      auto* item = new QTableWidgetItem(ToQ(rows[r][c]));
      item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
      table.setItem(r, c, item);
    }
  table.resizeColumnsToContents();
}

void SetUpTable(QTableWidget& table) {
  table.setEditTriggers(QAbstractItemView::NoEditTriggers);
  table.setSelectionMode(QAbstractItemView::NoSelection);
  table.verticalHeader()->hide();
  table.horizontalHeader()->setStretchLastSection(true);
}

constexpr std::array<const char*, 5> CoverageHeaders = {"Гарантия", "Покрыто", "Всего", "Процент", "Выполнена"};

}  // namespace

WheelDialog::WheelDialog(QWidget* parent, TWheelSession& session, bool generator)
    : QDialog(parent), ui_(std::make_unique<Ui::WheelDialog>()), session_(session) {
  ui_->setupUi(this);
  setWindowTitle(QString::fromUtf8(generator ? WheelGeneratorCaption : WheelCheckCaption));
  ui_->gbRequest->setVisible(generator);
  SetUpTable(*ui_->tbCoverage);
  SetUpTable(*ui_->tbOdds);
  connect(ui_->btGenerate, &QPushButton::clicked, this, &WheelDialog::Generate);
  connect(ui_->btStop, &QPushButton::clicked, this, [this] { stop_ = true; });
  connect(ui_->btSaveSystem, &QPushButton::clicked, this, [this] { session_.SaveAsSystem(); });
  connect(ui_->btSaveList, &QPushButton::clicked, this, [this] { session_.SaveList(); });
  connect(ui_->btPublish, &QPushButton::clicked, this, [this] { session_.Publish(); });
  connect(ui_->btClose, &QPushButton::clicked, this, &WheelDialog::reject);
  // T can be no more than P.
  connect(ui_->edT, &QSpinBox::valueChanged, this, [this](int t) {
    if (ui_->edP->value() < t) ui_->edP->setValue(t);
  });
  connect(ui_->edP, &QSpinBox::valueChanged, this, [this](int p) {
    if (ui_->edT->value() > p) ui_->edT->setValue(p);
  });
  ShowResult();
  resize(900, 560);
}

WheelDialog::~WheelDialog() = default;

void WheelDialog::reject() {
  // Closing during a search stops it first; the dialog closes when the search has ended.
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
  running_ = true;
  stop_ = false;
  ui_->gbRequest->setEnabled(true);
  for (QWidget* input : {static_cast<QWidget*>(ui_->edNumbers), static_cast<QWidget*>(ui_->edT),
                         static_cast<QWidget*>(ui_->edP), static_cast<QWidget*>(ui_->edSeconds),
                         static_cast<QWidget*>(ui_->btGenerate), static_cast<QWidget*>(ui_->btSaveSystem),
                         static_cast<QWidget*>(ui_->btSaveList), static_cast<QWidget*>(ui_->btPublish)})
    input->setEnabled(false);
  ui_->btStop->setEnabled(true);
  ui_->lbProgress->setText(QStringLiteral("Поиск..."));
  session_.Generate(request, [this](const TWheelProgress& progress) {
    ui_->lbProgress->setText(
        progress.Size > 0
            ? ToQ(Format("Лучшая система: %d комбинаций, нижняя граница: %d, прошло %.0f с",
                         {static_cast<long long>(progress.Size), static_cast<long long>(progress.Bound), progress.Seconds}))
            : ToQ(Format("Начальная система... нижняя граница: %d", {static_cast<long long>(progress.Bound)})));
    QCoreApplication::processEvents();
    return !stop_;
  });
  running_ = false;
  ui_->btStop->setEnabled(false);
  for (QWidget* input : {static_cast<QWidget*>(ui_->edNumbers), static_cast<QWidget*>(ui_->edT),
                         static_cast<QWidget*>(ui_->edP), static_cast<QWidget*>(ui_->edSeconds),
                         static_cast<QWidget*>(ui_->btGenerate)})
    input->setEnabled(true);
  ui_->lbProgress->setText(stop_ ? QStringLiteral("Поиск остановлен") : QStringLiteral("Поиск завершён"));
  ShowResult();
  if (closeWhenStopped_) QDialog::reject();
}

void WheelDialog::ShowResult() {
  const bool has = session_.HasWheel();
  for (QWidget* output : {static_cast<QWidget*>(ui_->btSaveSystem), static_cast<QWidget*>(ui_->btSaveList),
                          static_cast<QWidget*>(ui_->btPublish)})
    output->setEnabled(has);
  ui_->btSaveSystem->setText(
      ToQ(has ? Format("Сохранить как систему для %d чисел", {session_.Wheel().Numbers}) : "Сохранить как систему для N чисел"));
  ui_->lbSummary->setText(has ? ToQ(session_.Title() + ". " + session_.Summary()) : QString());
  FillTable(*ui_->tbCoverage, CoverageHeaders, has ? session_.CoverageTable() : std::vector<std::array<std::string, 5>>{});
  FillTable(*ui_->tbOdds, OddsCaptions, has ? session_.OddsTable() : std::vector<std::array<std::string, 3>>{});
}

void ShowWheelDialog(QWidget* parent, TWheelSession& session, bool generator) {
  WheelDialog dialog(parent, session, generator);
  RunModal(dialog);
}

void WindowHost::ShowWheel(TWheelSession& session, bool generator) { ShowWheelDialog(&window_, session, generator); }

}  // namespace kavrin::gui
