/*
 * Finds the series whose title matches under the locale's case-insensitive comparison, or creates
 * it, then appends the point with x repeated as its decimal label.
 */
#include "stakes/graphdata.h"

#include <algorithm>

#include "core/textcase.h"

namespace kavrin {

TGraphSeries& TGraphData::AddGraphPoint(int x, const std::string& title, long double y, bool markers, bool marks,
                                        TColor color) {
  auto series = std::find_if(Series.begin(), Series.end(),
                             [&](const TGraphSeries& s) { return LocaleSameText(s.Title, title); });
  // Inserting at end() appends, so series keep the order their titles first appear in.
  if (series == Series.end()) series = Series.insert(series, TGraphSeries{title, color, markers, marks, {}});
  series->Points.push_back({static_cast<long double>(x), y, std::to_string(x)});
  return *series;
}

}  // namespace kavrin
