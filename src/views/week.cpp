/*
 * Counts how many times each number fell on each ISO weekday over a window of draws, then shows
 * that table as grid texts, heat colours and a chart series. CountWeekdays fills Counts and
 * Largest in one pass. The cell, colour and chart functions read the table only through Count,
 * which gives 0 outside it. TWeekView records the revision, offset and depth when it rebuilds.
 */
#include "views/week.h"

#include <cmath>

#include "core/errors.h"
#include "core/inifile.h"
#include "core/money.h"

namespace kavrin {

int IsoWeekday(TDateTime t) {
  // Day 0, 30.12.1899, was a Saturday.
  const long long day = static_cast<long long>(std::floor(t));
  // The shift by 5 makes day 0 give 6, Saturday; the double modulo keeps negative days in range,
  // so day -1 gives 5, Friday.
  return static_cast<int>(((day + 5) % 7 + 7) % 7) + 1;
}

uint32_t TWeekTable::Count(int number, int weekday) const {
  if (number < 0 || number >= WeekGridColumns || weekday < 0 || weekday >= WeekGridRows) return 0;
  return Counts[number][weekday];
}

int BusiestWeekday(const TWeekTable& table) {
  int busiest = 1;
  uint64_t most = 0;
  for (int day = 1; day <= WeekDays; ++day) {
    uint64_t total = 0;
    for (int n = 1; n <= NumberMax; ++n) total += table.Count(n, day);
    // The strict comparison keeps the earlier day when totals tie.
    if (total > most) {
      most = total;
      busiest = day;
    }
  }
  return busiest;
}

TWeekTable CountWeekdays(const TDrawsArray& draws, int offset, int depth) {
  TWeekTable table;
  const TDrawWindow window = AnalysisWindow(static_cast<int>(draws.size()), offset, depth);
  for (int i = window.First; i <= window.Last; ++i) {
    // A draw without a date would otherwise count as a Saturday, the weekday of the value 0.
    if (Trim(draws[i].Date).empty()) continue;
    int weekday;
    try {
      weekday = IsoWeekday(DrawTextToDateTime(draws[i].Date));
    } catch (const KavrinError&) {
      // A date text that fails to convert skips that draw instead of aborting the whole count.
      continue;
    }
    for (const uint8_t n : draws[i].Numbers)
      if (n >= 1 && n <= NumberMax) table.Largest = std::max(table.Largest, ++table.Counts[n][weekday]);
  }
  return table;
}

std::string WeekCellText(const TWeekTable& table, int row, int column) {
  if (row < 0 || row >= WeekGridRows || column < 0 || column >= WeekGridColumns) return {};
  if (row == 0) return column > 0 ? std::to_string(column) : std::string();
  if (column == 0) return WeekDayNames[row - 1];
  const uint32_t count = table.Count(column, row);
  return count > 0 ? std::to_string(count) : std::string();
}

TCellColor WeekCellColor(const TWeekTable& table, int row, int column, bool selected) {
  if (row < 1 || column < 1 || row >= WeekGridRows || column >= WeekGridColumns) return NormalCell;
  if (selected) return HighlightCell;
  const uint32_t count = table.Count(column, row);
  if (table.Largest == 0 || count == 0) return NormalCell;
  // With Largest 10 and count 4, g = 255 - 102 = 153, a pink cell; the largest count gives g = 0,
  // pure red.
  const auto g = static_cast<TColor>(RoundHalfEven(255 - static_cast<long double>(count) * 255 / table.Largest));
  return RgbCell(0xFF0000 | g << 8 | g);
}

TViewSeries WeekChart(const TWeekTable& table, int mode, bool line, int column, int row) {
  TViewSeries series;
  series.Color = ChartGreen;
  series.Style = line ? TSeriesStyle::Line : TSeriesStyle::Bars;
  if (line) {
    series.MarkerSize = 2;
    series.MarkerOutline = ChartMagenta;
  }
  // Mode 1 charts the chosen column over the seven weekdays and ignores row; any other mode charts
  // the row's weekday over all numbers and ignores column.
  if (mode == 1) {
    for (int day = 1; day <= WeekDays; ++day)
      series.Points.push_back(
          {static_cast<long double>(day), static_cast<long double>(table.Count(column, day)), WeekDayNames[day - 1]});
  } else {
    for (int n = 1; n <= NumberMax; ++n)
      series.Points.push_back(
          {static_cast<long double>(n), static_cast<long double>(table.Count(n, row)), std::to_string(n)});
  }
  return series;
}

void TWeekView::Build(const TDrawArchive& archive, int depth) {
  staleness_.Remember({archive.Revision(), archive.Offset(), depth});
  table_ = CountWeekdays(archive.Draws(), archive.Offset(), depth);
}

}  // namespace kavrin
