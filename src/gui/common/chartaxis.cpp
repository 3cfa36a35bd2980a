#include "gui/common/chartaxis.h"

#include <QFontMetrics>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace kavrin::gui {
namespace {

// About as many ticks as a low chart pane shows without crowding its labels.
constexpr double MaxTicks = 6;
// The room between two labels side by side.
constexpr int LabelGap = 16;

// The smallest of 1, 2, 5, 10, 20, 50 ... that cuts the span into at most `ticks` steps.
double WholeStep(double span, double ticks) {
  for (double scale = 1;; scale *= 10)
    for (const double step : {1.0, 2.0, 5.0})
      if (span / (step * scale) <= ticks) return step * scale;
}

}  // namespace

bool AllWhole(const QList<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v) && v == std::floor(v); });
}

void FitValueAxis(QValueAxis& axis, double low, double high, bool wholeData) {
  if (high < low) std::swap(low, high);
  if (high == low) {
    const double room = wholeData ? 1 : std::max(1.0, std::abs(low) * 0.1);
    low -= room;
    high += room;
  }
  if (!wholeData && high - low < 2 * MaxTicks) {
    axis.setLabelFormat(QString());
    axis.setTickType(QValueAxis::TicksFixed);
    axis.setRange(low, high);
    axis.applyNiceNumbers();
    return;
  }
  const double step = WholeStep(std::ceil(high) - std::floor(low), MaxTicks);
  const double first = std::floor(low / step) * step, last = std::ceil(high / step) * step;
  axis.setLabelFormat(QStringLiteral("%d"));
  axis.setTickType(QValueAxis::TicksDynamic);
  axis.setTickAnchor(first);
  axis.setTickInterval(step);
  axis.setMinorTickCount(0);
  axis.setRange(first, last);
}

void SpaceWholeTicks(QValueAxis& axis, int length) {
  const double low = std::floor(axis.min()), high = std::ceil(axis.max());
  const QFontMetrics metrics(axis.labelsFont());
  const int label = std::max(metrics.horizontalAdvance(QString::number(low, 'f', 0)),
                             metrics.horizontalAdvance(QString::number(high, 'f', 0)));
  const double step = WholeStep(high - low, std::max(1, length / (label + LabelGap)));
  const double anchor = std::ceil(low / step) * step;
  // Unchanged ticks are left alone: setting them lays the chart out again.
  if (axis.tickType() == QValueAxis::TicksDynamic && axis.tickInterval() == step && axis.tickAnchor() == anchor) return;
  axis.setTickType(QValueAxis::TicksDynamic);
  axis.setTickAnchor(anchor);
  axis.setTickInterval(step);
}

}  // namespace kavrin::gui
