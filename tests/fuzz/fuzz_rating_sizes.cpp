// The sizes file beside the rating: read onto a rating's rows, shown, and rewritten as the same
// counts.
#include <cstdlib>

#include "core/errors.h"
#include "fuzz_support.h"
#include "stakes/rating.h"
#include "stakes/ratingview.h"

using namespace kavrin;

namespace {

TRatingsArray Rating() {
  TRatingsArray rows(2);
  rows[0].Key = "01.001: @ FULL#SYSA";
  rows[0].Stakes = 10;
  rows[0].Overlaps = 12;
  rows[1].Key = "Ставка \"вручную\"";
  rows[1].Stakes = 1;
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch scratch;
  TRatingsArray rows = Rating();
  try {
    ReadRatingSizesFile(scratch.Write(RatingSizesFileName, fuzz::AsText(data, size)), rows);
  } catch (const KavrinError&) {
    return 0;
  }
  for (const TRatingData& row : rows) {
    int64_t larger = 0;
    for (int32_t n : row.LargerStakes) {
      if (n < 0) std::abort();
      larger += n;
    }
    if (larger > row.Stakes) std::abort();
    for (int mode = 0; mode < 3; ++mode) (void)RatingsRowCells(row, mode);
  }
  const std::string copy = scratch.Path() + "/copy.lrs";
  try {
    WriteRatingSizesFile(copy, rows);
    TRatingsArray again = Rating();
    ReadRatingSizesFile(copy, again);
    if (again != rows) std::abort();
  } catch (const KavrinError&) {
  }
  return 0;
}
