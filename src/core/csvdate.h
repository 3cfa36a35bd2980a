#pragma once
// The date forms of a CSV file's date column and their reading into the draw's date text.

#include <cstdint>
#include <optional>
#include <string>

#include "core/game.h"

namespace kavrin {

// Each form may carry a time after a blank or "T": hh:mm or hh:mm:ss, 24-hour or with AM/PM.
enum class TCsvDateFormat : uint8_t {
  Text,               // the date text kept as written (cut to 16 characters): the program's own files
  DayMonthYear,       // dd.mm.yyyy
  YearMonthDay,       // yyyy-mm-dd
  DaySlashMonthYear,  // dd/mm/yyyy
  DayMonthShortYear,  // dd.mm.yy, the years 1970 to 2069
  MonthSlashDayYear,  // mm/dd/yyyy
  // dd/mm/yyyy or mm/dd/yyyy: the file cannot tell, the user must. A layout with it reads nothing.
  SlashUndecided,
};

// The date in the draw's date text form, "dd.mm.yyyy" or "dd.mm.yyyy hh:nn" when the field
// carries a time after a blank or "T"; empty when the field does not read in `format`.
std::optional<std::string> ParseCsvDate(const std::string& field, TCsvDateFormat format);

// A time "hh:mm" or "hh:mm:ss", 24-hour or 1 to 12 followed by AM or PM, and nothing else;
// `hour` in 0..23.
bool ParseCsvTime(const std::string& field, int& hour, int& minute);

// Digits with two of ".", "/" or "-" between them, and after them at most what a time is written
// with: a date in some form, read or not.
bool LooksLikeCsvDate(const std::string& field);

// The moment of a draw's date text, 0 when it has none that reads.
TDateTime DrawDateValue(const std::string& drawDate);

}  // namespace kavrin
