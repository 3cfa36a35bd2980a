#pragma once
// The laws of random play, computed exactly (no sampling): the overlaps of a stake of m numbers
// with a draw, what several fixed stakes score together on one random draw, sums over
// independent draws by convolution, and Holm's adjustment of p-values for the many rows compared
// at once.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/game.h"

namespace kavrin {

// The distribution of an integer variable: P[k] is the probability of the value First + k.
//
// Laws made by convolution drop the entries below NegligibleProbability at either end of their
// support, so that a sum over a hundred thousand stakes stays a few thousand values wide; the
// mass dropped is below 1e-50 and so is every p-value it could change, which still shows as 0.
struct TLaw {
  int64_t First = 0;
  std::vector<long double> P;

  int64_t Last() const { return First + static_cast<int64_t>(P.size()) - 1; }
  long double At(int64_t value) const;
  // P(X >= value), summed from the far end of the tail so that a small tail keeps its
  // precision; clamped to [0, 1].
  long double TailAtLeast(int64_t value) const;
  long double Mean() const;
};
inline constexpr long double NegligibleProbability = 1e-60L;

// The number of the five drawn numbers (of 50) among the m numbers of a stake: hypergeometric,
// P(K = j) = C(m, j) C(50 - m, 5 - j) / C(50, 5), j = 0..5. m outside 0..50 raises KavrinError.
TLaw OverlapLaw(int m);
// One event of probability p (0 or 1); q = 1 - p is given by the caller when it knows it exactly.
TLaw BernoulliLaw(long double p, long double q);

// What fixed stakes score together on one draw when the draw is a uniform random 5 of 50: the
// law of the sum of their overlaps and the law of how many of them win. Stakes that share numbers
// rise and fall together, so neither is the convolution of the stakes' own laws.
struct TDrawLaws {
  TLaw Overlaps;
  TLaw Wins;
};
// `stakes`: each stake's numbers as a bit mask, bit n - 1 for number n (1..50); `winning`: a prize
// comes with that many overlaps. Exact: only the drawn numbers inside the union of the stakes
// matter, so the draws are counted by their part in the union (all of them when the union is all
// 50 numbers), each scored from how many stakes hold each of its subsets.
TDrawLaws SharedDrawLaws(std::span<const uint64_t> stakes, const std::array<bool, DrawSize + 1>& winning);

// The law of the sum of two independent variables.
TLaw Convolve(const TLaw& a, const TLaw& b);
// The law of the sum of n independent copies (n >= 0; n = 0 is the constant 0).
TLaw ConvolvePower(const TLaw& law, int64_t n);
// The law of the sum of independent variables, each law given with how many times it occurs.
TLaw SumLaw(std::span<const std::pair<TLaw, int64_t>> parts);

// P(X >= k) for X the number of independent events with the probabilities p (Poisson-binomial).
// Equal probabilities are taken together, so many events of a few kinds are cheap.
long double PoissonBinomialTail(std::span<const long double> p, int64_t k);

// Holm's step-down adjustment of R p-values, returned in their given order: sorted ascending, the
// k-th gets the largest over j <= k of min(1, (R - j + 1) p(j)).
std::vector<long double> HolmAdjust(std::span<const long double> p);

}  // namespace kavrin
