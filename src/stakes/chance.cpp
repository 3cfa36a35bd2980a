#include "stakes/chance.h"

#include <algorithm>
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

TLaw BernoulliLaw(long double p, long double q) { return Trimmed(TLaw{0, {q, p}}); }

TLaw Convolve(const TLaw& a, const TLaw& b) {
  TLaw sum{a.First + b.First, std::vector<long double>(a.P.size() + b.P.size() - 1, 0.0L)};
  for (size_t i = 0; i < a.P.size(); ++i) {
    const long double x = a.P[i];
    if (x == 0) continue;
    long double* out = sum.P.data() + i;
    for (size_t j = 0; j < b.P.size(); ++j) out[j] += x * b.P[j];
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
