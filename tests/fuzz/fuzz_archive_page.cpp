// A page of the operator's archive, read for the draws it was asked for; whatever it gives must
// be a valid draw in that range with no control character in its date, and a page the download
// accepts follows on in number and date.
#include <algorithm>
#include <set>

#include "app/templatemain.h"
#include "core/errors.h"
#include "core/visibletext.h"
#include "fuzz_support.h"

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    TDrawsArray draws = ReadArchivePage(std::string(fuzz::AsText(data, size)), 1, 50);
    for (const TDrawRec& draw : draws) {
      std::set<int> seen(draw.Numbers.begin(), draw.Numbers.end());
      if (draw.Number < 1 || draw.Number > 50 || seen.size() != DrawSize || *seen.begin() < 1 ||
          *seen.rbegin() > NumberMax || draw.Extra < 1 || draw.Extra > ExtraMax || draw.Date.empty() ||
          HasControlCharacter(draw.Date))
        __builtin_trap();
    }
    std::reverse(draws.begin(), draws.end());
    const TDateTime now = EncodeDateTime(2026, 1, 1, 0, 0);
    if (DownloadBatchProblem({}, draws, now).empty()) {
      for (size_t i = 0; i < draws.size(); ++i) {
        const TDateTime date = DrawTextToDateTime(draws[i].Date);
        if (date <= 0 || date > now + DrawDateTolerance) __builtin_trap();
        if (i > 0 && (draws[i].Number <= draws[i - 1].Number || date < DrawTextToDateTime(draws[i - 1].Date)))
          __builtin_trap();
      }
    }
  } catch (const KavrinError&) {
  }
  return 0;
}
