#pragma once
// What a system gives on a random draw, exactly: over all C(50,5) draws, with the system mapped
// onto any N of the fifty numbers (which N does not matter: only how many drawn numbers fall
// among them, and on which positions).
#include <array>
#include <cstdint>

#include "core/config.h"
#include "wheels/wheel.h"

namespace kavrin {

struct TWheelOdds {
  int64_t Stakes = 0;                   // combinations staked, each a stake of its own
  std::array<long double, 6> Best{};    // probability that the best staked combination matches k
  long double Prize = 0;                // expected prize of all the stakes of one draw
  long double Price = 0;                // what the stakes cost
  long double Profit() const { return Prize - Price; }
};

// With the prize table and the price of the configuration.
TWheelOdds WheelOdds(const TWheel& wheel, const TConfigData& config);
// Every combination of the N numbers staked: what a system is compared with.
TWheelOdds FullSystemOdds(int numbers, const TConfigData& config);

}  // namespace kavrin
