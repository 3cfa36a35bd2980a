/*
 * Reads the date and time fields of CSV lines in fixed forms with a small scanner. Digits and
 * Expect move a shared position forward. A date is checked as a real day through TryEncodeDateTime
 * and rewritten as "dd.mm.yyyy", with " hh:mm" added when a time follows. LooksLikeCsvDate is a
 * looser test of shape only, and DrawDateValue turns a stored date text back into a moment.
 */
#include "core/csvdate.h"

#include "core/archive.h"
#include "core/format.h"
#include "core/inifile.h"

namespace kavrin {
namespace {

// Digits only, 1 to `max` of them; advances `p`.
bool Digits(const std::string& s, size_t& p, int min, int max, int& value) {
  int count = 0;
  value = 0;
  // Reading stops after max digits, and any extra digit stays for the next check. For example,
  // "123" with max 2 gives 12 and leaves '3', which then fails the next Expect.
  while (p < s.size() && count < max && s[p] >= '0' && s[p] <= '9') {
    value = value * 10 + (s[p++] - '0');
    ++count;
  }
  return count >= min;
}

bool Expect(const std::string& s, size_t& p, char c) {
  if (p >= s.size() || s[p] != c) return false;
  ++p;
  return true;
}

// "hh:mm" or "hh:mm:ss" from `p` to the end, 24-hour or 1 to 12 followed by AM or PM.
bool ParseTime(const std::string& s, size_t p, int& hour, int& minute) {
  int second = 0;
  if (!Digits(s, p, 1, 2, hour) || !Expect(s, p, ':') || !Digits(s, p, 2, 2, minute)) return false;
  // Seconds are read only after a second colon; they are range-checked and then dropped.
  if (p < s.size() && s[p] == ':' && (!Expect(s, p, ':') || !Digits(s, p, 2, 2, second))) return false;
  size_t half = p;
  while (half < s.size() && s[half] == ' ') ++half;
  // An AM/PM mark counts only as the last two characters, after optional spaces.
  if (half + 2 == s.size() && (s[half + 1] == 'M' || s[half + 1] == 'm')) {
    const char a = s[half];
    if ((a != 'A' && a != 'a' && a != 'P' && a != 'p') || hour < 1 || hour > 12) return false;
    // 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
    hour = hour % 12 + (a == 'P' || a == 'p' ? 12 : 0);
    p = s.size();
  }
  TDateTime unused;
  // Encoding on a fixed valid day rejects hours above 23 and minutes or seconds above 59.
  return p == s.size() && TryEncodeDateTime(2000, 1, 1, hour, minute, second, unused);
}

std::string DrawDateText(int year, int month, int day, std::optional<std::pair<int, int>> time) {
  std::string text = Format("%.2d.%.2d.%.4d", {day, month, year});
  if (time) text += Format(" %.2d:%.2d", {time->first, time->second});
  return text;
}

}  // namespace

bool ParseCsvTime(const std::string& field, int& hour, int& minute) { return ParseTime(field, 0, hour, minute); }

std::optional<std::string> ParseCsvDate(const std::string& field, TCsvDateFormat format) {
  // The Text form does no parsing and keeps the field as CutDrawDate leaves it.
  if (format == TCsvDateFormat::Text) return CutDrawDate(field);
  const std::string s = Trim(field);
  size_t p = 0;
  int day = 0, month = 0, year = 0;
  bool ok = false;
  switch (format) {
    case TCsvDateFormat::DayMonthYear:
      ok = Digits(s, p, 1, 2, day) && Expect(s, p, '.') && Digits(s, p, 1, 2, month) && Expect(s, p, '.') &&
           Digits(s, p, 4, 4, year);
      break;
    case TCsvDateFormat::DaySlashMonthYear:
      ok = Digits(s, p, 1, 2, day) && Expect(s, p, '/') && Digits(s, p, 1, 2, month) && Expect(s, p, '/') &&
           Digits(s, p, 4, 4, year);
      break;
    case TCsvDateFormat::MonthSlashDayYear:
      ok = Digits(s, p, 1, 2, month) && Expect(s, p, '/') && Digits(s, p, 1, 2, day) && Expect(s, p, '/') &&
           Digits(s, p, 4, 4, year);
      break;
    case TCsvDateFormat::YearMonthDay:
      ok = Digits(s, p, 4, 4, year) && Expect(s, p, '-') && Digits(s, p, 1, 2, month) && Expect(s, p, '-') &&
           Digits(s, p, 1, 2, day);
      break;
    case TCsvDateFormat::DayMonthShortYear:
      ok = Digits(s, p, 1, 2, day) && Expect(s, p, '.') && Digits(s, p, 1, 2, month) && Expect(s, p, '.') &&
           Digits(s, p, 2, 2, year);
      // 69 gives 2069 and 70 gives 1970.
      year += year < 70 ? 2000 : 1900;
      break;
    case TCsvDateFormat::Text:
    // These forms leave ok false, so nothing reads in them.
    case TCsvDateFormat::SlashUndecided: break;
  }
  TDateTime unused;
  // This rejects impossible days such as 31.02.2024.
  if (!ok || !TryEncodeDateTime(year, month, day, 0, 0, 0, unused)) return std::nullopt;
  if (p == s.size()) return DrawDateText(year, month, day, std::nullopt);
  // After the date only the end, a blank or 'T' may follow; the run of them is skipped before the
  // time.
  if (s[p] != ' ' && s[p] != 'T') return std::nullopt;
  while (p < s.size() && (s[p] == ' ' || s[p] == 'T')) ++p;
  int hour = 0, minute = 0;
  if (!ParseTime(s, p, hour, minute)) return std::nullopt;
  return DrawDateText(year, month, day, std::pair{hour, minute});
}

bool LooksLikeCsvDate(const std::string& field) {
  const std::string s = Trim(field);
  size_t p = 0;
  int unused = 0;
  // One to four leading digits cover both year-first and day-first forms.
  if (!Digits(s, p, 1, 4, unused) || p >= s.size()) return false;
  const char separator = s[p];
  if (separator != '.' && separator != '/' && separator != '-') return false;
  ++p;
  if (!Digits(s, p, 1, 2, unused) || !Expect(s, p, separator) || !Digits(s, p, 1, 4, unused)) return false;
  // The rest may hold only characters a time is written with; they are not parsed here.
  return s.find_first_not_of("0123456789:. TAPMapm", p) == std::string::npos;
}

TDateTime DrawDateValue(const std::string& drawDate) {
  try {
    // A text DrawTextToDateTime cannot read throws, and that case, like an empty text, gives 0.
    return drawDate.empty() ? 0 : DrawTextToDateTime(drawDate);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace kavrin
