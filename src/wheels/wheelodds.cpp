#include "wheels/wheelodds.h"

#include "core/game.h"
#include "stakes/stakerecord.h"

namespace kavrin {

using namespace wheels;

namespace {

// The prize of one five-number stake with k matches, in ten-thousandths, by the rule that
// checks stakes.
std::array<int64_t, BlockSize + 1> Prizes(const TConfigData& config) {
  std::array<int64_t, BlockSize + 1> prizes{};
  const TCurrency price = StakeProfit(config, DrawSize, -1);
  for (int k = 0; k <= BlockSize; ++k) prizes[k] = (StakeProfit(config, DrawSize, k) - price).Raw();
  return prizes;
}

// Sums, over the sets J of the N positions that the drawn numbers can take, the draws that take
// exactly J (C(50 - N, 5 - |J|) of them) times what `histogram` says J gives.
template <typename HistogramOf>
TWheelOdds Odds(int numbers, int64_t stakes, const TConfigData& config, HistogramOf&& histogramOf) {
  const std::array<int64_t, BlockSize + 1> prizes = Prizes(config);
  std::array<int64_t, BlockSize + 1> bestDraws{};
  __int128 prize = 0;
  std::array<int, MaxPositions> bits;
  std::array<int64_t, BlockSize + 1> h;
  for (int j = 0; j <= BlockSize; ++j) {
    const int64_t draws = Choose(NumberMax - numbers, DrawSize - j);
    if (draws == 0 || j > numbers) continue;
    ForEachSubset(numbers, j, [&](TMask set) {
      const int size = MaskBits(set, bits);
      histogramOf(bits, size, h);
      int best = 0;
      __int128 each = 0;
      for (int i = 0; i <= BlockSize; ++i) {
        if (h[i] > 0) best = i;
        each += static_cast<__int128>(h[i]) * prizes[i];
      }
      bestDraws[best] += draws;
      prize += each * draws;
    });
  }
  TWheelOdds odds;
  odds.Stakes = stakes;
  for (int k = 0; k <= BlockSize; ++k) odds.Best[k] = static_cast<long double>(bestDraws[k]) / FullSetSize;
  odds.Prize = static_cast<long double>(prize) / FullSetSize / TCurrency::Scale;
  odds.Price = (config.Cost * stakes).Amount();
  return odds;
}

}  // namespace

TWheelOdds WheelOdds(const TWheel& wheel, const TConfigData& config) {
  const TContainCounts counts(wheel);
  return Odds(wheel.Numbers, static_cast<int64_t>(wheel.Blocks.size()), config,
              [&](const auto& bits, int size, auto& h) { counts.Histogram(bits, size, h); });
}

TWheelOdds FullSystemOdds(int numbers, const TConfigData& config) {
  // Of the C(N,5) combinations, C(j,i) C(N-j,5-i) meet a set of j positions in i.
  return Odds(numbers, Choose(numbers, DrawSize), config, [&](const auto&, int size, auto& h) {
    for (int i = 0; i <= BlockSize; ++i) h[i] = int64_t{Choose(size, i)} * Choose(numbers - size, DrawSize - i);
  });
}

}  // namespace kavrin
