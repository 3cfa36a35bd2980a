// The odds of a system over all 2,118,760 draws, against a plain walk over every draw.
#include <gtest/gtest.h>

#include <bit>

#include "core/game.h"
#include "wheels/wheelodds.h"

namespace kavrin {
namespace {

using wheels::TMask;

TConfigData PrizeConfig() {
  TConfigData config;
  config.Cost = TCurrency::FromAmount(100);
  config.Profits = {{3, TCurrency::FromAmount(500)}, {4, TCurrency::FromAmount(20000)}, {5, TCurrency::FromAmount(1000000)}};
  return config;
}

TEST(WheelOdds, AgreeWithEveryDrawWalkedThrough) {
  // Positions 1..7 played on the numbers 1..7; a draw is a 5-set of 1..50.
  const TWheel wheel{7, {0b0011111, 0b1111100, 0b1010111}};
  const TConfigData config = PrizeConfig();
  std::array<int64_t, 6> best{};
  long double prize = 0;
  const std::array<long double, 6> prizes = {0, 0, 0, 500, 20000, 1000000};
  for (int a = 1; a <= 50; ++a)
    for (int b = a + 1; b <= 50; ++b)
      for (int c = b + 1; c <= 50; ++c)
        for (int d = c + 1; d <= 50; ++d)
          for (int e = d + 1; e <= 50; ++e) {
            TMask drawn = 0;
            for (int x : {a, b, c, d, e})
              if (x <= 7) drawn |= TMask{1} << (x - 1);
            int top = 0;
            for (TMask block : wheel.Blocks) {
              const int meet = std::popcount(block & drawn);
              top = std::max(top, meet);
              prize += prizes[meet];
            }
            ++best[top];
          }
  const TWheelOdds odds = WheelOdds(wheel, config);
  EXPECT_EQ(odds.Stakes, 3);
  for (int k = 0; k <= 5; ++k) EXPECT_DOUBLE_EQ(static_cast<double>(odds.Best[k]), static_cast<double>(best[k]) / FullSetSize) << k;
  EXPECT_NEAR(static_cast<double>(odds.Prize), static_cast<double>(prize / FullSetSize), 1e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(odds.Price), 300);
  EXPECT_NEAR(static_cast<double>(odds.Profit()), static_cast<double>(prize / FullSetSize) - 300, 1e-9);
}

TEST(WheelOdds, TheWholeSetIsTheFullSystem) {
  const TConfigData config = PrizeConfig();
  TWheel whole{9, {}};
  wheels::ForEachSubset(9, 5, [&](TMask block) { whole.Blocks.push_back(block); });
  const TWheelOdds system = WheelOdds(whole, config), full = FullSystemOdds(9, config);
  EXPECT_EQ(full.Stakes, 126);
  for (int k = 0; k <= 5; ++k) EXPECT_NEAR(static_cast<double>(system.Best[k]), static_cast<double>(full.Best[k]), 1e-15);
  EXPECT_NEAR(static_cast<double>(system.Prize), static_cast<double>(full.Prize), 1e-9);
  // The full system's best combination matches as many numbers as the draw has among the nine.
  EXPECT_NEAR(static_cast<double>(full.Best[5]), 126.0 / FullSetSize, 1e-15);
  long double sum = 0;
  for (long double p : full.Best) sum += p;
  EXPECT_NEAR(static_cast<double>(sum), 1, 1e-15);
  // Each combination alone has the odds of one ticket: 9,900 draws of three matches.
  EXPECT_NEAR(static_cast<double>(full.Prize), 126 * (9900 * 500.0 + 225 * 20000.0 + 1000000.0) / FullSetSize, 1e-9);
}

}  // namespace
}  // namespace kavrin
