#pragma once
// The chart below the statistics table: the counts of the values ("Фактические данные") and,
// with the full-set comparison and the total line on, the counts expected from all possible
// combinations ("Все возможные комбинации"), over the values as the x axis.
#include <QChartView>

#include "stats/stattable.h"

class QCategoryAxis;

namespace kavrin::gui {

class StatChartView : public QChartView {
  Q_OBJECT
 public:
  explicit StatChartView(QWidget* parent = nullptr);
  // Replaces what the chart shows; an empty chart shows its axes only.
  void Show(const TStatChart& chart);
  int SeriesCount() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The captions of the x axis: the longer series' labels, thinned to those that fit side by side
  // in the plot's width. `always`: also when that thinning is the one shown.
  void LabelValues(bool always);

  TStatChart data_;
  QCategoryAxis* axisX_ = nullptr;
  size_t step_ = 0;  // every step_-th value is named
};

}  // namespace kavrin::gui
