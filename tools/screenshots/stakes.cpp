// Shots of the stakes and rating tabs with stakes of every kind, and of their dialogs.
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "gui/common/graphwindow.h"
#include "gui/common/tabledialog.h"
#include "gui/main/mainwindow.h"
#include "gui/stakes/stakedialog.h"
#include "shots.h"
#include "stakes/chancetable.h"

using namespace kavrin;
using namespace kavrin::gui;

namespace {

// Five numbers sharing `overlaps` numbers with the draw.
TNumberSet Sharing(const TComb& draw, int overlaps, int shift) {
  // Sharing copies the first `overlaps` numbers of the draw, then walks upward from 1 + shift and
  // takes each number that is neither in the draw nor already taken, until the set holds DrawSize
  // numbers. With draw {1, 2, 3, 4, 5}, overlaps 0 and shift 11, the walk starts at 12 and takes
  // the next free numbers.
  TNumberSet set;
  for (int i = 0; i < overlaps; ++i) set.Numbers[set.Count++] = draw[i];
  for (int n = 1 + shift; set.Count < DrawSize; ++n) {
    // (n - 1) % NumberMax + 1 keeps the number within 1..NumberMax, so a large shift wraps back to
    // 1 instead of running past the top.
    const auto number = static_cast<uint8_t>((n - 1) % NumberMax + 1);
    // Draw numbers are skipped so that the overlap stays exactly `overlaps`; the second check
    // keeps numbers from repeating.
    if (std::find(draw.begin(), draw.end(), number) == draw.end() &&
        std::find(set.Numbers.begin(), set.Numbers.begin() + set.Count, number) == set.Numbers.begin() + set.Count)
      set.Numbers[set.Count++] = number;
  }
  // The copied draw prefix and the wrapped walk come out unordered, so the set is sorted before it
  // is returned.
  SortNumberSet(set);
  return set;
}

// Batches of stakes of each kind over the last draws, and stakes for the next draw.
void MakeStakes(TTemplateMain& main) {
  // A source's position i feeds both the overlap and the shift below, so each kind gets different
  // numbers.
  const struct {
    TStakeKind kind;
    const char* comment;
  } sources[] = {{StakeManual, ManualStakeComment},
                 {StakeScenario, "Сценарий: SUM5 [120-140], NUMS исключить горячие"},
                 {StakeSystem, "Система 7 чисел (5 из 7)"},
                 {StakeRegular, "Регуляр: мои числа"}};
  // back runs 4 down to 0, which covers the five latest archive draws from oldest to newest; the
  // archive must hold at least five draws.
  for (int back = 4; back >= 0; --back) {
    const TDrawRec& draw = main.Draws.Archive().At(main.Draws.Archive().Count() - 1 - back);
    main.Stakes.StartBatch();
    int i = 0;
    for (const auto& source : sources) {
      TStakeData stake =
          main.Stakes.NewStake(source.kind, Sharing(draw.Numbers, (back + i) % 4, 7 * i + back), source.comment);
      // The stake is tied to that past draw, so it is checked against a known result.
      stake.DrawNumber = draw.Number;
      main.Stakes.AddMany(stake, 1, true);
      ++i;
    }
  }
  // The last batch takes its draw number from NewStake's default, so these stakes wait for the
  // next draw.
  main.Stakes.StartBatch();
  for (const auto& source : sources)
    main.Stakes.AddMany(main.Stakes.NewStake(source.kind, Sharing({1, 2, 3, 4, 5}, 0, 11), source.comment), 1, true);
  // All six batches are committed together, and the view is then refreshed so the grid has rows
  // before the shot.
  main.Stakes.CheckAndCommit();
  main.Stakes.RefreshView(true, false);
}

const kavrin::shots::Shots stakes("stakes", [](MainWindow& window) {
  TTemplateMain& main = window.Main();
  MakeStakes(main);
  window.Tabs()->setCurrentIndex(PageStakes);
  auto* grid = window.findChild<QTableView*>(QStringLiteral("sgStakes"));
  // Row 3 is the fourth row of the grid.
  grid->selectRow(3);
  kavrin::shots::Save(window, QStringLiteral("stakes-tab"));

  window.show();
  window.Tabs()->setCurrentIndex(PageRatings);
  auto* list = window.findChild<QTableView*>(QStringLiteral("lvRatings"));
  list->selectRow(0);
  kavrin::shots::Save(window, QStringLiteral("ratings-tab"));

  TStakeData stake = main.Stakes.NewStake(StakeManual, Sharing({1, 2, 3, 4, 5}, 0, 4), ManualStakeComment);
  StakeDialog stakeDialog(&window, StakeDialogPrefill(stake, 1), false);
  kavrin::shots::Save(stakeDialog, QStringLiteral("stake-dialog"));
  StakeDialog multiDialog(&window, {stake.DrawNumber, "", ManualStakeComment, 1}, true);
  kavrin::shots::Save(multiDialog, QStringLiteral("multi-stake-dialog"));
  ConditionDialog condition(&window);
  kavrin::shots::Save(condition, QStringLiteral("stakes-condition-dialog"));

  GraphWindow graph(&window);
  // The rating rows are copied into a new container for the graph.
  graph.ShowData(RatingsOverlapGraph({main.Ratings.Rows().begin(), main.Ratings.Rows().end()}));
  kavrin::shots::Save(graph, QStringLiteral("ratings-overlap-graph"));

  std::vector<TChanceRow> chance;
  main.Ratings.ChanceRows(chance);
  // The two callbacks do nothing, so the dialog's actions have no effect in the shot.
  TableDialog chanceDialog(&window, ChanceExportTable(chance), ChanceVerdict(chance), {[] {}, [](int) {}});
  chanceDialog.findChild<QTableWidget*>(QStringLiteral("lvResults"))->selectRow(0);
  kavrin::shots::Save(chanceDialog, QStringLiteral("chance-dialog"));
  GraphWindow chanceGraph(&window);
  // front() needs at least one chance row from ChanceRows.
  chanceGraph.ShowData(ChanceOverlapGraph(chance.front()));
  kavrin::shots::Save(chanceGraph, QStringLiteral("chance-graph"));

  // A backtest of two variants over twenty draws: lists of a few thousand combinations, of which
  // the first variant's held the drawn one twice.
  std::vector<TSurvivalRecord> records;
  for (int pass = 0; pass < 20; ++pass) {
    // Only passes 4 and 13 set the hit flag, which gives the two hits. The first variant keeps
    // 4200 combinations, while the second grows from 3900 to 4090.
    records.push_back({"01.001: суммы 120-140 @ FULL#RAND + TSD1#SUMS:100#CMV:5#SF:1", pass == 4 || pass == 13, 4200});
    records.push_back({"01.002: суммы 120-140 @ FULL#RAND + TSD1#SUMS:200#CMV:5#SF:1", false, 3900 + 10 * pass});
  }
  TableDialog survival(&window, SurvivalExportTable(SurvivalTable(records)), SurvivalNote, {[] {}, {}});
  kavrin::shots::Save(survival, QStringLiteral("survival-dialog"));
});

}  // namespace
