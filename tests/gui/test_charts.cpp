// The charts of the window as they are drawn: the labels of their value axes and where a lone
// point lands. Counts are whole numbers, so their axis must never label two ticks alike, and a
// statistic or graph of one value must still show that value inside the plot.
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QSet>
#include <QTest>
#include <QValueAxis>
#include <algorithm>

#include "gui/common/graphwindow.h"
#include "gui/statistics/statchart.h"
#include "gui/views/viewchart.h"

using namespace kavrin;
using namespace kavrin::gui;

namespace {

// The charts over the same data: the statistics chart, a draw view's chart and the graph window.
struct Charts {
  StatChartView stat;
  ViewChart view{QStringLiteral("chartTest"), nullptr};
  GraphWindow graph{nullptr};
  QChartView* graphView() const { return graph.findChild<QChartView*>(); }
};

void Fill(Charts& charts, const QList<double>& counts) {
  TStatChart stat;
  TViewSeries series;
  series.Title = "Количество";
  series.MarkerSize = 2;
  for (int i = 0; i < counts.size(); ++i) {
    stat.Actual.push_back({static_cast<long double>(i), counts[i], std::to_string(i)});
    series.Points.push_back({static_cast<long double>(i + 1), counts[i], std::to_string(i + 1)});
    charts.graph.AddGraphPoint(i + 1, QStringLiteral("Совпадения"), counts[i], true, true, AutoColor);
  }
  charts.stat.Show(stat);
  charts.view.Show({&series}, false, QStringLiteral("Тираж"), QStringLiteral("Количество"));
}

// Shows the widget, a chart at about the size of the statistics pane, and lets the chart lay
// itself out.
bool Lay(QWidget& widget) {
  if (qobject_cast<QChartView*>(&widget)) widget.resize(520, 260);
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) return false;
  QTest::qWait(50);
  return true;
}

// The labels drawn left of the plot, bottom first, without the axis title.
QStringList LeftLabels(QChartView& view) {
  const QRectF plot = view.chart()->plotArea();
  const QString title = view.chart()->axes(Qt::Vertical).constFirst()->titleText();
  QList<std::pair<double, QString>> found;
  for (QGraphicsItem* item : view.scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty() || text->toPlainText() == title)
      continue;
    const QRectF box = text->sceneBoundingRect();
    if (box.right() <= plot.left() + 1 && box.center().y() >= plot.top() - 2 && box.center().y() <= plot.bottom() + 2)
      found.append({-box.center().y(), text->toPlainText()});
  }
  std::sort(found.begin(), found.end());
  QStringList labels;
  for (const auto& [y, label] : found) labels << label;
  return labels;
}

// Every point of every line series maps strictly inside the plot.
bool PointsInsidePlot(QChartView& view) {
  QChart* chart = view.chart();
  const QRectF plot = chart->plotArea();
  bool any = false;
  for (QAbstractSeries* s : chart->series()) {
    auto* line = qobject_cast<QLineSeries*>(s);
    if (line == nullptr) continue;
    for (const QPointF& p : line->points()) {
      const QPointF at = chart->mapToPosition(p, line);
      if (at.x() <= plot.left() + 1 || at.x() >= plot.right() - 1 || at.y() < plot.top() || at.y() > plot.bottom())
        return false;
      any = true;
    }
  }
  return any;
}

}  // namespace

class ChartsTest : public QObject {
  Q_OBJECT
 private slots:
  void wholeCountsGetWholeDistinctTicks_data();
  void wholeCountsGetWholeDistinctTicks();
  void aSingleValueIsOnePointInsideThePlot();
};

void ChartsTest::wholeCountsGetWholeDistinctTicks_data() {
  QTest::addColumn<QList<double>>("counts");
  QTest::newRow("0 to 2") << QList<double>{1, 0, 2, 1, 1};
  QTest::newRow("all 1") << QList<double>{1, 1, 1};
  QTest::newRow("0 to 37") << QList<double>{12, 37, 0, 25, 3, 19};
}

void ChartsTest::wholeCountsGetWholeDistinctTicks() {
  QFETCH(QList<double>, counts);
  Charts charts;
  Fill(charts, counts);
  const double top = *std::max_element(counts.begin(), counts.end());
  for (QWidget* widget : {static_cast<QWidget*>(&charts.stat), static_cast<QWidget*>(&charts.view),
                          static_cast<QWidget*>(&charts.graph)}) {
    QVERIFY(Lay(*widget));
    QChartView& view = widget == &charts.graph ? *charts.graphView() : *static_cast<QChartView*>(widget);
    const QStringList labels = LeftLabels(view);
    QVERIFY2(labels.size() >= 2, qPrintable(labels.join(QLatin1Char(' '))));
    QVERIFY2(QSet<QString>(labels.begin(), labels.end()).size() == labels.size(),
             qPrintable(labels.join(QLatin1Char(' '))));
    for (const QString& label : labels) {
      bool whole = false;
      label.toInt(&whole);
      QVERIFY2(whole, qPrintable(labels.join(QLatin1Char(' '))));
    }
    // The largest count is within the axis.
    QVERIFY2(labels.back().toInt() >= top, qPrintable(labels.join(QLatin1Char(' '))));
    widget->hide();
  }
}

void ChartsTest::aSingleValueIsOnePointInsideThePlot() {
  Charts charts;
  Fill(charts, {3});
  for (QWidget* widget : {static_cast<QWidget*>(&charts.stat), static_cast<QWidget*>(&charts.view),
                          static_cast<QWidget*>(&charts.graph)}) {
    QVERIFY(Lay(*widget));
    QChartView& view = widget == &charts.graph ? *charts.graphView() : *static_cast<QChartView*>(widget);
    QCOMPARE(view.chart()->series().size(), 1);
    auto* line = qobject_cast<QLineSeries*>(view.chart()->series().constFirst());
    QVERIFY(line != nullptr);
    QCOMPARE(line->count(), 1);
    QVERIFY2(line->pointsVisible() && line->markerSize() >= 5, "a lone point is drawn large enough to be seen");
    QVERIFY(PointsInsidePlot(view));
    widget->hide();
  }
  // The statistics chart names the value under its point.
  auto* axis = qobject_cast<QCategoryAxis*>(charts.stat.chart()->axes(Qt::Horizontal).constFirst());
  QVERIFY(axis != nullptr);
  QCOMPARE(axis->categoriesLabels(), QStringList{QStringLiteral("0")});
}

QTEST_MAIN(ChartsTest)
#include "test_charts.moc"
