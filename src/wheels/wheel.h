#pragma once
// A wheel: a system as positions, before it is mapped onto chosen numbers. Its combinations are
// five of the positions 1..N each; it guarantees "T if P" when every P of the N positions share
// at least T with one of its combinations: whenever P of the five drawn numbers are among the N
// played, one staked combination matches T of them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wheels/subsets.h"

namespace kavrin {

inline constexpr int WheelNumbersMin = 6;
inline constexpr int WheelNumbersMax = 50;

struct TWheel {
  int Numbers = 0;                   // N
  std::vector<wheels::TMask> Blocks;  // bit p - 1 stands for position p; five bits each
};

struct TGuaranteeKind {
  int T = 0;
  int P = 0;
  friend bool operator==(const TGuaranteeKind&, const TGuaranteeKind&) = default;
};

// Throws KavrinError unless 6 <= N <= 50 and 1 <= T <= P <= 5.
void CheckWheelKind(int numbers, TGuaranteeKind kind);
// "3/4" and back; nullopt-like false for text that is no T/P with 1 <= T <= P <= 5.
std::string GuaranteeText(TGuaranteeKind kind);
bool GuaranteeFromText(const std::string& text, TGuaranteeKind& kind);

// The system's lines: positions written "%.2d" and joined by single spaces, ascending.
std::vector<std::string> WheelLines(const TWheel& wheel);
// Reads a system text (the local system file's form, in the code page of the file: only digits
// and separators matter). `numbers` 0 takes N as the largest position. Empty lines are skipped.
// Throws KavrinError for a line with fewer than five positions, a position outside 1..N or
// repeated within its line, N outside 6..50, or a text without combinations.
TWheel ParseWheel(const std::string& text, int numbers = 0);

// The Schönheim bound: L(n,k,t) = ceil(n/k * L(n-1,k-1,t-1)), L(n,k,1) = ceil(n/k).
int64_t SchonheimBound(int n, int k, int t);
// A lower bound on the size of any "T if P" system for N numbers: the Schönheim bound when
// T = P; the exact least size ceil((N - P + 1) / 5) when T = 1; otherwise the larger of the
// counting bound (all P-sets over the most one combination can hold) and, for T = 2, Turán's
// bound (the pairs covered must leave no P positions pairwise uncovered, which takes at least
// the pairs inside P - 1 near-equal groups).
int64_t WheelLowerBound(int numbers, TGuaranteeKind kind);

// How far a system holds one guarantee.
struct TCoverage {
  TGuaranteeKind Kind;
  int64_t Covered = 0;  // P-sets of the N positions that meet a combination in T or more
  int64_t Total = 0;    // C(N, P)
  bool Held() const { return Covered == Total; }
  double Percent() const { return Total == 0 ? 100.0 : 100.0 * static_cast<double>(Covered) / Total; }
};

// Every pair 1 <= T <= P <= 5, in the order 1/1, 1/2, ..., 1/5, 2/2, ..., 5/5.
std::vector<TCoverage> VerifyWheel(const TWheel& wheel);
// One guarantee, checked in full.
bool WheelHolds(const TWheel& wheel, TGuaranteeKind kind);

namespace wheels {

// For every subset J of at most five positions, how many blocks contain it; the coverage and
// the odds of a wheel follow from these counts without touching the blocks again.
class TContainCounts {
 public:
  explicit TContainCounts(const TWheel& wheel);
  // How many blocks meet J in at least s positions, summed with multiplicity C(|B ∩ J|, s):
  // the number of (block, s-subset of J inside it) pairs.
  int64_t Pairs(int s, uint32_t rank) const { return counts_[s][rank]; }
  // The histogram of |B ∩ J| over the blocks, for a set J of `size` positions listed in bits.
  void Histogram(const std::array<int, MaxPositions>& bits, int size, std::array<int64_t, BlockSize + 1>& h) const;
  // The largest |B ∩ J| over the blocks.
  int Best(const std::array<int, MaxPositions>& bits, int size) const;

 private:
  std::array<std::vector<int32_t>, BlockSize + 1> counts_;
};

}  // namespace wheels
}  // namespace kavrin
