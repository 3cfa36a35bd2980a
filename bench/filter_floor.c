/* The floor of one filter pass on this machine: plain C, no program around it. The full set of
 * 2,118,760 combinations (five bytes each, ascending) is filtered by a mask of numbers into a
 * second array, as the combination list's filter does at best. Prints the best of RUNS passes
 * in milliseconds; bench/scenario_demo.sh divides the backtest's time by it. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { Numbers = 50, Size = 5, FullSet = 2118760, Runs = 20 };

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

int main(void) {
  uint8_t* all = malloc((size_t)FullSet * Size);
  uint8_t* kept = malloc((size_t)FullSet * Size);
  if (!all || !kept) return 1;
  size_t n = 0;
  for (int a = 1; a <= Numbers; ++a)
    for (int b = a + 1; b <= Numbers; ++b)
      for (int c = b + 1; c <= Numbers; ++c)
        for (int d = c + 1; d <= Numbers; ++d)
          for (int e = d + 1; e <= Numbers; ++e) {
            uint8_t* comb = all + n++ * Size;
            comb[0] = (uint8_t)a, comb[1] = (uint8_t)b, comb[2] = (uint8_t)c, comb[3] = (uint8_t)d, comb[4] = (uint8_t)e;
          }
  double best = 1e300;
  size_t count = 0;
  for (int run = 0; run < Runs; ++run) {
    /* A different mask each run, so that nothing is computed once for all of them. */
    const uint64_t removed = (1ull << (run % Numbers + 1)) | (1ull << ((run * 7) % Numbers + 1));
    const double start = Now();
    count = 0;
    for (size_t i = 0; i < FullSet; ++i) {
      const uint8_t* comb = all + i * Size;
      const uint64_t mask =
          (1ull << comb[0]) | (1ull << comb[1]) | (1ull << comb[2]) | (1ull << comb[3]) | (1ull << comb[4]);
      uint8_t* out = kept + count * Size;
      for (int k = 0; k < Size; ++k) out[k] = comb[k];
      count += (mask & removed) == 0;
    }
    const double elapsed = Now() - start;
    if (elapsed < best) best = elapsed;
  }
  printf("%.3f %zu\n", best, count);
  free(all);
  free(kept);
  return 0;
}
