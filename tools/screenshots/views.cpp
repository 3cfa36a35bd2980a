// The draw view tabs, the sums comparison and the repeats dialog.
#include <QTabWidget>
#include <QTest>

#include "gui/common/graphwindow.h"
#include "gui/main/mainwindow.h"
#include "gui/views/repeatsdialog.h"
#include "gui/views/viewgrid.h"
#include "shots.h"
#include "views/sums.h"

using namespace kavrin;
using namespace kavrin::gui;

namespace {

// The 200 ms wait lets the newly chosen tab paint before it is saved.
void TakeTab(MainWindow& window, int page, const QString& name) {
  window.Tabs()->setCurrentIndex(page);
  QTest::qWait(200);
  kavrin::shots::Save(window, name);
  window.show();
}

const kavrin::shots::Shots views("views", [](MainWindow& window) {
  TTemplateMain& main = window.Main();
  TakeTab(window, PageGraphs, QStringLiteral("tab-graphs"));
  TakeTab(window, PageCard, QStringLiteral("tab-card"));
  TakeTab(window, PageLayout, QStringLiteral("tab-layout"));
  // The selection is applied only when the week grid is found; otherwise the tab is shot without
  // it.
  if (auto* week = window.findChild<ViewGrid*>(QStringLiteral("sgWeekGrid"))) week->Select({7, 2, 7, 2});
  TakeTab(window, PageWeek, QStringLiteral("tab-week"));

  GraphWindow sums(&window);
  sums.ShowData(SumsComparisonGraph(main.Draws.Archive().Draws()));
  // A fixed size is set so the saved picture has the same dimensions on every run.
  sums.resize(1000, 600);
  kavrin::shots::Save(sums, QStringLiteral("sums-comparison"));

  TRepeatsDialog data = main.DrawViews.RepeatsSettings();
  data.Length = 30;
  // The lambda captures data by reference, so each call writes its results back into this local.
  // Calling it once here opens the dialog with results for length 30.
  data.Calculate = [&] { main.DrawViews.RepeatsCalculate(data); };
  data.Calculate();
  RepeatsDialog repeats(&window, data);
  kavrin::shots::Save(repeats, QStringLiteral("repeats-dialog"));
});

}  // namespace
