// Generated systems against the best sizes known: for each case the size the generator reaches in
// its time on every core, the best known size, their ratio, the time, and the exact verification
// of the result (with its own time). Prints a Markdown table.
//   bench_wheels [SECONDS] [N/T/P ...]   (30 seconds a case and the table below by default)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "wheels/wheelgen.h"

namespace {

using namespace kavrin;

struct TCase {
  int Numbers;
  TGuaranteeKind Kind;
  int64_t Best;  // the best size known; 0 when none is given
};

// The La Jolla Covering Repository's C(N,5,T) for T if T; for T if P with P > T the sizes a good
// simulated annealing reaches in about a minute.
const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {10, {2, 2}, 6},    {12, {2, 2}, 9},    {15, {2, 2}, 13},   {18, {2, 2}, 18},   {20, {2, 2}, 21},
      {25, {2, 2}, 30},   {30, {2, 2}, 48},   {10, {3, 3}, 17},   {12, {3, 3}, 29},   {15, {3, 3}, 56},
      {18, {3, 3}, 94},   {20, {3, 3}, 133},  {25, {3, 3}, 256},  {30, {3, 3}, 461},  {10, {4, 4}, 51},
      {12, {4, 4}, 113},  {15, {4, 4}, 295},  {18, {4, 4}, 664},  {20, {4, 4}, 1068}, {15, {3, 4}, 26},
      {18, {3, 4}, 50},   {20, {3, 4}, 72},   {15, {3, 5}, 13},   {18, {3, 5}, 23},   {20, {3, 5}, 39},
  };
  return cases;
}

int64_t KnownBest(int n, TGuaranteeKind kind) {
  for (const TCase& c : Cases())
    if (c.Numbers == n && c.Kind == kind) return c.Best;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 30;
  std::vector<TCase> cases;
  for (int i = 2; i < argc; ++i) {
    int n, t, p;
    if (std::sscanf(argv[i], "%d/%d/%d", &n, &t, &p) != 3) {
      std::fprintf(stderr, "usage: bench_wheels [SECONDS] [N/T/P ...]\n");
      return 2;
    }
    cases.push_back({n, {t, p}, KnownBest(n, {t, p})});
  }
  if (cases.empty()) cases = Cases();

  std::printf("| N | T/P | size | best known | ratio | bound | generation, s | verification, s | holds |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  for (const TCase& c : cases) {
    TWheelRequest request;
    request.Numbers = c.Numbers;
    request.Kind = c.Kind;
    request.Seconds = seconds;
    const TWheelResult result = GenerateWheel(request);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<TCoverage> coverage = VerifyWheel(result.Wheel);
    const double verifying = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bool holds = false;
    for (const TCoverage& row : coverage)
      if (row.Kind == c.Kind) holds = row.Held();
    const auto size = static_cast<long long>(result.Wheel.Blocks.size());
    std::printf("| %d | %d/%d | %lld | %s | %s | %lld | %.1f | %.3f | %s |\n", c.Numbers, c.Kind.T, c.Kind.P, size,
                c.Best ? std::to_string(c.Best).c_str() : "—",
                c.Best ? std::to_string(static_cast<double>(size) / static_cast<double>(c.Best)).substr(0, 5).c_str() : "—",
                static_cast<long long>(result.Bound), result.Seconds, verifying, holds ? "yes" : "NO");
    std::fflush(stdout);
  }
}
