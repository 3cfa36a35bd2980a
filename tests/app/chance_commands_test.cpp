#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/commandtable.h"
#include "app/templatemain.h"
#include "combs/generate.h"
#include "core/cp1251.h"
#include "scenarios/runlog.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

class ChanceHost : public test::FakeHost {
 public:
  std::vector<std::vector<TChanceRow>> chanceTables;
  std::vector<std::vector<TSurvivalRow>> survivalTables;
  void ShowChance(const std::vector<TChanceRow>& rows) override { chanceTables.push_back(rows); }
  void ShowSurvival(const std::vector<TSurvivalRow>& rows) override { survivalTables.push_back(rows); }
};

// Draws 1..6 of the scenario tests; the start list is every combination of 1..8, so the first
// one, 1 2 3 4 5, is staked. Draws 4 {1 2 4 6 8} and 5 {1 3 5 7 8} are in that list, draw 6
// {2 4 6 8 9} is not.
class ChanceCommands : public testing::Test {
 protected:
  void SetUp() override {
    const TComb draws[] = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 7},
                           {1, 2, 4, 6, 8}, {1, 3, 5, 7, 8}, {2, 4, 6, 8, 9}};
    for (int i = 0; i < 6; ++i) {
      TDrawRec draw;
      draw.Number = i + 1;
      draw.Numbers = draws[i];
      main.Draws.AppendUnsaved(draw);
    }
    main.Statistics.Init();
    ASSERT_TRUE(main.Stakes.OpenAtStart());
    TCombList all;
    EnumerateCombs(2, MyNumbersFromText("1;2;3;4;5;6;7;8"), all);
    std::string text;
    for (const TComb& comb : all.Combs()) text += CombToText(comb) + "\r\n";
    test::WriteBytes(dir.File("start.lcv"), text);
    main.Generate = {GenerateModeFile, dir.File("start.lcv")};
    main.Scenarios.ReplaceAll({"FULL:0#FIRST"});
    host.messages.clear();
  }

  test::TempDir dir;
  ChanceHost host;
  TTemplateMain main{host, dir.Path()};
};

TEST_F(ChanceCommands, TestRecordsTheSurvivalOfEachPassAndShowsItsTable) {
  main.View.ScriptLogEnabled = true;
  main.Scenarios.SetLogClock([] { return EncodeDateTime(2024, 3, 5, 21, 7, 44); });
  host.numberInputs = {3};
  main.Scenarios.TestExecute();
  const std::string comment = "01.000: @ FULL#FIRST";
  EXPECT_EQ(main.Scenarios.RunState().Survival,
            (std::vector<TSurvivalRecord>{{comment, true, 56}, {comment, true, 56}, {comment, false, 56}}));
  ASSERT_EQ(host.survivalTables.size(), 1u);
  ASSERT_EQ(host.survivalTables[0].size(), 1u);
  const TSurvivalRow& row = host.survivalTables[0][0];
  EXPECT_EQ(row.Key, comment);
  EXPECT_EQ(row.Tests, 3);
  EXPECT_EQ(row.Survived, 2);
  const long double p = 56.0L / FullSetSize;
  EXPECT_NEAR(static_cast<double>(row.P / (3 * p * p * (1 - p) + p * p * p)), 1.0, 1e-12);

  // The run log says it pass by pass, inside the block of the variant's stake.
  const std::string log = Cp1251ToUtf8(test::ReadBytes(dir.File(ScriptLogName(EncodeDateTime(2024, 3, 5, 21, 7, 44)))));
  const std::string prefix = "[2024-03-05 21:07:44]: ";
  for (const char* line : {"{?} Комбинация тиража 4 [1;2;4;6;8] в списке ставки: да, комбинаций в списке: 56\r\n",
                           "{?} Комбинация тиража 5 [1;3;5;7;8] в списке ставки: да, комбинаций в списке: 56\r\n",
                           "{?} Комбинация тиража 6 [2;4;6;8;9] в списке ставки: нет, комбинаций в списке: 56\r\n"})
    EXPECT_NE(log.find(prefix + line + prefix + "{+} Ставка на тираж"), std::string::npos) << line << log;

  // A prediction records nothing: its draw is not known yet.
  main.Scenarios.RunExecute();
  EXPECT_TRUE(main.Scenarios.RunState().Survival.empty());
}

TEST_F(ChanceCommands, ChanceCommandComparesTheCheckedStakesWithRandomPlay) {
  const std::vector<TCommand> table = BuildCommandTable(main);
  const auto command = std::find_if(table.begin(), table.end(), [](const TCommand& c) { return c.Name == "RatingsChance"; });
  ASSERT_NE(command, table.end());
  EXPECT_EQ(WithoutMnemonic(command->Caption), "Проверка на случайность");
  EXPECT_FALSE(command->Update()) << "no stakes yet";

  main.Scenarios.TestRun(3);
  ASSERT_TRUE(command->Update());
  command->Execute();
  ASSERT_EQ(host.chanceTables.size(), 1u);
  ASSERT_EQ(host.chanceTables[0].size(), 1u);
  const TChanceRow& row = host.chanceTables[0][0];
  EXPECT_EQ(row.Key, "01.000: @ FULL#FIRST");
  EXPECT_EQ(row.Stakes, 3);
  EXPECT_EQ(row.Overlaps, 8) << "1 2 3 4 5 guessed 3, 3 and 2";
  EXPECT_EQ(row.Sizes[5], 3);
  EXPECT_TRUE(host.Errors().empty());
}

TEST_F(ChanceCommands, SystemStakeSizesOutliveARestartAndADamagedSizesFileIsKept) {
  TStakeData stake;
  stake.Kind = StakeSystem;
  stake.DrawNumber = 6;
  stake.Checked = true;
  stake.Numbers = {7, {1, 2, 3, 4, 5, 6, 7}};
  stake.Overlaps = {2, {2, 4}};
  stake.Comment = "Система 7";
  main.Ratings.AddStake(stake);
  main.Ratings.Save();
  {
    test::FakeHost otherHost;
    TTemplateMain restarted(otherHost, dir.Path());
    restarted.Ratings.Load();
    ASSERT_EQ(restarted.Ratings.Rows().size(), 1u);
    EXPECT_EQ(restarted.Ratings.Rows()[0], main.Ratings.Rows()[0]);
  }

  const std::string damaged = "not a sizes file";
  test::WriteBytes(dir.File(RatingSizesFileName), damaged);
  test::FakeHost otherHost;
  TTemplateMain restarted(otherHost, dir.Path());
  restarted.Ratings.Load();
  ASSERT_EQ(otherHost.Errors().size(), 1u);
  EXPECT_EQ(otherHost.Errors()[0].rfind("Ошибка чтения файла рейтинга!\r\rФайл " + dir.File(RatingSizesFileName), 0), 0u)
      << otherHost.Errors()[0];
  ASSERT_EQ(restarted.Ratings.Rows().size(), 1u);
  EXPECT_EQ(restarted.Ratings.Rows()[0].LargerStakes, (std::array<int32_t, 7>{})) << "five numbers assumed";
  restarted.Ratings.Sort(1, 0);
  EXPECT_EQ(test::ReadBytes(dir.File(RatingSizesFileName)), damaged) << "not rewritten from what could not be read";
}

}  // namespace
}  // namespace kavrin
