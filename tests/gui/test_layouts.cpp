// The window at the smallest common size, 1024x700: the statistics switches whole, the chart's
// value names readable, and the schema's comparison lists with room for their rows.
#include <QCheckBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "gui/main/mainwindow.h"
#include "gui/statistics/statchart.h"
#include "guitest.h"

using namespace kavrin;
using namespace kavrin::gui;

class LayoutsTest : public QObject {
  Q_OBJECT
 private slots:
  void usableAt1024x700();
};

void LayoutsTest::usableAt1024x700() {
  test::DataFolder folder;
  test::ScriptedUser user;
  auto window = test::StartWindow(folder);
  QVERIFY(window);
  window->resize(1024, 700);
  window->Tabs()->setCurrentIndex(PageStatistics);
  QTest::qWait(100);

  for (const char* name : {"cbSortedDraws", "cbFullSet", "cbTotalLine"}) {
    auto* box = window->findChild<QCheckBox*>(QString::fromLatin1(name));
    QVERIFY(box && box->isVisible());
    QVERIFY2(box->width() >= box->sizeHint().width(), name);
    QVERIFY2(box->geometry().right() < box->parentWidget()->width(), name);
  }

  // The chart names its values under the plot, none of them cut to "…".
  auto* chart = window->findChild<StatChartView*>();
  QVERIFY(chart);
  const QRectF plot = chart->chart()->plotArea();
  QStringList names;
  for (QGraphicsItem* item : chart->scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (text != nullptr && text->isVisible() && text->sceneBoundingRect().top() >= plot.bottom() &&
        text->sceneBoundingRect().bottom() <= plot.bottom() + 2 * text->sceneBoundingRect().height())
      names << text->toPlainText();
  }
  QVERIFY2(names.size() >= 3, qPrintable(names.join(QLatin1Char(' '))));
  for (const QString& name : names)
    QVERIFY2(!name.contains(QChar(0x2026)) && !name.contains(QStringLiteral("...")), qPrintable(name));

  window->Tabs()->setCurrentIndex(PageLayout);
  QTest::qWait(100);
  auto* compare = window->findChild<QTreeWidget*>(QStringLiteral("lvLayoutCompare1"));
  QVERIFY(compare);
  QVERIFY2(compare->viewport()->height() >= 8 * compare->fontMetrics().height(), "room for eight rows at least");
  // Its columns fit its width: a long row of numbers ends in "…" with a tip, never behind a
  // sideways scroll.
  QVERIFY2(compare->header()->length() <= compare->viewport()->width(),
           qPrintable(QStringLiteral("%1 > %2").arg(compare->header()->length()).arg(compare->viewport()->width())));
}

QTEST_MAIN(LayoutsTest)
#include "test_layouts.moc"
