// Systems as positions: reading them, their lower bounds and the exact verification of every
// guarantee, checked against a plain count over the P-sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <numeric>
#include <random>

#include "core/errors.h"
#include "wheels/wheel.h"

namespace kavrin {
namespace {

using wheels::TMask;

TMask Block(std::initializer_list<int> positions) {
  TMask mask = 0;
  for (int p : positions) mask |= TMask{1} << (p - 1);
  return mask;
}

// The plain count: every P-set of the N positions against every combination.
std::vector<TCoverage> CountCoverage(const TWheel& wheel) {
  std::vector<TCoverage> rows;
  for (int t = 1; t <= 5; ++t)
    for (int p = t; p <= 5; ++p) {
      TCoverage row{{t, p}, 0, 0};
      for (TMask set = 0; set < (TMask{1} << wheel.Numbers); ++set) {
        if (std::popcount(set) != p) continue;
        ++row.Total;
        bool covered = false;
        for (TMask block : wheel.Blocks) covered = covered || std::popcount(block & set) >= t;
        row.Covered += covered;
      }
      rows.push_back(row);
    }
  return rows;
}

TWheel RandomWheel(std::mt19937& random, int n, int size) {
  TWheel wheel{n, {}};
  std::vector<int> positions(n);
  std::iota(positions.begin(), positions.end(), 1);
  for (int i = 0; i < size; ++i) {
    std::shuffle(positions.begin(), positions.end(), random);
    wheel.Blocks.push_back(Block({positions[0], positions[1], positions[2], positions[3], positions[4]}));
  }
  return wheel;
}

TEST(WheelVerification, EveryGuaranteeAgreesWithThePlainCount) {
  std::mt19937 random(7);
  for (int n : {6, 7, 9, 12, 14})
    for (int size : {1, 3, 8, 20}) {
      const TWheel wheel = RandomWheel(random, n, size);
      const std::vector<TCoverage> rows = VerifyWheel(wheel), counted = CountCoverage(wheel);
      ASSERT_EQ(rows.size(), 15u);
      for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Kind, counted[i].Kind);
        EXPECT_EQ(rows[i].Covered, counted[i].Covered) << "N " << n << " size " << size << " " << GuaranteeText(rows[i].Kind);
        EXPECT_EQ(rows[i].Total, counted[i].Total);
        EXPECT_EQ(WheelHolds(wheel, rows[i].Kind), counted[i].Covered == counted[i].Total);
      }
    }
}

TEST(WheelVerification, OneCombinationOfSixNumbers) {
  const TWheel wheel{6, {Block({1, 2, 3, 4, 5})}};
  const std::vector<TCoverage> rows = VerifyWheel(wheel);
  // 1/1: five of the six positions; 5/5: one of the six 5-sets; 2/2: ten of fifteen pairs.
  EXPECT_EQ(rows[0].Covered, 5);
  EXPECT_EQ(rows[0].Total, 6);
  EXPECT_NEAR(rows[0].Percent(), 83.333, 0.001);
  EXPECT_TRUE(rows[1].Held()) << "1/2: any two positions include one of 1..5";
  EXPECT_EQ(rows[5].Kind, (TGuaranteeKind{2, 2}));
  EXPECT_EQ(rows[5].Covered, 10);
  EXPECT_EQ(rows[14].Kind, (TGuaranteeKind{5, 5}));
  EXPECT_EQ(rows[14].Covered, 1);
  EXPECT_FALSE(rows[14].Held());
}

TEST(WheelBounds, SchonheimAndTheBoundsOfLottoDesigns) {
  EXPECT_EQ(SchonheimBound(10, 5, 2), 6);
  EXPECT_EQ(SchonheimBound(10, 5, 3), 14);
  EXPECT_EQ(SchonheimBound(12, 5, 2), 8);
  EXPECT_EQ(SchonheimBound(9, 5, 5), 126) << "only the whole set meets every five in five";
  EXPECT_EQ(WheelLowerBound(18, {3, 3}), SchonheimBound(18, 5, 3));
  EXPECT_EQ(WheelLowerBound(20, {1, 3}), 4) << "positions 1..18 must be met";
  // 2 if 3 on 15 positions: two groups of 8 and 7 positions hold 28 + 21 pairs that must be
  // covered, ten a combination: at least five.
  EXPECT_EQ(WheelLowerBound(15, {2, 3}), 5);
  // No bound may exceed a size that is known to be reached.
  const struct {
    int n;
    TGuaranteeKind kind;
    int64_t reached;
  } known[] = {{10, {2, 2}, 6},  {12, {2, 2}, 9},   {30, {2, 2}, 48}, {10, {3, 3}, 17}, {20, {3, 3}, 133},
               {15, {4, 4}, 295}, {20, {4, 4}, 1068}, {15, {3, 4}, 26}, {20, {3, 4}, 72},  {15, {3, 5}, 13},
               {20, {3, 5}, 39}};
  for (const auto& k : known) EXPECT_LE(WheelLowerBound(k.n, k.kind), k.reached) << k.n << " " << GuaranteeText(k.kind);
}

TEST(WheelText, ReadsPositionsAndWritesThemBack) {
  const TWheel wheel = ParseWheel("01 02 03 04 05\r\n\r\n3-9-4-7-11\r\n");
  EXPECT_EQ(wheel.Numbers, 11) << "N is the largest position";
  EXPECT_EQ(WheelLines(wheel), (std::vector<std::string>{"01 02 03 04 05", "03 04 07 09 11"}));
  EXPECT_EQ(ParseWheel("01 02 03 04 05\n", 12).Numbers, 12);

  for (const auto& [text, numbers] : std::vector<std::pair<std::string, int>>{
           {"01 02 03 04", 0},               // four positions
           {"01 02 03 04 13", 12},           // beyond N
           {"01 02 03 03 05", 0},            // repeated
           {"01 02 03 04 05", 0},            // N 5
           {"01 02 03 04 51", 0},            // beyond 50
           {"\r\n\r\n", 0},                  // nothing
           {"01 02 x3 04 05", 0}}) {
    EXPECT_THROW(ParseWheel(text, numbers), KavrinError) << text;
  }
}

TEST(WheelText, GuaranteesAsText) {
  TGuaranteeKind kind;
  ASSERT_TRUE(GuaranteeFromText("3/4", kind));
  EXPECT_EQ(kind, (TGuaranteeKind{3, 4}));
  EXPECT_EQ(GuaranteeText(kind), "3/4");
  for (const char* bad : {"4/3", "0/2", "3/6", "3", "a/b", ""}) EXPECT_FALSE(GuaranteeFromText(bad, kind)) << bad;
}

}  // namespace
}  // namespace kavrin
