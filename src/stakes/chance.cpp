#include "stakes/chance.h"

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>

#include "core/errors.h"
#include "core/format.h"
#include "core/game.h"

namespace kavrin {
namespace {

constexpr int Numbers = 50;

// Drops the negligible entries at both ends; the largest entry always stays.
TLaw Trimmed(TLaw law) {
  const auto peak = std::max_element(law.P.begin(), law.P.end());
  if (peak == law.P.end()) return TLaw{0, {1.0L}};
  auto first = law.P.begin();
  while (first != peak && *first < NegligibleProbability) ++first;
  auto last = law.P.end();
  while (last - 1 != peak && *(last - 1) < NegligibleProbability) --last;
  law.First += first - law.P.begin();
  law.P.erase(last, law.P.end());
  law.P.erase(law.P.begin(), first);
  return law;
}

// C(n, k) in exact integers, 0 when k > n (the game's Binomial counts a short stake as one ticket).
constexpr int64_t Choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  int64_t c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

// A law from how many of the 2,118,760 draws give each value.
TLaw LawOfCounts(const std::vector<int64_t>& draws) {
  TLaw law{0, {}};
  for (int64_t count : draws) law.P.push_back(static_cast<long double>(count) / static_cast<long double>(FullSetSize));
  return Trimmed(std::move(law));
}

// The draws scored by their part A in the union of the stakes (a draw is A and 5 - |A| numbers
// outside the union). For any per-stake score g of the overlap count, the stakes' total on A is
// the sum over the subsets B of A of N(B), the number of stakes holding B, times the |B|-th
// finite difference of g at 0 (inclusion-exclusion over the part of each stake in A). The union's
// numbers are indexes 0..u-1; a b-subset e_1 < ... < e_b is found by its colex rank, the sum of
// C(e_j, j).
class TUnionWalk {
 public:
  TUnionWalk(std::span<const uint64_t> stakes, const std::array<bool, DrawSize + 1>& winning) {
    uint64_t all = 0;
    for (uint64_t stake : stakes) all |= stake;
    for (int n = 0; n < 64; ++n)
      if (all >> n & 1) union_.push_back(n);
    const int u = static_cast<int>(union_.size());
    for (int b = 0; b <= DrawSize; ++b) {
      held_[b].assign(static_cast<size_t>(choose_[u][b]), 0);
      outside_[b] = Choose(Numbers - u, DrawSize - b);
      // The b-th finite differences of "overlaps" (j) and of "wins" (winning[j]) at 0.
      for (int j = 0; j <= b; ++j) {
        const int64_t sign = (b - j) % 2 ? -1 : 1;
        overlapsStep_[b] += sign * Choose(b, j) * j;
        winsStep_[b] += sign * Choose(b, j) * (winning[j] ? 1 : 0);
      }
    }
    for (uint64_t stake : stakes) {
      std::vector<int> indexes;
      for (int i = 0; i < u; ++i)
        if (stake >> union_[i] & 1) indexes.push_back(i);
      CountSubsets(indexes, 0, 0, 0);
    }
    // The most the stakes can guess together: the five numbers held by the most stakes.
    std::vector<int64_t> heldByNumber(held_[1].begin(), held_[1].end());
    std::sort(heldByNumber.rbegin(), heldByNumber.rend());
    const int64_t most =
        std::accumulate(heldByNumber.begin(), heldByNumber.begin() + std::min(u, DrawSize), int64_t{0});
    overlaps_.assign(static_cast<size_t>(most) + 1, 0);
    wins_.assign(stakes.size() + 1, 0);
  }

  TDrawLaws Laws() {
    const TSubset empty{0, {}};
    Walk(static_cast<int>(union_.size()), 0, &empty, 0, held_[0][0] * winsStep_[0]);
    return {LawOfCounts(overlaps_), LawOfCounts(wins_)};
  }

 private:
  // A subset of the current part A with its ranks shifted: Shifted[s] = the sum of C(e_j, j + s),
  // what its elements add to the rank of a set that has s more elements below them. The walk
  // adds each new element below the others, so a subset's rank with it is C(e, 1) + Shifted[1]:
  // the last level reads the tables in order.
  struct TSubset {
    int32_t Size;
    std::array<int32_t, DrawSize + 1> Shifted;  // below C(50, 5)
  };

  void CountSubsets(const std::vector<int>& indexes, size_t from, int size, int64_t rank) {
    ++held_[size][static_cast<size_t>(rank)];
    if (size == DrawSize) return;
    for (size_t k = from; k < indexes.size(); ++k)
      CountSubsets(indexes, k + 1, size + 1, rank + choose_[indexes[k]][size + 1]);
  }

  void Count(int64_t overlaps, int64_t wins, int size) {
    overlaps_[static_cast<size_t>(overlaps)] += outside_[size];
    wins_[static_cast<size_t>(wins)] += outside_[size];
  }

  // `subsets`: the 2^size subsets of the current part A, whose numbers are all `below` or more.
  void Walk(int below, int size, const TSubset* subsets, int64_t overlaps, int64_t wins) {
    Count(overlaps, wins, size);
    if (size == DrawSize) return;
    const int count = 1 << size;
    if (size == DrawSize - 1) {
      // The last number: every draw here is counted, nothing more is walked. Each subset with
      // the new number reads a run of its table.
      std::array<int64_t, Numbers> lastOverlaps, lastWins;
      std::fill_n(lastOverlaps.begin(), below, overlaps);
      std::fill_n(lastWins.begin(), below, wins);
      for (int s = 0; s < count; ++s) {
        const int b = subsets[s].Size + 1;
        const int32_t* held = held_[b].data() + subsets[s].Shifted[1];
        const int64_t overlapsStep = overlapsStep_[b], winsStep = winsStep_[b];
        for (int i = 0; i < below; ++i) {
          lastOverlaps[i] += overlapsStep * held[i];
          lastWins[i] += winsStep * held[i];
        }
      }
      for (int i = 0; i < below; ++i) Count(lastOverlaps[i], lastWins[i], DrawSize);
      return;
    }
    std::array<TSubset, 1 << DrawSize> next;
    std::copy(subsets, subsets + count, next.begin());
    for (int i = 0; i < below; ++i) {
      int64_t moreOverlaps = 0, moreWins = 0;
      for (int s = 0; s < count; ++s) {
        const TSubset& old = subsets[s];
        TSubset& with = next[count + s];
        with.Size = old.Size + 1;
        for (int shift = 0; shift + with.Size <= DrawSize; ++shift)
          with.Shifted[shift] = static_cast<int32_t>(choose_[i][1 + shift] + old.Shifted[shift + 1]);
        const int64_t held = held_[with.Size][static_cast<size_t>(with.Shifted[0])];
        moreOverlaps += overlapsStep_[with.Size] * held;
        moreWins += winsStep_[with.Size] * held;
      }
      Walk(i, size + 1, next.data(), overlaps + moreOverlaps, wins + moreWins);
    }
  }

  std::vector<int> union_;
  static constexpr std::array<std::array<int64_t, DrawSize + 1>, Numbers + 1> choose_ = [] {
    std::array<std::array<int64_t, DrawSize + 1>, Numbers + 1> c{};
    for (int n = 0; n <= Numbers; ++n)
      for (int b = 0; b <= DrawSize; ++b) c[n][b] = Choose(n, b);
    return c;
  }();
  std::array<std::vector<int32_t>, DrawSize + 1> held_;
  std::array<int64_t, DrawSize + 1> outside_{}, overlapsStep_{}, winsStep_{};
  std::vector<int64_t> overlaps_, wins_;  // draws by the stakes' total
};

}  // namespace

long double TLaw::At(int64_t value) const {
  if (value < First || value > Last()) return 0;
  return P[static_cast<size_t>(value - First)];
}

long double TLaw::TailAtLeast(int64_t value) const {
  const int64_t from = std::max(value, First);
  long double tail = 0;
  for (int64_t v = Last(); v >= from; --v) tail += P[static_cast<size_t>(v - First)];
  return std::clamp(tail, 0.0L, 1.0L);
}

long double TLaw::Mean() const {
  long double mean = 0;
  for (size_t k = 0; k < P.size(); ++k) mean += static_cast<long double>(First + static_cast<int64_t>(k)) * P[k];
  return mean;
}

TLaw OverlapLaw(int m) {
  if (m < 0 || m > Numbers) throw KavrinError(Format("Недопустимое количество чисел ставки: %d", {m}));
  TLaw law{0, {}};
  for (int j = 0; j <= DrawSize; ++j) {
    // Exact integers: C(50, 5) and every product here are far below 2^63.
    const int64_t ways = j > m || DrawSize - j > Numbers - m ? 0 : Binomial(m, j) * Binomial(Numbers - m, DrawSize - j);
    law.P.push_back(static_cast<long double>(ways) / static_cast<long double>(FullSetSize));
  }
  return Trimmed(std::move(law));
}

TDrawLaws SharedDrawLaws(std::span<const uint64_t> stakes, const std::array<bool, DrawSize + 1>& winning) {
  for (uint64_t stake : stakes)
    if (stake >> Numbers != 0 || std::popcount(stake) < 1) throw KavrinError("Недопустимые числа ставки");
  return TUnionWalk(stakes, winning).Laws();
}

TLaw BernoulliLaw(long double p, long double q) { return Trimmed(TLaw{0, {q, p}}); }

TLaw Convolve(const TLaw& a, const TLaw& b) {
  // The outer loop runs over the law with fewer values that can occur: the totals of stakes
  // sharing a draw move in steps of how many stakes hold a number, and the values between are
  // zeros that cost nothing there.
  const auto possible = [](const TLaw& law) { return law.P.size() - std::count(law.P.begin(), law.P.end(), 0.0L); };
  const bool aOuter = possible(a) <= possible(b);
  const TLaw& outer = aOuter ? a : b;
  const TLaw& inner = aOuter ? b : a;
  TLaw sum{a.First + b.First, std::vector<long double>(a.P.size() + b.P.size() - 1, 0.0L)};
  for (size_t i = 0; i < outer.P.size(); ++i) {
    const long double x = outer.P[i];
    if (x == 0) continue;
    long double* out = sum.P.data() + i;
    for (size_t j = 0; j < inner.P.size(); ++j) out[j] += x * inner.P[j];
  }
  return Trimmed(std::move(sum));
}

TLaw ConvolvePower(const TLaw& law, int64_t n) {
  TLaw result{0, {1.0L}};
  TLaw base = law;
  while (n > 0) {
    if (n & 1) result = Convolve(result, base);
    n >>= 1;
    if (n > 0) base = Convolve(base, base);
  }
  return result;
}

TLaw SumLaw(std::span<const std::pair<TLaw, int64_t>> parts) {
  TLaw result{0, {1.0L}};
  for (const auto& [law, count] : parts)
    if (count > 0) result = Convolve(result, ConvolvePower(law, count));
  return result;
}

long double PoissonBinomialTail(std::span<const long double> p, int64_t k) {
  std::map<long double, int64_t> groups;
  for (long double x : p) ++groups[std::clamp(x, 0.0L, 1.0L)];
  std::vector<std::pair<TLaw, int64_t>> parts;
  for (const auto& [x, count] : groups) parts.emplace_back(BernoulliLaw(x, 1 - x), count);
  return SumLaw(parts).TailAtLeast(k);
}

std::vector<long double> HolmAdjust(std::span<const long double> p) {
  const size_t r = p.size();
  std::vector<size_t> order(r);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return p[a] < p[b]; });
  std::vector<long double> adjusted(r);
  long double running = 0;
  for (size_t k = 0; k < r; ++k) {
    const long double scaled = std::min(1.0L, static_cast<long double>(r - k) * std::clamp(p[order[k]], 0.0L, 1.0L));
    running = std::max(running, scaled);
    adjusted[order[k]] = running;
  }
  return adjusted;
}

}  // namespace kavrin
