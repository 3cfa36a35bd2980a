#include "gui/views/viewchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

#include "gui/common/chartaxis.h"
#include "gui/common/qttext.h"

namespace kavrin::gui {
namespace {

constexpr int LonePointSize = 8;
// The width the x axis spaces its labels over before the view is laid out.
constexpr int DefaultAxisWidth = 600;

// A point marker of the given size in the outline colour, drawn over the series' own colour.
QImage Marker(int size, TColor fill, TColor outline) {
  QImage image(std::max(size, 1), std::max(size, 1), QImage::Format_ARGB32);
  image.fill(ToQColor(outline));
  if (size > 2) {
    QPainter painter(&image);
    painter.fillRect(1, 1, size - 2, size - 2, ToQColor(fill));
  }
  return image;
}

QAbstractSeries* LineSeries(const TViewSeries& s, bool byLabel) {
  auto* series = new QLineSeries;
  series->setName(ToQ(s.Title));
  QPen pen(ToQColor(s.Color));
  pen.setWidth(s.LineWidth);
  series->setPen(pen);
  // A lone point has no line to show it: it is drawn large enough to be seen.
  const int markerSize = s.Points.size() == 1 ? std::max(s.MarkerSize, LonePointSize) : s.MarkerSize;
  if (markerSize > 0) {
    series->setPointsVisible(true);
    series->setMarkerSize(markerSize);
    series->setLightMarker(Marker(markerSize, s.Color, s.MarkerOutline));
  }
  series->setPointLabelsFormat(QStringLiteral("@yPoint"));
  series->setPointLabelsClipping(false);
  series->setPointLabelsVisible(s.Marks);
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(s.Points.size()));
  for (size_t i = 0; i < s.Points.size(); ++i)
    points << QPointF(byLabel ? static_cast<double>(i) : static_cast<double>(s.Points[i].X),
                      static_cast<double>(s.Points[i].Y));
  series->replace(points);
  return series;
}

QAbstractSeries* BarSeries(const TViewSeries& s) {
  auto* set = new QBarSet(ToQ(s.Title));
  set->setColor(ToQColor(s.Color));
  set->setBorderColor(ToQColor(s.Color));
  for (const TGraphPoint& p : s.Points) set->append(static_cast<double>(p.Y));
  auto* series = new QBarSeries;
  series->append(set);
  series->setLabelsVisible(s.Marks);
  series->setBarWidth(0.7);
  return series;
}

}  // namespace

ViewChart::ViewChart(const QString& name, QWidget* parent) : QChartView(new QChart, parent) {
  setObjectName(name);
  setRenderHint(QPainter::Antialiasing);
  chart()->legend()->setAlignment(Qt::AlignBottom);
  // Long series titles are shortened in the legend; the pointer shows them whole.
  chart()->legend()->setShowToolTips(true);
  chart()->setMargins(QMargins(4, 4, 4, 4));
  connect(chart(), &QChart::plotAreaChanged, this, &ViewChart::SpaceNumbers);
}

void ViewChart::ClearChart() {
  numbers_ = nullptr;  // the plot changes while the old axes go
  chart()->removeAllSeries();
  for (QAbstractAxis* axis : chart()->axes()) {
    chart()->removeAxis(axis);
    delete axis;
  }
}

void ViewChart::Show(const std::vector<const TViewSeries*>& series, bool byLabel, const QString& xTitle,
                     const QString& yTitle) {
  ClearChart();
  QAbstractAxis* axisX = nullptr;
  QValueAxis* places = nullptr;
  if (byLabel) {
    auto* categories = new QBarCategoryAxis;
    if (!series.empty())
      for (const TGraphPoint& p : series.front()->Points) categories->append(ToQ(p.Label));
    axisX = categories;
    // Many categories are the numbers 1..n, which a category axis cannot show side by side:
    // a value axis over the same places marks every fifth of them instead.
    if (categories->count() > 20) {
      categories->setVisible(false);
      places = new QValueAxis;
      places->setLabelFormat(QStringLiteral("%d"));
      places->setRange(0.5, categories->count() + 0.5);
      places->setTickType(QValueAxis::TicksDynamic);
      places->setTickAnchor(5);
      places->setTickInterval(5);
      places->setMinorTickCount(4);
      places->setGridLineVisible(false);
    }
  } else {
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%d"));
    axisX = values;
  }
  auto* axisY = new QValueAxis;
  (places ? places : axisX)->setTitleText(xTitle);
  axisY->setTitleText(yTitle);
  chart()->addAxis(axisX, Qt::AlignBottom);
  if (places) chart()->addAxis(places, Qt::AlignBottom);
  chart()->addAxis(axisY, Qt::AlignLeft);

  double minX = 0, maxX = 1, minY = 0, maxY = 1;
  bool any = false;
  QList<double> values;  // of the first series, which the others (means, levels) go with
  for (const TViewSeries* s : series) {
    QAbstractSeries* added = s->Style == TSeriesStyle::Bars ? BarSeries(*s) : LineSeries(*s, byLabel);
    chart()->addSeries(added);
    added->attachAxis(axisX);
    added->attachAxis(axisY);
    for (const TGraphPoint& p : s->Points) {
      const double x = static_cast<double>(p.X), y = static_cast<double>(p.Y);
      if (!any) minX = maxX = x, minY = maxY = y;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
      if (s == series.front()) values << y;
      any = true;
    }
  }
  if (!byLabel) {
    numbers_ = static_cast<QValueAxis*>(axisX);
    // A single x stands in the middle of the plot.
    const double margin = maxX == minX ? 1 : 0;
    numbers_->setRange(minX - margin, maxX + margin);
    SpaceNumbers();
  }
  // Counts and values start from zero unless they go below it; the top keeps a margin for marks.
  minY = std::min(minY, 0.0);
  FitValueAxis(*axisY, minY, std::max(maxY + (maxY - minY) * 0.08, minY + 1), AllWhole(values));
  chart()->legend()->setVisible(series.size() > 1);
}

void ViewChart::SpaceNumbers() {
  if (numbers_ == nullptr) return;
  const int width = static_cast<int>(chart()->plotArea().width());
  SpaceWholeTicks(*numbers_, isVisible() && width > 0 ? width : DefaultAxisWidth);
}

int ViewChart::SeriesCount() const { return static_cast<int>(chart()->series().size()); }

}  // namespace kavrin::gui
