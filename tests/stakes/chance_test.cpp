#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <random>

#include "core/errors.h"
#include "core/format.h"
#include "stakes/chancetable.h"
#include "stakes/rating.h"
#include "stakes/ratingview.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

// For m = 0..12: how many of the 2,118,760 draws share exactly j numbers with the stake 1..m,
// counted draw by draw.
const std::array<std::array<int64_t, 6>, 13>& EnumeratedOverlaps() {
  static const auto counts = [] {
    // Each draw counted by which of the numbers 1..12 it holds: they decide every overlap here.
    std::vector<int64_t> byLowNumbers(1 << 12);
    for (int a = 1; a <= 46; ++a)
      for (int b = a + 1; b <= 47; ++b)
        for (int d = b + 1; d <= 48; ++d)
          for (int e = d + 1; e <= 49; ++e)
            for (int f = e + 1; f <= 50; ++f)
              ++byLowNumbers[((1ull << a) | (1ull << b) | (1ull << d) | (1ull << e) | (1ull << f)) >> 1 & 0xFFF];
    std::array<std::array<int64_t, 6>, 13> c{};
    for (unsigned low = 0; low < byLowNumbers.size(); ++low)
      if (byLowNumbers[low] > 0)
        for (int m = 0; m <= 12; ++m) c[m][std::popcount(low & ((1u << m) - 1))] += byLowNumbers[low];
    return c;
  }();
  return counts;
}

long double Enumerated(int m, int j) {
  return static_cast<long double>(EnumeratedOverlaps()[m][j]) / static_cast<long double>(FullSetSize);
}

void ExpectClose(long double actual, long double expected, long double relative = 1e-15L) {
  EXPECT_LE(std::fabs(actual - expected), relative * std::fabs(expected) + 1e-300L) << actual << " vs " << expected;
}

TEST(ChanceLaws, OverlapLawIsTheCountOfDrawsForEveryStakeSize) {
  for (int m = 0; m <= 12; ++m) {
    const TLaw law = OverlapLaw(m);
    long double total = 0;
    for (int j = 0; j <= DrawSize; ++j) {
      ExpectClose(law.At(j), Enumerated(m, j));
      total += law.At(j);
    }
    ExpectClose(total, 1);
    ExpectClose(law.Mean(), DrawSize * m / 50.0L, 1e-15L);
  }
  EXPECT_THROW(OverlapLaw(51), KavrinError);
  EXPECT_THROW(OverlapLaw(-1), KavrinError);
}

TEST(ChanceLaws, SumOfOverlapsMatchesEveryCombinationOfTheirValues) {
  // Three stakes of 5, 6 and 9 numbers on independent draws: P(S >= s) summed over all 6^3
  // combinations of overlap values, with the enumerated draw counts.
  const int sizes[] = {5, 6, 9};
  std::array<long double, 16> exact{};
  for (int x = 0; x <= 5; ++x)
    for (int y = 0; y <= 5; ++y)
      for (int z = 0; z <= 5; ++z) exact[x + y + z] += Enumerated(sizes[0], x) * Enumerated(sizes[1], y) * Enumerated(sizes[2], z);
  std::vector<std::pair<TLaw, int64_t>> parts = {{OverlapLaw(9), 1}, {OverlapLaw(5), 1}, {OverlapLaw(6), 1}};
  const TLaw sum = SumLaw(parts);
  for (int s = 0; s <= 16; ++s) {
    long double tail = 0;
    for (int t = 15; t >= s; --t) tail += exact[t];
    ExpectClose(sum.TailAtLeast(s), tail, 1e-14L);
  }
  EXPECT_EQ(sum.TailAtLeast(-3), 1);
  // A tiny tail keeps its precision: three five-number stakes that all guess five.
  const TLaw three = ConvolvePower(OverlapLaw(5), 3);
  ExpectClose(three.TailAtLeast(15), std::pow(1.0L / FullSetSize, 3), 1e-14L);
}

TEST(ChanceLaws, GroupedPowersAgreeWithConvolvingStakeByStake) {
  // 400 stakes of random sizes: the laws taken together by size and raised to powers, against
  // a plain convolution one stake at a time with nothing dropped.
  std::mt19937 random(7);
  std::array<int64_t, 13> bySize{};
  std::vector<long double> plain = {1.0L};
  for (int i = 0; i < 400; ++i) {
    const int m = std::uniform_int_distribution<int>(5, 12)(random);
    ++bySize[m];
    std::vector<long double> next(plain.size() + 5, 0.0L);
    for (size_t s = 0; s < plain.size(); ++s)
      for (int j = 0; j <= 5; ++j) next[s + j] += plain[s] * Enumerated(m, j);
    plain = std::move(next);
  }
  std::vector<std::pair<TLaw, int64_t>> parts;
  for (int m = 5; m <= 12; ++m) parts.emplace_back(OverlapLaw(m), bySize[m]);
  const TLaw grouped = SumLaw(parts);
  for (int64_t s = 0; s < static_cast<int64_t>(plain.size()); s += 7) {
    long double tail = 0;
    for (int64_t t = static_cast<int64_t>(plain.size()) - 1; t >= s; --t) tail += plain[t];
    if (tail < 1e-45L) continue;  // beyond what the dropped ends may change
    ExpectClose(grouped.TailAtLeast(s), std::min(tail, 1.0L), 1e-12L);
  }
}

TEST(ChanceLaws, PoissonBinomialKnownValues) {
  const std::vector<long double> fair(10, 0.5L);
  ExpectClose(PoissonBinomialTail(fair, 8), 56.0L / 1024);
  ExpectClose(PoissonBinomialTail(fair, 10), 1.0L / 1024);
  const std::vector<long double> three = {0.1L, 0.2L, 0.3L};
  ExpectClose(PoissonBinomialTail(three, 2), 0.098L, 1e-15L);
  ExpectClose(PoissonBinomialTail(three, 3), 0.006L, 1e-14L);
  EXPECT_EQ(PoissonBinomialTail(three, 0), 1);
  EXPECT_EQ(PoissonBinomialTail(three, 4), 0);
  EXPECT_EQ(PoissonBinomialTail(std::vector<long double>{1, 1, 0}, 2), 1);
  EXPECT_EQ(PoissonBinomialTail(std::vector<long double>{1, 1, 0}, 3), 0);

  // Twelve different probabilities against all 4,096 outcomes.
  std::mt19937 random(3);
  std::vector<long double> p;
  for (int i = 0; i < 12; ++i) p.push_back(std::uniform_real_distribution<double>(0, 1)(random));
  std::array<long double, 13> exact{};
  for (unsigned outcome = 0; outcome < 4096; ++outcome) {
    long double q = 1;
    for (int i = 0; i < 12; ++i) q *= (outcome >> i & 1) ? p[i] : 1 - p[i];
    exact[std::popcount(outcome)] += q;
  }
  for (int k = 0; k <= 12; ++k) {
    long double tail = 0;
    for (int t = 12; t >= k; --t) tail += exact[t];
    ExpectClose(PoissonBinomialTail(p, k), std::min(tail, 1.0L), 1e-14L);
  }
}

TEST(ChanceLaws, HolmKnownValues) {
  // As p.adjust(c(0.01, 0.04, 0.03, 0.005), "holm") gives them.
  const std::vector<long double> p = {0.01L, 0.04L, 0.03L, 0.005L};
  const std::vector<long double> adjusted = HolmAdjust(p);
  const long double expected[] = {0.03L, 0.06L, 0.06L, 0.02L};
  for (int i = 0; i < 4; ++i) ExpectClose(adjusted[i], expected[i], 1e-15L);
  // Capped at 1, never below the one before, ties kept in their order.
  EXPECT_EQ(HolmAdjust(std::vector<long double>{0.5L, 0.6L}), (std::vector<long double>{1, 1}));
  const std::vector<long double> ties = HolmAdjust(std::vector<long double>{0.01L, 0.01L, 0.2L});
  ExpectClose(ties[0], 0.03L);
  ExpectClose(ties[1], 0.03L);
  ExpectClose(ties[2], 0.2L);
  EXPECT_TRUE(HolmAdjust(std::vector<long double>{}).empty());
}

TStakeData Checked(const std::string& comment, int size, int overlaps, long double profit) {
  TStakeData stake;
  stake.Kind = StakeScenario;
  stake.DrawNumber = 10;
  stake.Checked = true;
  stake.Numbers.Count = size;
  for (int i = 0; i < size; ++i) stake.Numbers.Numbers[i] = static_cast<uint8_t>(i + 1);
  stake.Overlaps.Count = overlaps;
  stake.Profit = TCurrency::FromAmount(profit);
  stake.Comment = comment;
  return stake;
}

TConfigData PrizeConfig() {
  TConfigData config;
  config.Cost = TCurrency::FromAmount(100);
  config.Profits = {{2, TCurrency::FromAmount(150)}, {3, TCurrency::FromAmount(1500)},
                    {4, TCurrency::FromAmount(50000)}, {5, TCurrency::FromAmount(3000000)}};
  return config;
}

long double Tail(const std::array<long double, 11>& law, int from) {
  long double tail = 0;
  for (int s = 10; s >= from; --s) tail += law[s];
  return tail;
}

TEST(ChanceTable, RowsByCommentAgainstRandomPlayOfTheSameStakes) {
  const TConfigData config = PrizeConfig();
  TChanceTally tally(config);
  tally.Add(Checked("Ёлка", 5, 2, 50));
  tally.Add(Checked("ёЛКА", 5, 0, -100));
  tally.Add(Checked("Система", 6, 3, 900));
  TStakeData unchecked = Checked("Ёлка", 5, -1, -100);
  unchecked.Checked = false;
  tally.Add(unchecked);
  tally.Add(StakesNewSeparator());
  const std::vector<TChanceRow> rows = tally.Rows();
  ASSERT_EQ(rows.size(), 2u);

  // "Ёлка": two five-number stakes guessing 2 in all; "Система": one six-number stake with 3.
  std::array<long double, 11> two{};
  for (int x = 0; x <= 5; ++x)
    for (int y = 0; y <= 5; ++y) two[x + y] += Enumerated(5, x) * Enumerated(5, y);
  const long double pElka = Tail(two, 2);
  const long double pSystem = Enumerated(6, 3) + Enumerated(6, 4) + Enumerated(6, 5);
  ASSERT_LT(pSystem, pElka);
  const TChanceRow& system = rows[0];
  const TChanceRow& elka = rows[1];
  EXPECT_EQ(system.Key, "Система");
  EXPECT_EQ(elka.Key, "Ёлка");
  EXPECT_EQ(elka.Stakes, 2);
  EXPECT_EQ(elka.Overlaps, 2);
  ExpectClose(elka.POverlaps, pElka, 1e-14L);
  ExpectClose(system.POverlaps, pSystem, 1e-14L);
  // Holm over two rows: the smaller p doubled, the larger one as it is (or the first if larger).
  ExpectClose(system.PAdjusted, std::min(1.0L, 2 * pSystem), 1e-14L);
  ExpectClose(elka.PAdjusted, std::max(2 * pSystem, pElka), 1e-14L);

  // Wins: a prize comes with 2 to 5 overlaps.
  const long double win5 = 1 - Enumerated(5, 0) - Enumerated(5, 1), win6 = 1 - Enumerated(6, 0) - Enumerated(6, 1);
  EXPECT_EQ(elka.Wins, 1);
  ExpectClose(elka.ExpectedWins, 2 * win5, 1e-14L);
  ExpectClose(elka.PWins, 1 - (1 - win5) * (1 - win5), 1e-13L);
  EXPECT_EQ(system.Wins, 1);
  ExpectClose(system.PWins, win6, 1e-13L);

  // Expected profit: the prizes by overlap count, minus 1 ticket (or 6 for six numbers) at 100.
  auto expectedProfit = [&](int m, int tickets) {
    long double sum = -100.0L * tickets;
    const long double prizes[] = {0, 0, 150, 1500, 50000, 3000000};
    for (int j = 0; j <= 5; ++j) sum += Enumerated(m, j) * prizes[j];
    return sum;
  };
  ExpectClose(elka.ExpectedProfit, 2 * expectedProfit(5, 1), 1e-12L);
  ExpectClose(system.ExpectedProfit, expectedProfit(6, 6), 1e-12L);
  EXPECT_EQ(elka.Profit, TCurrency::FromAmount(-50));

  EXPECT_EQ(ChanceRowCells(elka),
            (std::array<std::string, ChanceColumnCount>{"Ёлка", "2", "2", "1.000", Format("%.4f", {pElka}), "1",
                                                        Format("%.3f", {2 * win5}), Format("%.4f", {elka.PWins}),
                                                        "-50.00", Format("%.2f", {2 * expectedProfit(5, 1)}),
                                                        Format("%.4f", {elka.PAdjusted})}));
  EXPECT_EQ(ChanceRowCells(system)[3], "0.600");
  EXPECT_EQ(ChanceExportTable(rows).Rows.size(), 2u);
  EXPECT_EQ(ChanceExportTable(rows).Header[10], "p с поправкой");
}

TEST(ChanceTable, VerdictSaysWhetherTheBestRowBeatsChanceAfterTheCorrection) {
  const TConfigData config = PrizeConfig();
  TChanceTally lucky(config);
  // One row among ten guessed 4 with each of its five stakes: no luck does that.
  for (int i = 0; i < 5; ++i) lucky.Add(Checked("Удача", 5, 4, 49900));
  for (int row = 0; row < 9; ++row)
    for (int i = 0; i < 5; ++i) lucky.Add(Checked(Format("Строка %d", {row}), 5, i % 2, -100));
  std::vector<TChanceRow> rows = lucky.Rows();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].Key, "Удача");
  EXPECT_LT(rows[0].PAdjusted, 1e-10L);
  EXPECT_EQ(ChanceVerdict(rows),
            "Лучшая строка «Удача»: угадано 20 при 2.500 ожидаемых у случайной игры; даже с поправкой на число "
            "сравниваемых строк (10) вероятность угадать столько же или больше случайно равна 0.0000, поэтому "
            "результат лучше случайной игры на уровне 5 %.");

  // Fifty variants of one stake each: the best one guessed 3, which one stake in two hundred
  // does by luck, and so one of fifty variants often enough.
  TChanceTally many(config);
  for (int row = 0; row < 50; ++row) many.Add(Checked(Format("Вариант %.2d", {row}), 5, row == 7 ? 3 : 0, -100));
  rows = many.Rows();
  EXPECT_EQ(rows[0].Key, "Вариант 07");
  EXPECT_LT(rows[0].POverlaps, 0.005L) << "alone it looks far better than chance";
  ExpectClose(rows[0].PAdjusted, 50 * rows[0].POverlaps, 1e-15L);
  EXPECT_GT(rows[0].PAdjusted, 0.2L);
  EXPECT_EQ(rows[1].Key, "Вариант 00") << "ties in order of the comment";
  EXPECT_EQ(ChanceVerdict(rows),
            Format("Лучшая строка «Вариант 07»: угадано 3 при 0.500 ожидаемых у случайной игры; с поправкой на число "
                   "сравниваемых строк (50) вероятность угадать столько же или больше случайно равна %.4f, поэтому на "
                   "уровне 5 %% результат не лучше случайной игры: его могла дать удача.",
                   {rows[0].PAdjusted}));
  EXPECT_EQ(ChanceVerdict({}), "Проверенных ставок нет: сравнивать со случайной игрой нечего.");
}

TEST(ChanceTable, ChartShowsTheLawWithTheObservedValue) {
  TChanceTally tally(PrizeConfig());
  for (int i = 0; i < 20; ++i) tally.Add(Checked("Ставки", 5, i < 3 ? 1 : 0, -100));
  const TChanceRow row = tally.Rows().front();
  const TGraphData graph = ChanceOverlapGraph(row);
  ASSERT_EQ(graph.Series.size(), 2u);
  const TLaw law = ChanceOverlapLaw(row);
  long double shown = 0;
  for (const TGraphPoint& point : graph.Series[0].Points) {
    ExpectClose(point.Y, law.At(static_cast<int64_t>(point.X)) * 100, 1e-15L);
    shown += point.Y;
  }
  EXPECT_GT(shown, 99.99L) << "the chart leaves out only a negligible part of the law";
  ASSERT_EQ(graph.Series[1].Points.size(), 2u);
  EXPECT_EQ(graph.Series[1].Points[0].X, 3);
  EXPECT_EQ(graph.Series[1].Points[1].X, 3);
}

TEST(SurvivalTable, RowsInOrderOfFirstAppearanceWithExactTails) {
  const int64_t n = FullSetSize;
  const std::vector<TSurvivalRecord> records = {
      {"Б вариант", true, 1000}, {"А вариант", true, n}, {"б ВАРИАНТ", false, 1000}, {"А вариант", true, n},
      {"Б вариант", true, 3000}};
  const std::vector<TSurvivalRow> rows = SurvivalTable(records);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Key, "Б вариант");
  EXPECT_EQ(rows[0].Tests, 3);
  EXPECT_EQ(rows[0].Survived, 2);
  const long double p1 = 1000.0L / n, p3 = 3000.0L / n;
  ExpectClose(rows[0].Expected, 2 * p1 + p3, 1e-15L);
  // At least two of three: both 1000-lists, or the 3000-list and one of them.
  const long double atLeastTwo = p1 * p1 * (1 - p3) + 2 * p1 * (1 - p1) * p3 + p1 * p1 * p3;
  ExpectClose(rows[0].P, atLeastTwo, 1e-12L);
  EXPECT_EQ(rows[1].Key, "А вариант");
  EXPECT_EQ(rows[1].P, 1) << "a list of every combination always holds the draw";
  ExpectClose(rows[0].PAdjusted, 2 * atLeastTwo, 1e-12L);
  EXPECT_EQ(SurvivalRowCells(rows[1]), (std::array<std::string, SurvivalColumnCount>{"А вариант", "2", "2", "2.000",
                                                                                     "1.0000", "1.0000"}));
  EXPECT_TRUE(SurvivalTable({}).empty());
}

// ---- the rating's expectations for stakes of more than five numbers ----

TEST(RatingExpectations, EachStakeByItsOwnSize) {
  TRatingsArray rows;
  for (int i = 0; i < 10; ++i) RatingsAddStake(rows, Checked("Система", 8, 2, -5600));
  for (int i = 0; i < 10; ++i) RatingsAddStake(rows, Checked("Система", 5, 0, -100));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].LargerStakes, (std::array<int32_t, 7>{0, 0, 10, 0, 0, 0, 0}));
  const auto expected = RatingExpectedCounts(rows[0]);
  for (int i = 0; i <= 5; ++i) ExpectClose(expected[i], 10 * Enumerated(8, i) + 10 * Enumerated(5, i), 1e-14L);
  const auto cells = RatingsRowCells(rows[0], 0);
  // 10 x 0.4015 + 10 x 0.5766 and 10 x 0.4226 + 10 x 0.3516 (five numbers alone: 11.5 and 7.0).
  EXPECT_EQ(cells[12], "9.781");
  EXPECT_EQ(cells[13], "7.742");
  EXPECT_EQ(RatingsRowCells(rows[0], 2)[14], Format("%.3f%%", {10 * 100 / expected[2]}));
}

TEST(RatingExpectations, SizesFileKeepsWhatTheRatingFileCannot) {
  test::TempDir dir;
  TRatingsArray rows;
  RatingsAddStake(rows, Checked("Система", 7, 2, -2000));
  RatingsAddStake(rows, Checked("Пять", 5, 2, 50));
  const std::string ratingPath = dir.File(RatingFileName), sizesPath = dir.File(RatingSizesFileName);
  WriteRatingsFile(ratingPath, rows);
  WriteRatingSizesFile(sizesPath, rows);
  EXPECT_EQ(test::ReadBytes(sizesPath).size(), RatingSizesRecordSize) << "only rows with larger stakes";
  TRatingsArray read;
  ReadRatingsFile(ratingPath, read);
  EXPECT_EQ(test::ReadBytes(ratingPath).size(), 2 * RatingRecordSize) << "the rating's records are unchanged";
  ReadRatingSizesFile(sizesPath, read);
  EXPECT_EQ(read, rows);

  // A record of another rating (a key no row has, or more stakes than its row) is passed over.
  TRatingsArray other = rows;
  other[0].LargerStakes[1] = 5;
  other.push_back(other[0]);
  other.back().Key = "Чужая";
  WriteRatingSizesFile(sizesPath, other);
  TRatingsArray again;
  ReadRatingsFile(ratingPath, again);
  ReadRatingSizesFile(sizesPath, again);
  EXPECT_EQ(again[0].LargerStakes, (std::array<int32_t, 7>{}));
  EXPECT_EQ(again.size(), 2u);

  // A damaged file is an error; a missing one sets nothing.
  test::WriteBytes(sizesPath, test::ReadBytes(sizesPath) + "x");
  EXPECT_THROW(ReadRatingSizesFile(sizesPath, again), KavrinError);
  std::string negative(RatingSizesRecordSize, '\0');
  negative[256] = '\xff', negative[257] = '\xff', negative[258] = '\xff', negative[259] = '\xff';
  test::WriteBytes(sizesPath, negative);
  EXPECT_THROW(ReadRatingSizesFile(sizesPath, again), KavrinError);
  ReadRatingSizesFile(dir.File("missing.lrs"), again);
}

}  // namespace
}  // namespace kavrin
