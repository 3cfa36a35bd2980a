#pragma once
// A chart of the draw views over the core's series (TViewSeries): lines with their colours,
// widths, markers and value marks, or bars; both axes titled.
#include <QChartView>
#include <QString>
#include <vector>

class QValueAxis;

#include "views/viewtypes.h"

namespace kavrin::gui {

class ViewChart : public QChartView {
  Q_OBJECT
 public:
  ViewChart(const QString& name, QWidget* parent);
  // Replaces the chart's series. `byLabel`: the x axis shows the first series' point labels as
  // categories (bars need them); otherwise x is a whole-number value axis.
  void Show(const std::vector<const TViewSeries*>& series, bool byLabel, const QString& xTitle,
            const QString& yTitle);
  int SeriesCount() const;

 private:
  void ClearChart();
  // The x axis of whole numbers labels as many ticks as the plot's width has room for.
  void SpaceNumbers();

  QValueAxis* numbers_ = nullptr;  // the x axis when it is a value axis
};

}  // namespace kavrin::gui
