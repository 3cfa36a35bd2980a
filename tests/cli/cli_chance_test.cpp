#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "core/archive.h"
#include "core/config.h"
#include "core/cp1251.h"
#include "stakes/stakesfile.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

using test::CliRun;

CliRun Cli(const test::TempDir& dir, std::vector<std::string> args) { return test::RunCliIn(dir, std::move(args)); }

constexpr char ChanceHeader[] =
    "Комментарий\tСтавок\tУгадано\tОжидаемо\tp угадано\tС выигрышем\tОжид. с выигрышем\tp выигрыш\tПрофит\tОжид. "
    "профит\tp угадано с поправкой\tp выигрыш с поправкой\n";

TEST(CliChance, RatingChancePrintsTheTableAndItsVerdict) {
  test::TempDir dir;
  test::WriteBytes(dir.File(ConfigFileName),
                   "[STAKES]\r\nCost=100\r\nProfits=1\r\nProfit_0_Overlap=3\r\nProfit_0_Profit=500\r\n");
  const CliRun empty = Cli(dir, {"rating", "--chance"});
  EXPECT_EQ(empty.status, 0) << empty.err;
  EXPECT_EQ(empty.out, ChanceHeader);
  EXPECT_EQ(empty.err, "info: Проверенных ставок нет: сравнивать со случайной игрой нечего.\n");

  EXPECT_EQ(Cli(dir, {"draws", "add", "--number", "1500", "--numbers", "3;9;1;40;2;5"}).status, 0);
  {
    TStakesFile file(dir.File(StakesFileName));
    file.Open();
    TStakeData stake;
    stake.Kind = StakeManual;
    stake.DrawNumber = 1500;
    stake.Numbers = {6, {1, 2, 3, 4, 5, 6}};
    stake.Comment = "шесть";
    file.Append(stake, 1);
    stake.Numbers = {5, {10, 20, 30, 41, 42}};
    stake.Comment = "пять";
    file.Append(stake, 1);
  }
  EXPECT_EQ(Cli(dir, {"stakes", "check"}).status, 0);
  const CliRun run = Cli(dir, {"--decimal-separator", ",", "rating", "--chance"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The six-number stake guessed 3 of 1..6: P(K >= 3) = (20 * 946 + 15 * 44 + 6) / 2,118,760 and
  // P(K = 3) = 18,920 / 2,118,760 wins. Six tickets at 100 and one prize of 500 for three: -100;
  // random play expects 500 * 18,920 / 2,118,760 - 600 = -595.54. The five-number stake guessed
  // nothing; random play expects 500 * 9,900 / 2,118,760 - 100 = -97.66. Holm over the four
  // p-values: 4 x 0.0089 = 0.0357 for the wins, and the same for the overlaps (3 x 0.0092 is less).
  EXPECT_EQ(run.out, std::string(ChanceHeader) +
                         "шесть\t1\t3\t0,600\t0,0092\t1\t0,009\t0,0089\t-100,00\t-595,54\t0,0357\t0,0357\n"
                         "пять\t1\t0\t0,500\t1,0000\t0\t0,005\t1,0000\t-100,00\t-97,66\t1,0000\t1,0000\n");
  EXPECT_EQ(run.err.rfind("info: Лучшая строка «шесть» (ставок: 1): угадано 3 при 0,600 ожидаемых у случайной игры, "
                          "с выигрышем 1 при 0,009 ожидаемых; даже с поправкой на число проверок (4) вероятность "
                          "такого результата у случайной игры равна 0,0357, поэтому результат лучше случайной игры на "
                          "уровне 5 %.\n",
                          0),
            0u)
      << run.err;

  // Without --chance the rating is printed as before; --sort has nothing to sort here.
  EXPECT_EQ(Cli(dir, {"rating"}).out.rfind("Комментарий\tСтавок\tУгадано\tСреднее\t", 0), 0u);
  EXPECT_EQ(Cli(dir, {"rating", "--chance", "--sort", "1"}).status, 2);
}

// The scenario of the scenario CLI tests: six draws over 1..9, the start list every combination
// of 1..8, the first combination staked; draws 4 and 5 are within 1..8, draw 6 holds 9.
TEST(CliChance, ScenarioTestChancePrintsTheSurvivalTable) {
  test::TempDir dir;
  const TComb draws[] = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 7},
                         {1, 2, 4, 6, 8}, {1, 3, 5, 7, 8}, {2, 4, 6, 8, 9}};
  TDrawArchive archive(dir.File(ArchiveFileName));
  for (int i = 0; i < 6; ++i) {
    TDrawRec draw;
    draw.Number = i + 1;
    draw.Numbers = draws[i];
    archive.Append(draw);
  }
  archive.Save();
  test::WriteBytes(dir.File(ConfigFileName),
                   "[GLOBAL]\r\nCombsGenerateMode=2\r\nCombsGenerateParameters=1;2;3;4;5;6;7;8\r\n");
  const std::string scenario = dir.File("demo.lsc");
  test::WriteBytes(scenario, Utf8ToCp1251("FULL:0#FIRST\r\n\r\nFULL:0#FIRST| | | | | | | |второй\r\n"));

  const CliRun run = Cli(dir, {"scenario", "test", scenario, "--tests", "3", "--chance"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Two of three lists of 56 combinations held the drawn one: P = 3p^2(1 - p) + p^3, p = 56 / 2,118,760.
  EXPECT_EQ(run.out, "Комментарий\tТестов\tВыжило\tОжидаемо\tp выжило\tp с поправкой\n"
                     "01.000: @ FULL#FIRST\t3\t2\t0.000\t0.0000\t0.0000\n"
                     "03.000: второй @ FULL#FIRST\t3\t2\t0.000\t0.0000\t0.0000\n");
}

}  // namespace
}  // namespace kavrin
