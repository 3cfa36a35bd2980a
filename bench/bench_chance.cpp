// The table "Проверка на случайность": 100,000 checked stakes over 1,000 comments, tallied and
// turned into exact laws, p-values and Holm's adjustment; and one comment holding all of them.
#include <benchmark/benchmark.h>

#include <random>

#include "stakes/chancetable.h"

namespace kavrin {
namespace {

TConfigData PrizeConfig() {
  TConfigData config;
  config.Cost = TCurrency::FromAmount(100);
  config.Profits = {{2, TCurrency::FromAmount(150)}, {3, TCurrency::FromAmount(1500)},
                    {4, TCurrency::FromAmount(50000)}, {5, TCurrency::FromAmount(3000000)}};
  return config;
}

// Stakes of 5 numbers mostly, one in ten of 6 to 12 (system stakes), with overlaps drawn from
// random play; fixed seed.
std::vector<TStakeData> Stakes(int count, int comments) {
  std::mt19937 random(2026);
  std::vector<TStakeData> stakes(count);
  for (int i = 0; i < count; ++i) {
    TStakeData& stake = stakes[i];
    stake.Kind = StakeScenario;
    stake.DrawNumber = 1000 + i / comments;
    stake.Checked = true;
    const int size = random() % 10 == 0 ? 6 + static_cast<int>(random() % 7) : 5;
    stake.Numbers.Count = size;
    const TLaw law = OverlapLaw(size);
    std::discrete_distribution<int> overlaps(law.P.begin(), law.P.end());
    stake.Overlaps.Count = overlaps(random);
    stake.Profit = StakeProfit(PrizeConfig(), size, stake.Overlaps.Count);
    stake.Comment = "Сценарий " + std::to_string(i % comments) + " @ FULL#RAND + TSD1#NUMS:10#CMV:3#SF:1";
  }
  return stakes;
}

void Table(benchmark::State& state, int comments) {
  const TConfigData config = PrizeConfig();
  const std::vector<TStakeData> stakes = Stakes(100000, comments);
  for (auto _ : state) {
    TChanceTally tally(config);
    for (const TStakeData& stake : stakes) tally.Add(stake);
    benchmark::DoNotOptimize(tally.Rows());
  }
}

void BM_ChanceTable100kStakes1000Comments(benchmark::State& state) { Table(state, 1000); }
void BM_ChanceTable100kStakesOneComment(benchmark::State& state) { Table(state, 1); }
BENCHMARK(BM_ChanceTable100kStakes1000Comments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChanceTable100kStakesOneComment)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavrin
