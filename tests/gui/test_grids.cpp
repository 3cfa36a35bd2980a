// The cells of the window's grids: a text too long for its cell shows whole in a tip and only
// then; the stakes grid shows a typical extended stake whole at its default widths; the details
// dialog keeps its values in view.
#include <QHeaderView>
#include <QHelpEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <algorithm>

#include "gui/common/detailsdialog.h"
#include "gui/common/listview.h"
#include "gui/main/mainwindow.h"
#include "guitest.h"

using namespace kavrin;
using namespace kavrin::gui;

namespace {

// The tip the pointer gets over a cell; empty when none is shown.
QString TipOver(QAbstractItemView& view, const QModelIndex& index) {
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(the last tip stays)");
  const QPoint at = view.visualRect(index).center();
  QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
  QApplication::sendEvent(view.viewport(), &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class GridsTest : public QObject {
  Q_OBJECT
 private slots:
  void aClippedCellShowsItsWholeTextInATip();
  void stakesGridShowsAnExtendedStakeWhole();
  void detailsKeepTheValuesInView();
};

void GridsTest::aClippedCellShowsItsWholeTextInATip() {
  QStandardItemModel model(1, 2);
  const QString caption = QStringLiteral("{ num } Числа тиража: все значения, отсортированные по возрастанию");
  model.setItem(0, 0, new QStandardItem(caption));
  model.setItem(0, 1, new QStandardItem(QStringLiteral("7")));
  QTableView view;
  SetUpList(view, QStringLiteral("lvTest"));
  view.setModel(&model);
  view.resize(400, 200);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));

  view.setColumnWidth(0, 80);
  QCOMPARE(TipOver(view, model.index(0, 0)), caption);
  QCOMPARE(TipOver(view, model.index(0, 1)), QString());
  // Wide enough: nothing to add.
  view.setColumnWidth(0, view.fontMetrics().horizontalAdvance(caption) + 40);
  QCOMPARE(TipOver(view, model.index(0, 0)), QString());
  // A tip of the model's own stays as it is.
  model.item(0, 1)->setToolTip(QStringLiteral("Значение"));
  QCOMPARE(TipOver(view, model.index(0, 1)), QStringLiteral("Значение"));
}

void GridsTest::stakesGridShowsAnExtendedStakeWhole() {
  test::DataFolder folder;
  test::ScriptedUser user;
  auto window = test::StartWindow(folder);
  QVERIFY(window);
  TTemplateMain& main = window->Main();
  // Ten numbers for the newest draw, two of them drawn, checked: a loss of five digits.
  const TDrawRec& newest = main.Draws.Archive().At(main.Draws.Archive().Count() - 1);
  TNumberSet numbers;
  numbers.Numbers[numbers.Count++] = newest.Numbers[0];
  numbers.Numbers[numbers.Count++] = newest.Numbers[1];
  for (uint8_t n = 1; numbers.Count < 10; ++n)
    if (std::find(newest.Numbers.begin(), newest.Numbers.end(), n) == newest.Numbers.end())
      numbers.Numbers[numbers.Count++] = n;
  SortNumberSet(numbers);
  TStakeData stake = main.Stakes.NewStake(StakeScenario, numbers, "Сценарий");
  stake.DrawNumber = newest.Number;
  QVERIFY(main.Stakes.AddMany(stake, 1, true));
  main.Stakes.RefreshView(true, false);
  QVERIFY(test::Trigger(*window, "StakesCheckManual"));

  window->Tabs()->setCurrentIndex(PageStakes);
  auto* grid = window->findChild<QTableView*>(QStringLiteral("sgStakes"));
  QVERIFY(grid);
  const QAbstractItemModel* model = grid->model();
  QCOMPARE(model->rowCount(), 1);
  QVERIFY2(model->index(0, 7).data().toString().startsWith(QStringLiteral("-25")),
           qPrintable(model->index(0, 7).data().toString()));
  for (int column = 0; column < StakesColumnCount - 1; ++column) {
    grid->scrollTo(model->index(0, column));
    QVERIFY2(TipOver(*grid, model->index(0, column)).isEmpty(), qPrintable(model->index(0, column).data().toString()));
  }
  // Narrowed by the user: the numbers give way to "…" and the tip lists them all.
  grid->setColumnWidth(2, 60);
  grid->scrollTo(model->index(0, 2));
  QCOMPARE(TipOver(*grid, model->index(0, 2)), model->index(0, 2).data().toString());
}

void GridsTest::detailsKeepTheValuesInView() {
  TDetailsView details;
  details.Numbers = {1, 2, 3, 4, 5};
  details.Properties = {
      {"Номер тиража:", "1500"},
      {"{ sum } Сумма тиража: все значения, с учетом дополнительного номера и порядка выпадения", "1234567"}};
  DetailsDialog dialog(nullptr, details);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto* properties = dialog.findChild<QTableWidget*>(QStringLiteral("lvProperties"));
  QVERIFY(properties);
  QHeaderView* header = properties->horizontalHeader();
  const int right = header->sectionViewportPosition(1) + header->sectionSize(1);
  QVERIFY2(right <= properties->viewport()->width(), "the values' column ends inside the list");
  QCOMPARE(TipOver(*properties, properties->model()->index(1, 1)), QString());  // the value shows whole
  // The long caption shows whole in its tip.
  QCOMPARE(TipOver(*properties, properties->model()->index(1, 0)),
           QString::fromStdString(details.Properties[1].Caption));
}

QTEST_MAIN(GridsTest)
#include "test_grids.moc"
