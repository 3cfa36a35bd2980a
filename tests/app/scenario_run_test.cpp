/*
 * Runs whole scenarios through TTemplateMain against a fake host and checks what each run leaves
 * behind: the combination list, the filter history, stakes, ratings, the statistics page, host
 * messages and the run log. Each test builds scenario lines and passes them to Run, which replaces
 * every line and then executes. The test then inspects the result through the fixture's helpers.
 * SetUp seeds six draws, opens the stakes and points generation at a list file of the 56
 * combinations of 1..8. EventHost's callback fires at each event pump, so tests can record draw
 * offsets or request a stop in the middle of a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/templatemain.h"
#include "combs/generate.h"
#include "core/cp1251.h"
#include "scenarios/runlog.h"
#include "stakes/systemplay.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

// Lets a test act whenever the run hands the window its events, as the stop command does.
class EventHost : public test::FakeHost {
 public:
  // Empty unless a test sets it. It is called after the base class has handled the events, so the
  // test sees the state as the run left it at that pump.
  std::function<void()> onEvents;
  void ProcessEvents() override {
    FakeHost::ProcessEvents();
    if (onEvents) onEvents();
  }
};

// Draws 1..6; over all six the numbers count 1:5, 2:5, 3:4, 4:4, 5:3, 6:3, 8:3, 7:2, 9:1, so the
// statistics table sorted by count descending starts 2, 1, 4, 3, 8, 6, 5, 7, 9, then 50 .. 10.
// The start list is every combination of 1..8 (56), from a list file.
class ScenarioRun : public testing::Test {
 protected:
  void SetUp() override {
    const TComb draws[] = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 7},
                           {1, 2, 4, 6, 8}, {1, 3, 5, 7, 8}, {2, 4, 6, 8, 9}};
    // The draws are numbered 1..6, so the next draw a run stakes on is 7, as StakeModes expects.
    for (int i = 0; i < 6; ++i) {
      TDrawRec draw;
      draw.Number = i + 1;
      draw.Numbers = draws[i];
      main.Draws.AppendUnsaved(draw);
    }
    main.Statistics.Init();
    // An ASSERT in SetUp ends the test at once if the stakes store cannot be opened.
    ASSERT_TRUE(main.Stakes.OpenAtStart());
    TCombList all;
    // Fills all with every five-number combination of 1..8, which is C(8,5) = 56.
    EnumerateCombs(2, MyNumbersFromText("1;2;3;4;5;6;7;8"), all);
    StartList(all.Combs());
    // Clears whatever setup produced, so each test counts only its own messages.
    host.messages.clear();
  }
  // Writes one combination per CRLF-ended line to start.lcv and selects file mode. Calling it in
  // the middle of a test, as SystemPlay does, changes the start list of every later run.
  void StartList(std::span<const TComb> combs) {
    std::string text;
    for (const TComb& comb : combs) text += CombToText(comb) + "\r\n";
    test::WriteBytes(dir.File("start.lcv"), text);
    main.Generate = {GenerateModeFile, dir.File("start.lcv")};
  }
  // Runs synchronously, so the test can inspect the state as soon as this returns.
  void Run(std::vector<std::string> lines) {
    main.Scenarios.ReplaceAll(lines);
    main.Scenarios.RunExecute();
  }
  // Keeps the list's own order and joins each combination's numbers with spaces, for example "3 4
  // 5 6 7".
  std::vector<std::string> List() const {
    std::vector<std::string> list;
    for (const TComb& comb : main.Combs.List().Combs()) list.push_back(NumberSetToText(CombToNumberSet(comb), " "));
    return list;
  }
  std::vector<TStakeData> Records() {
    std::vector<TStakeData> records;
    // Walks the records from index 0. Returning true keeps the walk going to the end.
    main.Stakes.ForEach(0, [&](int64_t, const TStakeData& stake) {
      records.push_back(stake);
      return true;
    });
    return records;
  }
  std::vector<TStakeData> StakesMade() {
    std::vector<TStakeData> stakes = Records();
    // Leaves out records with a draw number of zero or below, so only stakes tied to a draw are
    // counted.
    std::erase_if(stakes, [](const TStakeData& s) { return s.DrawNumber <= 0; });
    return stakes;
  }
  static std::string Numbers(const TStakeData& stake) { return NumberSetToText(stake.Numbers, " "); }
  // The run ended and left the program idle.
  void ExpectIdle() {
    EXPECT_FALSE(main.Busy());
    EXPECT_FALSE(main.Scenarios.RunState().Running);
    EXPECT_FALSE(main.Scenarios.RunState().StopRequested);
    // Cycle returns to 0 once the run is over, even after a test run of several passes.
    EXPECT_EQ(main.Scenarios.RunState().Cycle, 0);
  }

  // Declared before main, so dir and host are built before main takes host and dir.Path(), and
  // they are destroyed after it.
  test::TempDir dir;
  EventHost host;
  TTemplateMain main{host, dir.Path()};
};

using Lines = std::vector<std::string>;

TEST_F(ScenarioRun, SingleSelectionStopModes) {
  struct Case {
    const char* filter;
    Lines list;
    size_t count;
  };
  // What is left once 2 and 1 are removed: the C(6,5) = 6 combinations of 3..8.
  const Lines fromThreeToEight = {"3 4 5 6 7", "3 4 5 6 8", "3 4 5 7 8", "3 4 6 7 8", "3 5 6 7 8", "4 5 6 7 8"};
  // A count of 21 is C(7,5), the combinations of 1..8 without 2, which is the first row removed.
  // For those cases only the count is checked.
  const Case cases[] = {
      {"TSD1#NUMS:6#CMV:5#SF:1", fromThreeToEight, 6},  // 2 and 1 removed
      {"TSD1#NUMS:6#LNO:#SC:30", {}, 21},               // stops once 21 <= 30 remain
      {"TSD1#NUMS:6#LNO:#SE:7", {}, 21},                // stops at 7 distinct numbers
      {"TSD1#NUMS:6#LNO:#SV:4", fromThreeToEight, 6},   // stops on the first count of 4
      {"TSD1#NUMS:6#LNO:#SP:15", fromThreeToEight, 6},  // 16.67 %, 16.67 %, then 13.33 %
      {"TSD1#NUMS:6#LNO:#ST:1", {}, 21},
      // Every further step empties the list and is rolled back.
      {"TSD1#NUMS:6#LNO:#SF:1", {"3 5 6 7 8"}, 1},
      {"BSD1#NUMS:6#CMV:1#SF:1", {"1 2 3 4 8"}, 1},  // 9, 7, 5, 6 removed from the bottom up
      {"TSF1#NUMS:6#LNO:#SZ:1", {"1 2 3 4 8"}, 1},   // kept 2, 1, 4, 3, 8; 6 would empty it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    // Each line reads: start list and stake mode, then the filter set, then empty slots. NONE
    // makes no stake, so only the list is checked.
    Run({std::string("FULL:0#NONE|") + c.filter + "| | | | | | |"});
    EXPECT_EQ(main.Combs.List().Count(), static_cast<int32_t>(c.count));
    if (!c.list.empty()) {
      EXPECT_EQ(List(), c.list);
    }
    // No case may end with a message to the user.
    EXPECT_TRUE(host.messages.empty());
    ExpectIdle();
  }
}

TEST_F(ScenarioRun, EmptyingStepsAreUndoneAndSzEndsTheWalk) {
  // 2 leaves 21 combinations, 1 leaves 6, 4 leaves only 3 5 6 7 8, and 3 would leave 0. That step
  // is undone and SZ ends the walk there.
  Run({"FULL:0#NONE|TSD1#NUMS:6#LNO:#SZ:1| | | | | | |"});
  EXPECT_EQ(List(), (Lines{"3 5 6 7 8"}));
  const std::vector<THistoryRow>& rows = main.Combs.History().Rows();
  ASSERT_EQ(rows.size(), 5u);  // 2, 1, 4, then 3 emptying the list and its undo
  EXPECT_EQ(rows[0].Values, "2");
  EXPECT_EQ(rows[0].Count, 21);
  EXPECT_EQ(rows[3].Count, 0);
  // The undo row has no values and reports the count restored, which is 1.
  EXPECT_EQ(rows[4], (THistoryRow{HistoryUndoCaption, "", 1, THistoryIcon::Undo}));

  // With SF the walk goes past the emptied step and adds more rows, yet the list ends the same.
  Run({"FULL:0#NONE|TSD1#NUMS:6#LNO:#SF:1| | | | | | |"});
  EXPECT_EQ(List(), (Lines{"3 5 6 7 8"}));
  EXPECT_GT(main.Combs.History().Rows().size(), 5u);

  // With one combination left the next filter is not applied.
  Run({"FULL:0#NONE|TSD1#NUMS:6#LNO:#SZ:1|TMD1#NUMS:6#CMV:5#SF:1| | | | | |"});
  // Exactly five rows: the history holds this run only, and the second filter set added nothing.
  EXPECT_EQ(main.Combs.History().Rows().size(), 5u);
}

// A walk by the sum removes or keeps one sum after another; from its second step on the counts
// come from the sums' counts and the list is written when read. Every history row and the list
// left must be what filtering the list step by step gives, emptied steps rolled back included.
TEST_F(ScenarioRun, WalkByTheSumCountsAsFilteringStepByStep) {
  TCombList all;
  EnumerateCombs(2, MyNumbersFromText("1;2;3;4;5;6;7;8"), all);
  // From the list file, and generated: a list of known shape, counted without enumerating it.
  const TGenerateConfig starts[] = {main.Generate, {2, "1;2;3;4;5;6;7;8"}};
  for (const auto& [start, filter] : {std::pair{starts[0], "TSD1#SUMS:6#LNO:#SF:1"},
                                      {starts[0], "BSD1#SUMS:6#CMV:0#SZ:1"},
                                      {starts[0], "TSF1#SUMS:6#LNO:#SF:1"},
                                      {starts[1], "TSD1#SUMS:6#LNO:#SF:1"},
                                      {starts[1], "TSF1#SUMS:6#LNO:#SF:1"}}) {
    SCOPED_TRACE(filter + std::string(" from ") + start.Parameters);
    main.Generate = start;
    Run({std::string("FULL:0#NONE|") + filter + "| | | | | | |"});
    // Filters starting with TSF keep the selected sum. The others remove it.
    const bool keep = std::string(filter).starts_with("TSF");
    // The replay starts from all 56 combinations, the list both start configurations produce.
    std::vector<TComb> expected(all.Combs().begin(), all.Combs().end());
    const std::vector<THistoryRow>& rows = main.Combs.History().Rows();
    ASSERT_GT(rows.size(), 3u);
    for (const THistoryRow& row : rows) {
      // An undo row must report the list as it was before the emptying step. expected still holds
      // that list, because an empty result is never adopted.
      if (row.Icon == THistoryIcon::Undo) {
        EXPECT_EQ(row.Count, static_cast<int32_t>(expected.size()));
        continue;
      }
      std::vector<TComb> next;
      for (const TComb& comb : expected)
        if ((comb[0] + comb[1] + comb[2] + comb[3] + comb[4] == std::stoi(row.Values)) == keep) next.push_back(comb);
      EXPECT_EQ(row.Count, static_cast<int32_t>(next.size())) << row.Values;
      // Mirrors the rollback: a step that empties the list does not replace expected.
      if (!next.empty()) expected = next;
    }
    Lines list;
    for (const TComb& comb : expected) list.push_back(NumberSetToText(CombToNumberSet(comb), " "));
    EXPECT_EQ(List(), list);
    EXPECT_TRUE(host.messages.empty());
    ExpectIdle();
  }
}

TEST_F(ScenarioRun, MultiSelectionFiltersOnce) {
  // CMV:5 selects both rows with count 5, 2 and 1, in one step, so one history row names both
  // values.
  Run({"FULL:0#NONE|TMD1#NUMS:6#CMV:5#SF:1| | | | | | |"});
  EXPECT_EQ(main.Combs.List().Count(), 6);
  ASSERT_EQ(main.Combs.History().Rows().size(), 1u);
  EXPECT_EQ(main.Combs.History().Rows()[0].Values, "2; 1");

  // Walking 2 and then 1 leaves the same six combinations of 3..8.
  Run({"FULL:0#NONE|TMD1#NUMS:6#LNO:#ST:2| | | | | | |"});  // rows 2 and 1 walked
  EXPECT_EQ(main.Combs.List().Count(), 6);

  // No row passes: the list stays whole, also when keeping.
  Run({"FULL:0#NONE|TMF1#NUMS:6#CMV:9#SF:1| | | | | | |"});
  EXPECT_EQ(main.Combs.List().Count(), 56);
  EXPECT_TRUE(main.Combs.History().Rows().empty());

  // Keeping only values no combination has empties the list: rolled back.
  Run({"FULL:0#NONE|TMF1#NUMS:6#CLV:0#SF:1| | | | | | |"});
  EXPECT_EQ(main.Combs.List().Count(), 56);
  // Two rows: the keep step that emptied the list, then its undo.
  ASSERT_EQ(main.Combs.History().Rows().size(), 2u);
  EXPECT_EQ(main.Combs.History().Rows()[1].Caption, HistoryUndoCaption);
  EXPECT_TRUE(host.messages.empty());
}

// The user sees the table of the last step the run calculated, not the kind chosen before it.
TEST_F(ScenarioRun, TheStatisticsTabShowsTheLastStepsKindAndLength) {
  const int sums = main.Stats.FindCode("SUMS");
  ASSERT_GE(sums, 0);
  // Makes sure the check below proves a change of kind, not one that was already in place.
  ASSERT_NE(main.Statistics.Page().Kinds.SelectedEntry(), sums);
  // The user's sort on column 2, which has to survive the run.
  main.Statistics.SortTable(2, false);
  // The second step calculates SUMS over 4 draws, so the page has to end on that kind and length.
  Run({"FULL:0#NONE|TMD1#NUMS:6#CMV:9#SF:1|TMD1#SUMS:4#CMV:99#SF:1| | | | | |"});
  EXPECT_EQ(main.Statistics.Page().Kinds.SelectedEntry(), sums);
  EXPECT_EQ(main.Statistics.Page().WindowLength, 4);
  EXPECT_EQ(main.Statistics.Page().Table.SortColumn, 2) << "the user's order stays";
  EXPECT_FALSE(main.Statistics.Page().Table.Rows.empty()) << "and the table is that step's";
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ScenarioRun, StakeModes) {
  const std::string filter = "|TMD1#NUMS:6#CMV:5#SF:1| | | | | | |note";  // leaves the six of 3..8
  struct Case {
    const char* mode;
    size_t stakes;
    std::string first;
  };
  const Case cases[] = {
      {"FIRST", 1, "3 4 5 6 7"}, {"LAST", 1, "4 5 6 7 8"}, {"ALL", 6, "3 4 5 6 7"}, {"EXT", 1, "3 4 5 6 7 8"},
      {"RAND", 1, ""},           {"NONE", 0, ""},          {"SKIP", 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Stakes build up across the cases, so each case counts only the stakes made after this point.
    const size_t before = StakesMade().size();
    Run({std::string("FULL:0#") + c.mode + filter});
    const std::vector<TStakeData> stakes = StakesMade();
    // EXT stakes one set, the six numbers 3..8 together. ALL stakes each of the six combinations.
    ASSERT_EQ(stakes.size() - before, c.stakes);
    if (c.stakes == 0) continue;
    const TStakeData& stake = stakes[before];
    // RAND's pick is not predictable, so its numbers are not compared.
    if (!c.first.empty()) {
      EXPECT_EQ(Numbers(stake), c.first);
    }
    EXPECT_EQ(stake.Kind, StakeScenario);
    EXPECT_EQ(stake.DrawNumber, 7);
    EXPECT_EQ(stake.Selection, 6);
    // The comment joins line and variant number, the line's note, the mode and the filter. The
    // filter drops the digit after its code, so TMD1 becomes TMD.
    EXPECT_EQ(stake.Comment, std::string("01.001: note @ FULL#") + c.mode + " + TMD#NUMS:6#CMV:5#SF:1");
    // RunState counts only the last run's stakes, so it equals this case's count, not the running
    // total.
    EXPECT_EQ(main.Scenarios.RunState().Stakes.Made, static_cast<int>(c.stakes));
    EXPECT_EQ(main.Scenarios.RunState().Status.Stakes, Format("Ставок: %d", {c.stakes}));
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ScenarioRun, StopModeStopsUnlessOneCombinationIsLeft) {
  // STOP with six combinations left warns and aborts the whole run, so the second line never
  // stakes.
  Run({"FULL:0#STOP|TMD1#NUMS:6#CMV:5#SF:1| | | | | | |", "FULL:0#FIRST"});
  EXPECT_TRUE(StakesMade().empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            (test::Message{"warning",
                           "Выполнение сценария прервано, т.к. после применения всех фильтров в списке комбинаций их "
                           "осталось более одной: 6!\r\rФильтры: 01.001: @ FULL#STOP + TMD#NUMS:6#CMV:5#SF:1",
                           "Внимание!"}));
  ExpectIdle();

  // Each line leaves only 3 5 6 7 8. STOP then stakes it like SKIP, and the second line is
  // numbered 02.
  Run({"FULL:0#STOP|TSD1#NUMS:6#LNO:#SF:1| | | | | | |", "FULL:0#SKIP|TSD1#NUMS:6#LNO:#SF:1| | | | | | |"});
  const std::vector<TStakeData> stakes = StakesMade();
  ASSERT_EQ(stakes.size(), 2u);  // one combination left: both modes stake it
  EXPECT_EQ(Numbers(stakes[0]), "3 5 6 7 8");
  EXPECT_EQ(stakes[1].Comment, "02.001: @ FULL#SKIP + TSD#NUMS:6#LNO:#SF:1");
}

TEST_F(ScenarioRun, ChainedLinesAndLinesWithoutFilters) {
  Run({"FULL:0#NONE|TMD1#NUMS:6#CMV:5#SF:1| | | | | | |", "", "CURR:0#ALL"});
  const std::vector<TStakeData> stakes = StakesMade();
  ASSERT_EQ(stakes.size(), 6u);
  EXPECT_EQ(stakes[0].Comment, "03.000: @ CURR#ALL");

  // The last two draws are 5 and 6. Only draw 5 lies within 1..8, so 56 - 1 = 55 remain.
  Run({"EXCL:2#NONE"});  // draw 5 (1 3 5 7 8) is among the last two
  EXPECT_EQ(main.Combs.List().Count(), 55);
  EXPECT_FALSE(main.Combs.List().Contains({1, 3, 5, 7, 8}));
}

TEST_F(ScenarioRun, NewOnlySkipsStakesAlreadyMade) {
  Run({"FULL:0#FIRST#NEX"});
  // NEX skips the combination already staked on draw 7. The plain FIRST run after it stakes it
  // again.
  Run({"FULL:0#FIRST#NEX"});
  EXPECT_EQ(StakesMade().size(), 1u);
  Run({"FULL:0#FIRST"});
  EXPECT_EQ(StakesMade().size(), 2u);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ScenarioRun, SystemPlay) {
  // These three combinations use six distinct numbers, so the run looks for the system file for 6.
  const TComb list[] = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {2, 3, 4, 5, 6}};
  StartList(list);
  std::filesystem::create_directory(dir.File(SystemsFolderName));
  test::WriteBytes(dir.File(std::string(SystemsFolderName) + "/" + SystemFileName(6, 0, 1)),
                   "01 02 03 04 05\r\n01 02 03 05 06\r\n02 03 04 05 06\r\n");
  Run({"FULL:0#SYSA"});
  // SYSA stakes each of the system's three lines.
  EXPECT_EQ(StakesMade().size(), 3u);
  // SYSC staked 1 2 3 4 5 and 2 3 4 5 6, the two system lines that are also in the list, bringing
  // the total to 5.
  Run({"FULL:0#SYSC"});
  const std::vector<TStakeData> stakes = StakesMade();
  ASSERT_EQ(stakes.size(), 5u);
  EXPECT_EQ(Numbers(stakes[3]), "1 2 3 4 5");
  EXPECT_EQ(Numbers(stakes[4]), "2 3 4 5 6");

  // No system for 7 numbers: its message, no stakes, and the run goes on.
  const TComb seven[] = {{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}};
  // These combinations use seven distinct numbers, and no file exists for 7.
  StartList(seven);
  Run({"FULL:0#SYSA", "FULL:0#FIRST"});
  // 5 stakes from before plus the one from the FIRST line: the missing system does not stop the
  // run.
  EXPECT_EQ(StakesMade().size(), 6u);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, Format(SystemNotFoundMessage, {7}));
}

TEST_F(ScenarioRun, TestRunsTheOffsetsOldestFirstAndRestoresState) {
  const TStatWeights weights = main.Config.Weights;
  std::vector<int> offsets;
  // Records each change of offset seen at an event pump.
  host.onEvents = [&] {
    if (offsets.empty() || offsets.back() != main.Draws.Offset()) offsets.push_back(main.Draws.Offset());
  };
  main.Scenarios.ReplaceAll({"FULL:0#FIRST|TMD1#NUMS:3#CMV:2#SF:1#2:1:0.5:1:0| | | | | | |"});
  main.Scenarios.TestRun(3);
  // Starts at offset 0, runs passes at offsets 3, 2 and 1 from the oldest, then returns to 0.
  EXPECT_EQ(offsets, (std::vector<int>{0, 3, 2, 1, 0}));
  EXPECT_EQ(main.Draws.Offset(), 0);
  // The weights end as they began, even though the filter line carries extra parameters after its
  // stop mode.
  EXPECT_EQ(main.Config.Weights, weights);
  std::vector<int> draws;
  for (const TStakeData& stake : StakesMade()) {
    draws.push_back(stake.DrawNumber);
    EXPECT_TRUE(stake.Checked);
  }
  // Offset 3 hides draws 4..6, so that pass stakes on draw 4, then 5, then 6. Each stake is
  // checked, because its draw exists.
  EXPECT_EQ(draws, (std::vector<int>{4, 5, 6}));
  ASSERT_EQ(main.Ratings.Rows().size(), 1u);
  EXPECT_EQ(main.Ratings.Rows()[0].Stakes, 3);
  ExpectIdle();
}

TEST_F(ScenarioRun, StoppingATestKeepsTheOffsetOfTheInterruptedPass) {
  main.Scenarios.ReplaceAll({"FULL:0#FIRST"});
  host.onEvents = [&] {
    // Stops only in the second pass at offset 2, and only if the stop command is enabled at that
    // moment.
    if (main.Scenarios.RunState().Cycle == 2 && main.Draws.Offset() == 2 && main.Scenarios.StopUpdate())
      main.Scenarios.StopExecute();
  };
  main.Scenarios.TestRun(3);
  EXPECT_EQ(main.Draws.Offset(), 2);
  // The stop asks for confirmation. The stake made by the first pass stays.
  EXPECT_EQ(host.messages.back(), (test::Message{"question", "Остановить выполнение сценария?", "Подтверждение"}));
  EXPECT_EQ(StakesMade().size(), 1u);
  ExpectIdle();
  // The run can be started again after the stop.
  EXPECT_TRUE(main.Scenarios.RunUpdate());
}

TEST_F(ScenarioRun, ClearStakesKeepsOnlyTheLastVariantsStakesButRatesAll) {
  // NUMS:4,5 gives two variants, 001 and 002. CLR keeps only the last variant's stakes, but each
  // variant is rated, hence two rating rows.
  main.Scenarios.ReplaceAll({"FULL:0#FIRST#CLR|TMD1#NUMS:4,5#CMV:3#SF:1| | | | | | |"});
  main.Scenarios.TestRun(1);
  const std::vector<TStakeData> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Comment.substr(0, 7), "01.002:");
  ASSERT_EQ(main.Ratings.Rows().size(), 2u);

  // Checked once per pass, the first variant's stake is gone before it could be rated.
  main.View.StakesCheckOnLine = false;
  main.Scenarios.TestRun(1);
  int rated = 0;
  for (const TRatingData& row : main.Ratings.Rows()) rated += row.Stakes;
  // Two stakes were rated in the first test run and one in this one. The first variant's stake was
  // cleared before the once-per-pass check.
  EXPECT_EQ(rated, 3);
  EXPECT_EQ(Records().size(), 1u);
}

TEST_F(ScenarioRun, FailuresEndTheRunCleanly) {
  struct Case {
    const char* line;
    std::string error;
  };
  const Case cases[] = {
      // Refused before the run begins, naming the line.
      {"FULL:0#FIRST|TSD1#XXXX:6#LNO:#SF:1| | | | | | |",
       "Сценарий не выполнен: строка 1 не является строкой сценария: фильтр 1: вид статистики \"XXXX\" неизвестен."},
      {"FULL:0#FIRST|TSD1#NUMS:x#LNO:#SF:1| | | | | | |",
       "Сценарий не выполнен: строка 1 не является строкой сценария: фильтр 1: количество тиражей \"x\" не "
       "читается."},
      {"FULL:0#FIRST|TMD1#NUMS:6#LDV:1,2#SF:1| | | | | | |", "Значение \"-\" в списке статистики не является числом!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    host.messages.clear();
    // The second line must never run after the first fails.
    Run({c.line, "FULL:0#FIRST"});
    EXPECT_TRUE(StakesMade().empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, "error");
    EXPECT_EQ(host.messages[0].text, c.error);
    ExpectIdle();
  }
}

TEST_F(ScenarioRun, MethodOutsideTheFavouritesIsNotFound) {
  // Favourites limited to SUMS leave NUMS out of the kind lists that FillKindLists rebuilds.
  main.Stats.ApplyFavorites("SUMS");
  main.Statistics.FillKindLists(false);
  Run({"FULL:0#FIRST|TSD1#NUMS:6#LNO:#SF:1| | | | | | |"});
  const TStatMethod& nums = main.Stats.Items(main.Stats.FindCode("NUMS"));
  ASSERT_EQ(host.messages.size(), 1u);
  // The message names the code and its caption with formula, which come from the full method list.
  EXPECT_EQ(host.messages[0].text, "Метод расчета статистики \"NUMS\" на найден!\r" + nums.CaptionWithFormula() +
                                       "\r\rВозможно, Вы отключили данных метод расчета либо использовали сценарий "
                                       "от другой модификации программы.");
  EXPECT_TRUE(StakesMade().empty());
}

TEST_F(ScenarioRun, RunLog) {
  main.View.ScriptLogEnabled = true;
  // A fixed clock makes both the log file's name and each line's time prefix predictable.
  main.Scenarios.SetLogClock([] { return EncodeDateTime(2024, 3, 5, 21, 7, 44); });
  Run({"FULL:0#FIRST"});
  const std::string prefix = "[2024-03-05 21:07:44]: ";
  // Both kinds of rule are 94 characters wide.
  const std::string rule(94, '-'), doubleRule(94, '=');
  const Lines expected = {
      "### ЗАПУСК СЦЕНАРИЯ ##########################################################################",
      doubleRule,
      "=== Выполнение сценария для смещения 000000 ==================================================",
      doubleRule,
      rule,
      "Выполнение строки 001: \"FULL:0#FIRST\"",
      rule,
      "Создание всех вариантов фильтров...",
      "Создано 0 вариантов фильтров.",
      "{ERROR} Фильтры не применялись!",
      "",
      "Создание начального списка комбинаций...",
      "Количество комбинаций в списке: 56",
      "{*} Добавление ставки, режим: \"Выбрать первую комбинацию в списке\"",
      "{+} Ставка на тираж 7 добавлена в список ставок: [1;2;3;4;5]",
      "### ЗАВЕРШЕНИЕ СЦЕНАРИЯ ######################################################################",
  };
  std::string text;
  for (const std::string& line : expected) text += prefix + line + "\r\n";
  // The log is read through Cp1251ToUtf8, because the file is written in CP1251.
  EXPECT_EQ(Cp1251ToUtf8(test::ReadBytes(dir.File(ScriptLogName(EncodeDateTime(2024, 3, 5, 21, 7, 44))))), text);
}

TEST_F(ScenarioRun, RunLogOfFilterSteps) {
  main.View.ScriptLogEnabled = true;
  main.Scenarios.SetLogClock([] { return EncodeDateTime(2024, 3, 5, 21, 7, 44); });
  Run({"FULL:0#NONE|TSD1#NUMS:6#LNO:#SZ:1| | | | | | |"});
  // Only fragments are checked, so times and the depth figures that follow them do not matter.
  // Steps 001 and 004 match the walk checked in EmptyingStepsAreUndoneAndSzEndsTheWalk.
  const std::string log = Cp1251ToUtf8(test::ReadBytes(dir.File(ScriptLogName(EncodeDateTime(2024, 3, 5, 21, 7, 44)))));
  for (const char* line :
       {"Применение набора фильтров 001: \"TSD#NUMS:6#LNO:#SZ:1\"\r\n",
        "Анализ тиражей и расчет статистики \"{ num } Числа тиража [ N ]\" для выборки в 6 тиражей...\r\n",
        ": < [2] кол-во: 5 (16.66667 %), отклонение: - (- %), глубина: 1 (",
        ": Шаг 001. Выделение строки: < [2] кол-во: 5 (16.66667 %)", ": Удаляем выделенные значения...\r\n",
        ": Шаг 004. Выделение строки: < [3]", ": Количество комбинаций в списке: 0\r\n",
        ": {UNDO} Откат изменений...\r\n",
        ": {*} Добавление ставки, режим: \"Не делать ставок (для последовательного "
        "выполнения)\"\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace kavrin
