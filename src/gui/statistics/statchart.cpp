#include "gui/statistics/statchart.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QSet>
#include <QValueAxis>
#include <algorithm>

#include "gui/common/chartaxis.h"
#include "gui/common/qttext.h"

namespace kavrin::gui {
namespace {

// The width the x axis gives its captions before the view is laid out.
constexpr int DefaultAxisWidth = 600;
// A lone value is drawn as a point large enough to be seen; the line's markers are tiny.
constexpr int LonePointSize = 8;

QLineSeries* NewSeries(const QString& name, QColor color, const std::vector<TChartPoint>& points) {
  auto* series = new QLineSeries;
  series->setName(name);
  QPen pen(color);
  pen.setWidth(2);
  series->setPen(pen);
  for (const TChartPoint& p : points) series->append(static_cast<double>(p.X), static_cast<double>(p.Y));
  if (points.size() == 1) {
    series->setPointsVisible(true);
    series->setMarkerSize(LonePointSize);
  }
  return series;
}

const std::vector<TChartPoint>& Labelled(const TStatChart& data) {
  return data.Total.size() > data.Actual.size() ? data.Total : data.Actual;
}

}  // namespace

StatChartView::StatChartView(QWidget* parent) : QChartView(new QChart, parent) {
  setRenderHint(QPainter::Antialiasing);
  // The pane is low and wide: the legend goes to the side, the plot takes the height; a narrow
  // pane puts the legend below instead.
  chart()->legend()->setAlignment(Qt::AlignRight);
  chart()->legend()->setShowToolTips(true);
  chart()->setMargins(QMargins(2, 2, 2, 2));
  chart()->layout()->setContentsMargins(0, 0, 0, 0);
  chart()->setBackgroundRoundness(0);
  // A narrower plot names fewer values, a wider one more.
  connect(chart(), &QChart::plotAreaChanged, this, [this] { LabelValues(false); });
  Show({});
}

int StatChartView::SeriesCount() const { return static_cast<int>(chart()->series().size()); }

void StatChartView::Show(const TStatChart& data) {
  data_ = data;
  QChart* c = chart();
  axisX_ = nullptr;  // the plot changes while the old axes go
  c->removeAllSeries();
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }

  axisX_ = new QCategoryAxis;
  axisX_->setTitleText(QStringLiteral("Значение"));
  axisX_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  auto* axisY = new QValueAxis;
  axisY->setTitleText(QStringLiteral("Количество"));
  c->addAxis(axisX_, Qt::AlignBottom);
  c->addAxis(axisY, Qt::AlignLeft);

  QList<QLineSeries*> series;
  if (!data.Actual.empty()) {
    QLineSeries* actual = NewSeries(QStringLiteral("Фактические данные"), QColor(0, 128, 0), data.Actual);
    // Markers in magenta on the green line.
    actual->setPointsVisible(true);
    if (data.Actual.size() > 1) actual->setMarkerSize(2);
    QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> markers;
    for (int i = 0; i < actual->count(); ++i) markers[i][QXYSeries::PointConfiguration::Color] = QColor(255, 0, 255);
    actual->setPointsConfiguration(markers);
    series << actual;
  }
  if (!data.Total.empty())
    series << NewSeries(QStringLiteral("Все возможные комбинации"), QColor(255, 0, 0), data.Total);
  for (QLineSeries* s : series) {
    c->addSeries(s);
    s->attachAxis(axisX_);
    s->attachAxis(axisY);
  }

  double top = 0;
  for (const auto* points : {&data.Actual, &data.Total})
    for (const TChartPoint& p : *points) top = std::max(top, static_cast<double>(p.Y));
  // Counts, and the expected counts beside them, are read against whole numbers.
  FitValueAxis(*axisY, 0, std::max(top * 1.05, 1.0), true);
  LabelValues(true);
}

void StatChartView::resizeEvent(QResizeEvent* event) {
  // Beside a plot narrower than this the legend would take a third of the width.
  constexpr int SideLegendWidth = 800;
  const Qt::Alignment side = width() < SideLegendWidth ? Qt::AlignBottom : Qt::AlignRight;
  if (chart()->legend()->alignment() != side) chart()->legend()->setAlignment(side);
  QChartView::resizeEvent(event);
}

void StatChartView::LabelValues(bool always) {
  if (axisX_ == nullptr) return;
  const std::vector<TChartPoint>& labelled = Labelled(data_);
  if (labelled.empty()) {
    axisX_->setRange(0, 1);
    return;
  }
  // As many captions as fit side by side, the longest one setting the room of each.
  int widest = 0;
  for (const TChartPoint& p : labelled) widest = std::max(widest, fontMetrics().horizontalAdvance(ToQ(p.Label)));
  const bool laidOut = isVisible() && chart()->plotArea().width() > 0;
  const int axisWidth = laidOut ? static_cast<int>(chart()->plotArea().width()) : DefaultAxisWidth;
  const size_t fit = static_cast<size_t>(std::max(2, std::max(axisWidth, 100) / (widest + 16)));
  const size_t step = std::max<size_t>(1, (labelled.size() + fit - 1) / fit);
  if (!always && step == step_) return;
  step_ = step;

  for (const QString& label : axisX_->categoriesLabels()) axisX_->remove(label);
  const double first = static_cast<double>(labelled.front().X), last = static_cast<double>(labelled.back().X);
  // A lone value stands in the middle of the plot.
  const double margin = labelled.size() == 1 ? 1 : 0;
  axisX_->setStartValue(first - margin);
  axisX_->setRange(first - margin, last + margin);
  QSet<QString> used;
  for (size_t i = 0; i < labelled.size(); i += step) {
    const QString label = ToQ(labelled[i].Label);
    if (used.contains(label)) continue;  // the axis takes each caption once
    used.insert(label);
    axisX_->append(label, static_cast<double>(labelled[i].X));
  }
}

}  // namespace kavrin::gui
