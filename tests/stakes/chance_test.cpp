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

// How many of the 2,118,760 draws hold each subset of the numbers 1..16 (bit n - 1 for number n)
// and no other of them, counted draw by draw.
const std::vector<int64_t>& DrawsByLowNumbers() {
  static const auto counts = [] {
    std::vector<int64_t> byLowNumbers(1 << 16);
    for (int a = 1; a <= 46; ++a)
      for (int b = a + 1; b <= 47; ++b)
        for (int d = b + 1; d <= 48; ++d)
          for (int e = d + 1; e <= 49; ++e)
            for (int f = e + 1; f <= 50; ++f)
              ++byLowNumbers[((1ull << a) | (1ull << b) | (1ull << d) | (1ull << e) | (1ull << f)) >> 1 & 0xFFFF];
    return byLowNumbers;
  }();
  return counts;
}

// For m = 0..12: how many draws share exactly j numbers with the stake 1..m.
const std::array<std::array<int64_t, 6>, 13>& EnumeratedOverlaps() {
  static const auto counts = [] {
    std::array<std::array<int64_t, 6>, 13> c{};
    for (unsigned low = 0; low < DrawsByLowNumbers().size(); ++low)
      if (DrawsByLowNumbers()[low] > 0)
        for (int m = 0; m <= 12; ++m) c[m][std::popcount(low & ((1u << m) - 1))] += DrawsByLowNumbers()[low];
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
      for (int z = 0; z <= 5; ++z)
        exact[x + y + z] += Enumerated(sizes[0], x) * Enumerated(sizes[1], y) * Enumerated(sizes[2], z);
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

// A checked stake of the numbers 1..size, alone on a draw of its own.
TStakeData Checked(const std::string& comment, int size, int overlaps, long double profit) {
  static int32_t draw = 10;
  TStakeData stake;
  stake.Kind = StakeScenario;
  stake.DrawNumber = draw++;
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
  config.Profits = {{2, TCurrency::FromAmount(150)},
                    {3, TCurrency::FromAmount(1500)},
                    {4, TCurrency::FromAmount(50000)},
                    {5, TCurrency::FromAmount(3000000)}};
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
  // Holm over the four p-values of the table: both of each row.
  const std::vector<long double> holm = HolmAdjust(std::vector<long double>{pElka, pSystem, elka.PWins, system.PWins});
  ExpectClose(elka.PAdjusted, holm[0], 1e-14L);
  ExpectClose(system.PAdjusted, holm[1], 1e-14L);
  ExpectClose(elka.PWinsAdjusted, holm[2], 1e-14L);
  ExpectClose(system.PWinsAdjusted, holm[3], 1e-14L);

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
            (std::array<std::string, ChanceColumnCount>{
                "Ёлка", "2", "2", "1.000", Format("%.4f", {pElka}), "1", Format("%.3f", {2 * win5}),
                Format("%.4f", {elka.PWins}), "-50.00", Format("%.2f", {2 * expectedProfit(5, 1)}),
                Format("%.4f", {elka.PAdjusted}), Format("%.4f", {elka.PWinsAdjusted})}));
  EXPECT_EQ(ChanceRowCells(system)[3], "0.600");
  EXPECT_EQ(ChanceExportTable(rows).Rows.size(), 2u);
  EXPECT_EQ(ChanceExportTable(rows).Header[11], "p выигрыш с поправкой");
  EXPECT_EQ(ChancePText(0.00009L), "< 0.0001");
  EXPECT_EQ(ChancePText(0.0001L), "0.0001");
}

TEST(ChanceTable, VerdictSaysWhatTheNumbersCanAndCannotShow) {
  const TConfigData config = PrizeConfig();
  TChanceTally lucky(config);
  // One row among ten guessed 4 with each of its five stakes: no luck does that, few as they are.
  for (int i = 0; i < 5; ++i) lucky.Add(Checked("Удача", 5, 4, 49900));
  for (int row = 0; row < 9; ++row)
    for (int i = 0; i < 5; ++i) lucky.Add(Checked(Format("Строка %d", {row}), 5, i % 2, -100));
  std::vector<TChanceRow> rows = lucky.Rows();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].Key, "Удача");
  EXPECT_LT(rows[0].PAdjusted, 1e-10L);
  EXPECT_EQ(ChanceRowCells(rows[0])[10], "< 0.0001");
  EXPECT_EQ(ChanceVerdict(rows),
            "Лучшая строка «Удача» (ставок: 5): угадано 20 при 2.500 ожидаемых у случайной игры, с выигрышем 5 при "
            "0.359 ожидаемых; даже с поправкой на число проверок (20) вероятность такого результата у случайной игры "
            "меньше 0.0001, поэтому результат лучше случайной игры на уровне 5 %.");

  // Ten variants of one stake each: the best one guessed 3, which one stake in two hundred does
  // by luck. One stake cannot tell luck from skill, and the verdict says how many could.
  TChanceTally many(config);
  for (int row = 0; row < 10; ++row) many.Add(Checked(Format("Вариант %.2d", {row}), 5, row == 7 ? 3 : 0, -100));
  rows = many.Rows();
  EXPECT_EQ(rows[0].Key, "Вариант 07");
  EXPECT_LT(rows[0].POverlaps, 0.005L) << "alone it looks far better than chance";
  ExpectClose(rows[0].PAdjusted, 20 * rows[0].POverlaps, 1e-15L);
  EXPECT_EQ(rows[1].Key, "Вариант 00") << "ties in order of the comment";
  const std::string verdict = ChanceVerdict(rows);
  const std::string start =
      "Лучшая строка «Вариант 07» (ставок: 1): угадано 3 при 0.500 ожидаемых у случайной игры, с выигрышем 1 при "
      "0.072 ожидаемых; ставок слишком мало, чтобы отличить результат от случайной игры. Чтобы преимущество в 10 % "
      "угаданных чисел над случайной игрой было заметно на уровне 5 % (с поправкой на число проверок, 20) в "
      "четырех случаях из пяти, нужно около ";
  const std::string end = " ставок по пять чисел.";
  ASSERT_EQ(verdict.rfind(start, 0), 0u) << verdict;
  ASSERT_TRUE(verdict.ends_with(end)) << verdict;
  const int64_t needed = ChanceStakesForModestEdge(20);
  const int64_t said = std::stoll(verdict.substr(start.size(), verdict.size() - start.size() - end.size()));
  EXPECT_EQ(said % 100, 0);
  EXPECT_GE(said, needed);
  EXPECT_LT(said, needed + 100);

  // Thirty stakes that guessed what random play guesses: no grounds, never "not better" as if proven.
  TChanceTally plain(config);
  for (int i = 0; i < 30; ++i) plain.Add(Checked("Обычная", 5, i % 2, -100));
  rows = plain.Rows();
  EXPECT_EQ(ChanceVerdict(rows),
            Format("Лучшая строка «Обычная» (ставок: 30): угадано 15 при 15.000 ожидаемых у случайной игры, с "
                   "выигрышем 0 при 2.153 ожидаемых; с поправкой на число проверок (2) вероятность такого результата "
                   "у случайной игры равна %s, поэтому нет оснований считать результат лучше случайной игры: его "
                   "могла дать удача.",
                   {ChancePText(std::min(rows[0].PAdjusted, rows[0].PWinsAdjusted))}));
  EXPECT_EQ(ChanceVerdict({}), "Проверенных ставок нет: сравнивать со случайной игрой нечего.");
}

TEST(ChanceTable, StakesForAModestEdgeGrowWithTheTestsCorrected) {
  // The normal approximation: ((1.96 + 0.84) / (0.05 / 0.643))^2, about 1300 stakes for one row.
  const int64_t oneRow = ChanceStakesForModestEdge(2);
  EXPECT_GT(oneRow, 1100);
  EXPECT_LT(oneRow, 1500);
  EXPECT_GT(ChanceStakesForModestEdge(20), oneRow * 3 / 2);
}

TEST(ChanceTable, ChartShowsTheLawWithTheObservedValue) {
  TChanceTally tally(PrizeConfig());
  for (int i = 0; i < 20; ++i) tally.Add(Checked("Ставки", 5, i < 3 ? 1 : 0, -100));
  const TChanceRow row = tally.Rows().front();
  const TGraphData graph = ChanceOverlapGraph(row);
  ASSERT_EQ(graph.Series.size(), 2u);
  const TLaw& law = row.OverlapsLaw;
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

// ---- stakes that share a draw ----

using TMasks = std::vector<uint64_t>;

uint64_t Mask(std::initializer_list<int> numbers) {
  uint64_t mask = 0;
  for (int n : numbers) mask |= uint64_t{1} << (n - 1);
  return mask;
}

// Every subset of `pool` (numbers 1..16) of `size` numbers.
TMasks Tickets(uint64_t pool, int size) {
  TMasks tickets;
  for (uint64_t t = 0; t < (1u << 16); ++t)
    if ((t & ~pool) == 0 && std::popcount(t) == size) tickets.push_back(t);
  return tickets;
}

// The laws of one draw's total overlaps and wins (2 or more numbers win), by plain enumeration:
// every draw, through how many draws hold each part of 1..16, and each stake scored on it.
std::pair<std::vector<long double>, std::vector<long double>> EnumeratedDraw(const TMasks& stakes) {
  std::vector<long double> overlaps(5 * stakes.size() + 1), wins(stakes.size() + 1);
  for (uint64_t low = 0; low < DrawsByLowNumbers().size(); ++low) {
    const int64_t draws = DrawsByLowNumbers()[low];
    if (draws == 0) continue;
    int total = 0, won = 0;
    for (uint64_t stake : stakes) {
      total += std::popcount(stake & low);
      won += std::popcount(stake & low) >= 2;
    }
    overlaps[total] += static_cast<long double>(draws) / FullSetSize;
    wins[won] += static_cast<long double>(draws) / FullSetSize;
  }
  return {overlaps, wins};
}

std::vector<long double> PlainConvolve(const std::vector<long double>& a, const std::vector<long double>& b) {
  std::vector<long double> sum(a.size() + b.size() - 1);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) sum[i + j] += a[i] * b[j];
  return sum;
}

long double PlainTail(const std::vector<long double>& law, int64_t from) {
  long double tail = 0;
  for (int64_t v = static_cast<int64_t>(law.size()) - 1; v >= std::max<int64_t>(from, 0); --v) tail += law[v];
  return tail;
}

TEST(SharedDraws, LawsOfStakesSharingADrawMatchEveryDraw) {
  struct TCase {
    const char* what;
    std::vector<TMasks> draws;  // per draw, its stakes
    uint64_t drawn;             // the numbers drawn each time (the part of them in 1..16)
    long double issue;          // the p-value the report of the fault gave, or 0
  };
  const uint64_t nine = Mask({1, 2, 3, 4, 5, 6, 7, 8, 9});
  const TMasks favourites = {Mask({1, 2, 3, 4, 5}), Mask({1, 2, 6, 7, 8}), Mask({1, 2, 9, 10, 11}),
                             Mask({1, 2, 12, 13, 14}), Mask({1, 2, 3, 9, 15})};
  TMasks list;  // a list of 40 combinations over 16 numbers, as filters leave it
  std::mt19937 random(36);
  for (uint64_t t : Tickets(Mask({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), 5))
    if (random() % 110 == 0) list.push_back(t);
  const std::vector<TCase> cases = {
      {"the same ticket ten times", {TMasks(10, Mask({1, 2, 3, 4, 5}))}, Mask({1, 2}), 0.0718L},
      {"all 126 tickets of nine numbers", {Tickets(nine, 5)}, Mask({1, 2, 3}), 0.0350L},
      {"two favourites in every ticket, three draws", {favourites, favourites, favourites}, Mask({1, 9}), 0},
      {"a narrow pool: six tickets of seven numbers", {Tickets(Mask({1, 2, 3, 4, 5, 6, 7}), 5)}, Mask({4, 5, 6}), 0},
      {"a filtered list on one draw", {list}, Mask({3, 8, 12}), 0},
      {"a system stake and a ticket of its numbers",
       {{Tickets(Mask({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 12)[0], Mask({2, 4, 6, 8, 10})}},
       Mask({4, 6}),
       0},
      {"single stakes on three draws",
       {{Mask({1, 2, 3, 4, 5})}, {Mask({1, 2, 3, 4, 5, 6, 7})}, {Mask({1, 2, 3, 4, 5})}},
       Mask({1, 2}),
       0},
  };
  ASSERT_GE(list.size(), 25u);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TChanceTally tally(PrizeConfig());
    std::vector<long double> overlaps = {1}, wins = {1};
    int64_t guessed = 0, won = 0;
    for (size_t d = 0; d < c.draws.size(); ++d) {
      const auto [drawOverlaps, drawWins] = EnumeratedDraw(c.draws[d]);
      overlaps = PlainConvolve(overlaps, drawOverlaps);
      wins = PlainConvolve(wins, drawWins);
      for (uint64_t numbers : c.draws[d]) {
        TStakeData stake = Checked("Случай", std::popcount(numbers), std::popcount(numbers & c.drawn), 0);
        stake.DrawNumber = 100 + static_cast<int32_t>(d);
        int count = 0;
        for (int n = 1; n <= 16; ++n)
          if (numbers >> (n - 1) & 1) stake.Numbers.Numbers[count++] = static_cast<uint8_t>(n);
        tally.Add(stake);
        guessed += stake.Overlaps.Count;
        won += stake.Overlaps.Count >= 2;
      }
    }
    const TChanceRow row = tally.Rows().at(0);
    EXPECT_EQ(row.Overlaps, guessed);
    EXPECT_EQ(row.Wins, won);
    ExpectClose(row.POverlaps, PlainTail(overlaps, guessed), 1e-13L);
    ExpectClose(row.PWins, PlainTail(wins, won), 1e-13L);
    for (int64_t v = 0; v < static_cast<int64_t>(overlaps.size()); ++v)
      ExpectClose(row.OverlapsLaw.At(v), overlaps[v], 1e-13L);
    if (c.issue > 0) {
      EXPECT_NEAR(static_cast<double>(row.POverlaps), static_cast<double>(c.issue), 0.00005);
    }
  }
  // Alone on its draw, a stake's shared law is its own.
  const TDrawLaws alone = SharedDrawLaws(TMasks{Mask({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})}, {});
  for (int j = 0; j <= 5; ++j) ExpectClose(alone.Overlaps.At(j), Enumerated(12, j));
  EXPECT_EQ(alone.Wins.P.size(), 1u) << "no prize, no win";
}

// Stakes chosen with no knowledge of the draws, as a line staking every combination of its
// numbers makes them: all 21 tickets of seven random numbers on each of two draws. A test at the
// 5 % level may call at most 5 % of such comments better than chance: for 200 comments, the 0.999
// quantile of the binomial law of 200 at 5 % is 21. The laws of independent tickets call about
// two comments in five better.
TEST(SharedDraws, CalibratedWhenStakesShareNumbers) {
  std::mt19937 random(2026);
  const auto numbers = [&](int count) {
    uint64_t mask = 0;
    while (std::popcount(mask) < count) mask |= uint64_t{1} << (random() % 50);
    return mask;
  };
  TChanceTally tally(PrizeConfig());
  for (int comment = 0; comment < 200; ++comment)
    for (int draw = 0; draw < 2; ++draw) {
      const uint64_t drawn = numbers(5), pool = numbers(7);
      for (uint64_t ticket = pool; ticket != 0; ticket = (ticket - 1) & pool) {
        if (std::popcount(ticket) != 5) continue;
        TStakeData stake = Checked(Format("Все %d", {comment}), 5, std::popcount(ticket & drawn), 0);
        stake.DrawNumber = 1000 + draw;
        int count = 0;
        for (int n = 1; n <= 50; ++n)
          if (ticket >> (n - 1) & 1) stake.Numbers.Numbers[count++] = static_cast<uint8_t>(n);
        tally.Add(stake);
      }
    }
  int overlapsFlagged = 0, winsFlagged = 0;
  for (const TChanceRow& row : tally.Rows()) {
    overlapsFlagged += row.POverlaps <= 0.05L;
    winsFlagged += row.PWins <= 0.05L;
  }
  EXPECT_LE(overlapsFlagged, 21);
  EXPECT_LE(winsFlagged, 21);
}

TEST(SurvivalTable, RowsInOrderOfFirstAppearanceWithExactTails) {
  const int64_t n = FullSetSize;
  const std::vector<TSurvivalRecord> records = {{"Б вариант", true, 1000},
                                                {"А вариант", true, n},
                                                {"б ВАРИАНТ", false, 1000},
                                                {"А вариант", true, n},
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
  EXPECT_EQ(SurvivalRowCells(rows[1]),
            (std::array<std::string, SurvivalColumnCount>{"А вариант", "2", "2", "2.000", "1.0000", "1.0000"}));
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
