// The table "Проверка на случайность": 100,000 checked stakes over 1,000 comments, half of them
// sharing draws, tallied and turned into exact laws, p-values and Holm's adjustment; one comment
// holding all of them; a backtest of 126 tickets a draw; a whole filtered list on one draw.
#include <benchmark/benchmark.h>

#include <bit>
#include <random>

#include "stakes/chancetable.h"

namespace kavrin {
namespace {

TConfigData PrizeConfig() {
  TConfigData config;
  config.Cost = TCurrency::FromAmount(100);
  config.Profits = {{2, TCurrency::FromAmount(150)},
                    {3, TCurrency::FromAmount(1500)},
                    {4, TCurrency::FromAmount(50000)},
                    {5, TCurrency::FromAmount(3000000)}};
  return config;
}

uint64_t RandomNumbers(std::mt19937& random, int count, uint64_t within = (uint64_t{1} << 50) - 1) {
  uint64_t numbers = 0;
  while (std::popcount(numbers) < count) {
    const uint64_t bit = uint64_t{1} << (random() % 50);
    if (within & bit) numbers |= bit;
  }
  return numbers;
}

TStakeData Stake(const std::string& comment, int32_t draw, uint64_t numbers, uint64_t drawn) {
  TStakeData stake;
  stake.Kind = StakeScenario;
  stake.DrawNumber = draw;
  stake.Checked = true;
  for (int n = 1; n <= 50; ++n)
    if (numbers >> (n - 1) & 1) stake.Numbers.Numbers[stake.Numbers.Count++] = static_cast<uint8_t>(n);
  stake.Overlaps.Count = std::popcount(numbers & drawn);
  stake.Profit = StakeProfit(PrizeConfig(), stake.Numbers.Count, stake.Overlaps.Count);
  stake.Comment = comment;
  return stake;
}

// 100 stakes a comment against random draws (fixed seed). Even comments: one stake a draw, five
// numbers mostly, one in ten of 6 to 12 (system stakes). Odd comments: ten draws of ten tickets
// each, the tickets of a draw taken from a pool of 8 to 12 numbers, as a system or the survivors
// of strict filters give them.
std::vector<TStakeData> Stakes(int comments) {
  std::mt19937 random(2026);
  std::vector<TStakeData> stakes;
  const int perComment = 100000 / comments;
  for (int c = 0; c < comments; ++c) {
    const std::string comment = "Сценарий " + std::to_string(c) + " @ FULL#RAND + TSD1#NUMS:10#CMV:3#SF:1";
    const bool shared = comments > 1 && c % 2 == 1;
    for (int i = 0; i < perComment; i += shared ? 10 : 1) {
      const int32_t draw = 1000 + i;
      const uint64_t drawn = RandomNumbers(random, 5);
      if (!shared) {
        const int size = random() % 10 == 0 ? 6 + static_cast<int>(random() % 7) : 5;
        stakes.push_back(Stake(comment, draw, RandomNumbers(random, size), drawn));
        continue;
      }
      const uint64_t pool = RandomNumbers(random, 8 + static_cast<int>(random() % 5));
      for (int t = 0; t < 10; ++t) stakes.push_back(Stake(comment, draw, RandomNumbers(random, 5, pool), drawn));
    }
  }
  return stakes;
}

void Table(benchmark::State& state, const std::vector<TStakeData>& stakes) {
  const TConfigData config = PrizeConfig();
  for (auto _ : state) {
    TChanceTally tally(config);
    for (const TStakeData& stake : stakes) tally.Add(stake);
    benchmark::DoNotOptimize(tally.Rows());
  }
}

void BM_ChanceTable100kStakes1000Comments(benchmark::State& state) { Table(state, Stakes(1000)); }
void BM_ChanceTable100kStakesOneComment(benchmark::State& state) { Table(state, Stakes(1)); }

// All 126 tickets of nine numbers on each of 100 draws, a new nine each time.
void BM_ChanceBacktest126TicketsADraw100Draws(benchmark::State& state) {
  std::mt19937 random(126);
  std::vector<TStakeData> stakes;
  for (int32_t draw = 1; draw <= 100; ++draw) {
    const uint64_t pool = RandomNumbers(random, 9), drawn = RandomNumbers(random, 5);
    for (uint64_t t = pool; t != 0; t = (t - 1) & pool)
      if (std::popcount(t) == 5) stakes.push_back(Stake("Система 9", draw, t, drawn));
  }
  Table(state, stakes);
}

// A filtered list of 2,000 random combinations staked whole on one draw: the union is all 50
// numbers, so every draw counts.
void BM_ChanceWholeListOnOneDraw(benchmark::State& state) {
  std::mt19937 random(50);
  std::vector<TStakeData> stakes;
  const uint64_t drawn = RandomNumbers(random, 5);
  for (int i = 0; i < 2000; ++i) stakes.push_back(Stake("Весь список", 1, RandomNumbers(random, 5), drawn));
  Table(state, stakes);
}

BENCHMARK(BM_ChanceTable100kStakes1000Comments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChanceTable100kStakesOneComment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChanceBacktest126TicketsADraw100Draws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChanceWholeListOnOneDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavrin
