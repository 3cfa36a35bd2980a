/*
 * Checks, prints, parses and verifies wheels, which are lists of blocks stored as bit masks of
 * positions. TContainCounts is built once per wheel: for every subset of every block it counts how
 * many blocks contain that subset, indexed by subset size and colex rank. Best and Histogram then
 * answer questions about any set of positions from those counts alone. VerifyWheel and WheelHolds
 * walk every P-subset and ask Best for its largest overlap with a block, while WheelLowerBound
 * gives a counting floor on the number of blocks.
 */
#include "wheels/wheel.h"

#include <algorithm>

#include "core/errors.h"
#include "core/format.h"
#include "core/inifile.h"
#include "stakes/systemplay.h"

namespace kavrin {

using namespace wheels;

void CheckWheelKind(int numbers, TGuaranteeKind kind) {
  if (numbers < WheelNumbersMin || numbers > WheelNumbersMax)
    throw KavrinError(Format("Система строится для %d..%d чисел, указано %d.", {WheelNumbersMin, WheelNumbersMax, numbers}));
  if (kind.T < 1 || kind.T > kind.P || kind.P > BlockSize)
    throw KavrinError(Format("Недопустимая гарантия %d/%d: нужно 1 <= T <= P <= 5.", {kind.T, kind.P}));
}

std::string GuaranteeText(TGuaranteeKind kind) { return Format("%d/%d", {kind.T, kind.P}); }

bool GuaranteeFromText(const std::string& text, TGuaranteeKind& kind) {
  const std::string trimmed = Trim(text);
  const size_t slash = trimmed.find('/');
  if (slash == std::string::npos) return false;
  int32_t t, p;
  if (!TextToInt(trimmed.substr(0, slash), t) || !TextToInt(trimmed.substr(slash + 1), p)) return false;
  // kind is written only after the text passes every check, so a failed parse leaves it unchanged.
  if (t < 1 || t > p || p > BlockSize) return false;
  kind = {t, p};
  return true;
}

std::vector<std::string> WheelLines(const TWheel& wheel) {
  std::vector<std::string> lines;
  lines.reserve(wheel.Blocks.size());
  std::array<int, MaxPositions> bits;
  for (TMask block : wheel.Blocks) {
    const int count = MaskBits(block, bits);
    std::string line;
    for (int i = 0; i < count; ++i) {
      if (i) line += ' ';
      // Bits count from 0, so a block with bits 0 and 4 prints as "01 05".
      line += Format("%.2d", {bits[i] + 1});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

TWheel ParseWheel(const std::string& text, int numbers) {
  // A numbers value of 0 or less means the size is taken from the largest position met; a
  // requested size above the maximum is capped here and then refused by the range check below.
  std::vector<uint8_t> identity(numbers > 0 ? std::min(numbers, WheelNumbersMax) : WheelNumbersMax);
  for (size_t i = 0; i < identity.size(); ++i) identity[i] = static_cast<uint8_t>(i + 1);
  const TCombsArray combs = MapSystem(text, identity);
  if (combs.empty()) throw KavrinError("Система не содержит ни одной комбинации!");
  TWheel wheel;
  int largest = 0;
  for (const TComb& comb : combs) {
    TMask block = 0;
    for (uint8_t position : comb) {
      block |= TMask{1} << (position - 1);
      largest = std::max<int>(largest, position);
    }
    wheel.Blocks.push_back(block);
  }
  wheel.Numbers = numbers > 0 ? numbers : largest;
  if (wheel.Numbers < WheelNumbersMin || wheel.Numbers > WheelNumbersMax)
    throw KavrinError(Format("Система должна охватывать от %d до %d чисел, а охватывает %d.",
                             {WheelNumbersMin, WheelNumbersMax, wheel.Numbers}));
  return wheel;
}

int64_t SchonheimBound(int n, int k, int t) {
  if (t <= 1) return (n + k - 1) / k;
  const int64_t inner = SchonheimBound(n - 1, k - 1, t - 1);
  // This gives ceil(n / k · bound(n - 1, k - 1, t - 1)); for n 7, k 3, t 2 the inner value is 3
  // and the result is 7.
  return (n * inner + k - 1) / k;
}

int64_t WheelLowerBound(int numbers, TGuaranteeKind kind) {
  const int n = numbers, t = kind.T, p = kind.P;
  if (t == p) return SchonheimBound(n, BlockSize, t);
  // Every P-set must meet a block, so at most P - 1 positions can lie outside all blocks; the
  // other n - P + 1 need one block per five. For n 10 and P 3 this gives 2.
  if (t == 1) return (n - p + 1 + BlockSize - 1) / BlockSize;
  // Counting: one combination meets at most this many P-sets in T or more positions.
  int64_t most = 0;
  for (int i = t; i <= std::min(p, BlockSize); ++i) most += int64_t{Choose(BlockSize, i)} * Choose(n - BlockSize, p - i);
  const int64_t all = Choose(n, p);
  // For n 10, T 2, P 3: most = 10·5 + 10·1 = 60 and C(10, 3) = 120, so the bound is 2.
  int64_t bound = (all + most - 1) / most;
  if (t == 2) {
    // P positions none of whose pairs is covered would break the guarantee, so the uncovered
    // pairs form a graph without a P-clique; by Turán's theorem the covered pairs then number at
    // least those inside P - 1 groups of near-equal size, and a combination covers ten pairs.
    const int groups = p - 1;
    int64_t pairs = 0;
    for (int g = 0; g < groups; ++g) {
      const int64_t size = n / groups + (g < n % groups ? 1 : 0);
      pairs += size * (size - 1) / 2;
    }
    bound = std::max<int64_t>(bound, (pairs + 9) / 10);
  }
  return bound;
}

namespace wheels {

TContainCounts::TContainCounts(const TWheel& wheel) {
  for (int s = 0; s <= BlockSize; ++s) counts_[s].assign(Choose(wheel.Numbers, s), 0);
  std::array<int, MaxPositions> bits;
  for (TMask block : wheel.Blocks) {
    const int size = MaskBits(block, bits);
    for (uint32_t sub = 0; sub < (1u << size); ++sub) {
      TMask mask = 0;
      for (int i = 0; i < size; ++i)
        if (sub >> i & 1) mask |= TMask{1} << bits[i];
      // Every subset of the block is counted, the empty one included, so counts_[0][0] ends up as
      // the number of blocks.
      ++counts_[std::popcount(mask)][MaskRank(mask)];
    }
  }
}

void TContainCounts::Histogram(const std::array<int, MaxPositions>& bits, int size,
                               std::array<int64_t, BlockSize + 1>& h) const {
  const auto& c = ChooseTable();
  // m[s]: pairs (block, s-subset of J inside the block) = sum over blocks of C(|B ∩ J|, s).
  std::array<int64_t, BlockSize + 1> m{};
  for (uint32_t sub = 0; sub < (1u << size); ++sub) {
    uint32_t rank = 0;
    int j = 0;
    for (int i = 0; i < size; ++i)
      if (sub >> i & 1) rank += c[bits[i]][++j];
    m[j] += counts_[j][rank];
  }
  // Binomial inversion: h[i] = sum over s >= i of (-1)^(s-i) C(s,i) m[s].
  for (int i = 0; i <= BlockSize; ++i) {
    int64_t value = 0;
    for (int s = i; s <= size; ++s) value += ((s - i) % 2 ? -1 : 1) * int64_t{c[s][i]} * m[s];
    // h[i] is then the number of blocks that meet the set in exactly i positions; for i above size
    // the sum is empty and h[i] is 0.
    h[i] = value;
  }
}

int TContainCounts::Best(const std::array<int, MaxPositions>& bits, int size) const {
  const auto& c = ChooseTable();
  int best = 0;
  for (uint32_t sub = 1; sub < (1u << size); ++sub) {
    const int j = std::popcount(sub);
    // A subset no larger than the current best cannot raise it, so its rank lookup is skipped. The
    // result is the largest overlap of the set with any block, or 0 when no block meets it.
    if (j <= best) continue;
    uint32_t rank = 0;
    int k = 0;
    for (int i = 0; i < size; ++i)
      if (sub >> i & 1) rank += c[bits[i]][++k];
    if (counts_[j][rank] > 0) best = j;
  }
  return best;
}

}  // namespace wheels

std::vector<TCoverage> VerifyWheel(const TWheel& wheel) {
  const TContainCounts counts(wheel);
  // reached[p][b]: P-sets whose best combination meets them in b positions.
  std::array<std::array<int64_t, BlockSize + 1>, BlockSize + 1> reached{};
  std::array<int, MaxPositions> bits;
  for (int p = 1; p <= BlockSize; ++p)
    ForEachSubset(wheel.Numbers, p, [&](TMask set) {
      const int size = MaskBits(set, bits);
      ++reached[p][counts.Best(bits, size)];
    });
  std::vector<TCoverage> rows;
  for (int t = 1; t <= BlockSize; ++t)
    for (int p = t; p <= BlockSize; ++p) {
      TCoverage row{{t, p}, 0, Choose(wheel.Numbers, p)};
      // Best never exceeds p, so summing b from t to p counts the P-sets met in at least t
      // positions.
      for (int b = t; b <= p; ++b) row.Covered += reached[p][b];
      rows.push_back(row);
    }
  return rows;
}

bool WheelHolds(const TWheel& wheel, TGuaranteeKind kind) {
  const TContainCounts counts(wheel);
  std::array<int, MaxPositions> bits;
  bool held = true;
  ForEachSubset(wheel.Numbers, kind.P, [&](TMask set) {
    // ForEachSubset cannot stop early, so after the first failure the flag only skips the
    // remaining checks.
    if (held && counts.Best(bits, MaskBits(set, bits)) < kind.T) held = false;
  });
  return held;
}

}  // namespace kavrin
