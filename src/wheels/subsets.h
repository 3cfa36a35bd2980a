#pragma once
// Small subsets of the positions 0..49 as bit masks, numbered in colex order: the set
// s0 < s1 < ... has the number C(s0,1) + C(s1,2) + ..., so the k-subsets of 0..n-1 are
// numbered 0..C(n,k)-1 whatever n is, and a table indexed by the number needs no hashing.
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace kavrin::wheels {

inline constexpr int MaxPositions = 50;
inline constexpr int BlockSize = 5;

using TMask = uint64_t;

// C(n, k) for n <= 50, k <= 5.
inline const std::array<std::array<uint32_t, BlockSize + 1>, MaxPositions + 1>& ChooseTable() {
  static const auto table = [] {
    std::array<std::array<uint32_t, BlockSize + 1>, MaxPositions + 1> c{};
    for (int n = 0; n <= MaxPositions; ++n) {
      c[n][0] = 1;
      for (int k = 1; k <= BlockSize; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
  }();
  return table;
}

inline uint32_t Choose(int n, int k) { return n < 0 || k < 0 || k > BlockSize ? 0 : ChooseTable()[n][k]; }

inline uint32_t MaskRank(TMask mask) {
  const auto& c = ChooseTable();
  uint32_t rank = 0;
  for (int j = 1; mask; ++j, mask &= mask - 1) rank += c[std::countr_zero(mask)][j];
  return rank;
}

// Calls f(mask) for every k-subset of 0..n-1, in colex order (so the i-th call has rank i).
template <typename F>
void ForEachSubset(int n, int k, F&& f) {
  if (k == 0) {
    f(TMask{0});
    return;
  }
  if (k > n) return;
  std::array<int, BlockSize> s{};
  for (int i = 0; i < k; ++i) s[i] = i;
  while (true) {
    TMask mask = 0;
    for (int i = 0; i < k; ++i) mask |= TMask{1} << s[i];
    f(mask);
    // The next set in colex order: raise the lowest element that can rise, reset those below.
    int i = 0;
    while (i < k && s[i] + 1 == (i + 1 < k ? s[i + 1] : n)) ++i;
    if (i == k) return;
    ++s[i];
    for (int j = 0; j < i; ++j) s[j] = j;
  }
}

// The set bits of a mask, lowest first.
inline int MaskBits(TMask mask, std::array<int, MaxPositions>& bits) {
  int count = 0;
  for (; mask; mask &= mask - 1) bits[count++] = std::countr_zero(mask);
  return count;
}

}  // namespace kavrin::wheels
