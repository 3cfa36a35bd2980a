#include "core/csvlayout.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/archive.h"
#include "core/cp1251.h"
#include "core/csv.h"
#include "core/csvdate.h"
#include "core/format.h"
#include "core/inifile.h"
#include "core/textcase.h"
#include "core/textlines.h"

namespace kavrin {
namespace {

constexpr std::array<TCsvColumn, DrawSize> MainColumns = {TCsvColumn::Main1, TCsvColumn::Main2, TCsvColumn::Main3,
                                                          TCsvColumn::Main4, TCsvColumn::Main5};
constexpr std::array<const char*, 10> ColumnNames = {"skip", "number", "date", "time", "n1",
                                                     "n2",   "n3",     "n4",   "n5",   "extra"};
constexpr std::array<const char*, 7> DateFormatNames = {"text",     "dd.mm.yyyy", "yyyy-mm-dd", "dd/mm/yyyy",
                                                        "dd.mm.yy", "mm/dd/yyyy", "undecided"};
// The forms a date column is tried in; of the two slash forms the whole file decides.
constexpr std::array<TCsvDateFormat, 4> DetectedDateForms = {TCsvDateFormat::DayMonthYear, TCsvDateFormat::YearMonthDay,
                                                             TCsvDateFormat::DaySlashMonthYear,
                                                             TCsvDateFormat::DayMonthShortYear};
// Detection looks at the start of a file: enough lines to tell the columns apart, few enough to
// stay quick on any file.
constexpr int DetectionLines = 500;

struct TLine {
  int Number;
  std::string Text;
};

std::vector<TLine> NonBlankLines(const std::string& text, size_t limit) {
  std::vector<TLine> lines;
  int number = 0;
  ForEachLine(text, [&](std::string_view line) {
    ++number;
    if (lines.size() < limit && !Trim(line).empty()) lines.push_back({number, std::string(line)});
  });
  return lines;
}

bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

// Fields between separators; a field in double quotes may hold the separator (two quotes stand
// for one); blanks around a field are dropped.
std::vector<std::string> SplitFields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  size_t p = 0;
  for (;;) {
    while (p < line.size() && IsBlank(line[p]) && line[p] != separator) ++p;
    std::string field;
    if (p < line.size() && line[p] == '"') {
      for (++p; p < line.size(); ++p) {
        if (line[p] == '"') {
          if (p + 1 < line.size() && line[p + 1] == '"')
            ++p;
          else {
            ++p;
            break;
          }
        }
        field += line[p];
      }
      while (p < line.size() && line[p] != separator) ++p;
    } else {
      while (p < line.size() && line[p] != separator) field += line[p++];
      field = Trim(field);
    }
    fields.push_back(field);
    if (p >= line.size()) break;
    ++p;  // the separator
  }
  return fields;
}

bool ReadInt(const std::string& text, int32_t& value) { return TextToInt(text, value); }

int IndexOf(const TCsvLayout& layout, TCsvColumn column) {
  auto it = std::find(layout.Columns.begin(), layout.Columns.end(), column);
  return it == layout.Columns.end() ? -1 : static_cast<int>(it - layout.Columns.begin());
}

// How a draw is known in a file without draw numbers: its day ("dd.mm.yyyy") and its numbers
// ascending, or its numbers alone when the file has no date either (two draws share them about
// once in two million).
std::string DrawKey(const TDrawRec& draw, bool dated) {
  TComb numbers = draw.Numbers;
  SortComb(numbers);
  return (dated ? draw.Date.substr(0, 10) : std::string()) + "|" + CombToText(numbers);
}

struct TReader {
  struct TKnownDraw {
    TDrawRec Draw;
    int Line = 0;  // the file's line that gave it; 0 for the archive's draws
  };
  TCsvRead result;
  int64_t highest = 0;
  TDateTime newest = 0;                           // the archive's newest draw date
  std::unordered_map<int32_t, TKnownDraw> known;  // by number: the archive's draws and the rows read
  std::unordered_set<std::string> keys;           // DrawKey of the archive's draws and of the rows read

  explicit TReader(const TDrawsArray& archive) {
    for (const TDrawRec& d : archive) {
      highest = std::max<int64_t>(highest, d.Number);
      known.emplace(d.Number, TKnownDraw{d, 0});
      newest = std::max(newest, DrawDateValue(d.Date));
    }
  }

  void Reject(int line, std::string reason) { result.Rejected.push_back({line, std::move(reason)}); }

  // Why the row is not the draw already known under its number (other numbers, another extra
  // number or, when `days` is set, another day), or empty.
  std::string Contradiction(const TDrawRec& draw, bool days) const {
    const TKnownDraw& entry = known.at(draw.Number);
    const TDrawRec& other = entry.Draw;
    TComb mine = draw.Numbers, theirs = other.Numbers;
    SortComb(mine);
    SortComb(theirs);
    const bool sameDay =
        !days || draw.Date.empty() || other.Date.empty() || draw.Date.substr(0, 10) == other.Date.substr(0, 10);
    if (mine == theirs && (draw.Extra == 0 || other.Extra == 0 || draw.Extra == other.Extra) && sameDay) return "";
    if (entry.Line > 0)
      return Format("тираж %d уже прочитан в строке %d с другими числами или датой", {draw.Number, entry.Line});
    return Format("в архиве этот тираж другой: %s", {DrawToText(other)});
  }

  // A row whose number is known: present when it is the same draw, rejected when it is another.
  void Known(int line, const TDrawRec& draw, bool days) {
    const std::string contradiction = Contradiction(draw, days);
    if (contradiction.empty()) {
      result.Rows.push_back({line, draw, true});
      return;
    }
    ++result.Contradicting;
    Reject(line, contradiction);
  }

  // The program's own rules, exactly as its import always read its export.
  void ProgramLine(const TLine& line) {
    const std::vector<std::string> fields = SplitCsvLine(line.Text);
    if (fields.size() != 7 && fields.size() != 8) {
      Reject(line.Number, Format("полей %d, а нужно 7 или 8", {static_cast<int>(fields.size())}));
      return;
    }
    const size_t first = fields.size() == 8 ? 1 : 0;
    TDrawRec draw;
    draw.Number = first ? NumberFromText(fields[0]) : static_cast<int32_t>(std::min<int64_t>(highest + 1, INT32_MAX));
    draw.Date = CutDrawDate(fields[first]);
    std::vector<int32_t> mains;
    for (int i = 0; i < DrawSize; ++i) mains.push_back(NumberFromText(fields[first + 1 + i]));
    const int32_t extra = NumberFromText(fields[first + 1 + DrawSize]);
    if (draw.Number <= 0) {
      Reject(line.Number, Format("номер тиража \"%s\" не больше 0", {fields[0]}));
      return;
    }
    // The archive refuses to read a record numbered above its range.
    if (draw.Number > MaxDrawNumber) {
      ++result.InvalidNumbers;
      Reject(line.Number, Format("номер тиража %d больше %d", {draw.Number, MaxDrawNumber}));
      return;
    }
    if (!Numbers(line.Number, mains, extra, draw)) return;
    // The program's date texts are kept as written, so only the numbers tell two draws apart.
    if (known.count(draw.Number)) return Known(line.Number, draw, false);
    Take(line.Number, draw);
  }

  bool Numbers(int line, const std::vector<int32_t>& mains, int32_t extra, TDrawRec& draw) {
    const std::string problem = DrawNumbersProblem(mains, extra);
    if (!problem.empty()) {
      ++result.InvalidNumbers;
      Reject(line, problem);
      return false;
    }
    for (int i = 0; i < DrawSize; ++i) draw.Numbers[i] = static_cast<uint8_t>(mains[i]);
    draw.Extra = static_cast<uint8_t>(extra);
    return true;
  }

  void Take(int line, const TDrawRec& draw) {
    result.Rows.push_back({line, draw, false});
    known.emplace(draw.Number, TKnownDraw{draw, line});
    highest = std::max<int64_t>(highest, draw.Number);
  }

  void LayoutLine(const TLine& line, const TCsvLayout& layout) {
    const std::vector<std::string> fields = SplitFields(line.Text, layout.Separator);
    size_t needed = 0;
    for (size_t i = 0; i < layout.Columns.size(); ++i)
      if (layout.Columns[i] != TCsvColumn::Skip) needed = i + 1;
    if (fields.size() < needed) {
      Reject(line.Number,
             Format("полей %d, а нужно не меньше %d", {static_cast<int>(fields.size()), static_cast<int>(needed)}));
      return;
    }
    auto field = [&](TCsvColumn column) -> const std::string* {
      const int index = IndexOf(layout, column);
      return index < 0 ? nullptr : &fields[index];
    };
    TDrawRec draw;
    if (const std::string* number = field(TCsvColumn::Number)) {
      if (!ReadInt(*number, draw.Number) || draw.Number <= 0 || draw.Number > MaxDrawNumber) {
        Reject(line.Number, Format("номер тиража \"%s\" не читается", {*number}));
        return;
      }
    }
    std::vector<int32_t> mains;
    for (TCsvColumn column : MainColumns) {
      int32_t n = 0;
      if (!ReadInt(*field(column), n)) {
        ++result.InvalidNumbers;
        Reject(line.Number, Format("число \"%s\" не читается", {*field(column)}));
        return;
      }
      mains.push_back(n);
    }
    int32_t extra = 0;
    if (const std::string* text = field(TCsvColumn::Extra)) {
      if (!ReadInt(*text, extra) || extra < 1 || extra > ExtraMax) {
        ++result.InvalidNumbers;
        Reject(line.Number, Format("дополнительное число \"%s\" не от 1 до %d", {*text, ExtraMax}));
        return;
      }
    }
    if (!Numbers(line.Number, mains, extra, draw)) return;
    if (const std::string* date = field(TCsvColumn::Date)) {
      std::optional<std::string> text = ParseCsvDate(*date, layout.DateFormat);
      if (!text) {
        Reject(line.Number, Format("дата \"%s\" не читается", {*date}));
        return;
      }
      draw.Date = *text;
      const std::string* time = field(TCsvColumn::Time);
      int hour = 0, minute = 0;
      if (time && !Trim(*time).empty()) {
        if (!ParseCsvTime(Trim(*time), hour, minute)) {
          Reject(line.Number, Format("время \"%s\" не читается", {*time}));
          return;
        }
        if (layout.DateFormat != TCsvDateFormat::Text && draw.Date.size() == 10)
          draw.Date += Format(" %.2d:%.2d", {hour, minute});
      }
    }
    const bool days = layout.DateFormat != TCsvDateFormat::Text;
    if (field(TCsvColumn::Number)) {
      if (known.count(draw.Number)) return Known(line.Number, draw, days);
      result.Rows.push_back({line.Number, draw, false});
      known.emplace(draw.Number, TKnownDraw{draw, line.Number});
      return;
    }
    const bool dated = field(TCsvColumn::Date) != nullptr;
    const bool present = keys.count(DrawKey(draw, dated)) > 0;
    // Without draw numbers a new row is numbered after the archive's draws: a day before its
    // newest draw would put an older draw after newer ones.
    if (!present && dated && newest > 0 && std::floor(DrawDateValue(draw.Date)) < std::floor(newest)) {
      ++result.Contradicting;
      Reject(line.Number,
             Format("дата %s раньше последнего тиража архива (%s)", {draw.Date, DateTimeToDrawText(newest)}));
      return;
    }
    keys.insert(DrawKey(draw, dated));
    result.Rows.push_back({line.Number, draw, present});
  }

  // The rows to append, oldest first; rows without a number take the next free ones, in the
  // order of their dates when they have them.
  void Finish(const TCsvLayout& layout, bool program) {
    if (program) {
      for (const TCsvRow& row : result.Rows)
        if (!row.Present) result.Appended.push_back(row.Draw);
      return;
    }
    const bool numbered = IndexOf(layout, TCsvColumn::Number) >= 0;
    std::vector<TCsvRow*> order;
    for (TCsvRow& row : result.Rows) order.push_back(&row);
    if (layout.NewestFirst) std::reverse(order.begin(), order.end());
    if (!numbered && IndexOf(layout, TCsvColumn::Date) >= 0)
      std::stable_sort(order.begin(), order.end(), [](const TCsvRow* a, const TCsvRow* b) {
        return DrawDateValue(a->Draw.Date) < DrawDateValue(b->Draw.Date);
      });
    for (TCsvRow* row : order) {
      if (row->Present) continue;
      if (!numbered) row->Draw.Number = static_cast<int32_t>(std::min<int64_t>(++highest, INT32_MAX));
      result.Appended.push_back(row->Draw);
    }
  }
};

TCsvRead ReadLines(const std::vector<TLine>& lines, const TCsvLayout& layout, const TDrawsArray& archive) {
  TReader reader(archive);
  if (!CsvLayoutProblem(layout).empty()) return reader.result;
  const bool program = layout == ProgramCsvLayout();
  if (!program && IndexOf(layout, TCsvColumn::Number) < 0) {
    const bool dated = IndexOf(layout, TCsvColumn::Date) >= 0;
    for (const TDrawRec& d : archive)
      if (!dated || !d.Date.empty()) reader.keys.insert(DrawKey(d, dated));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    if (layout.Header && i == 0) continue;
    if (program)
      reader.ProgramLine(lines[i]);
    else
      reader.LayoutLine(lines[i], layout);
  }
  reader.Finish(layout, program);
  return std::move(reader.result);
}

// ---- header names ----

std::u32string NormalizedName(const std::string& cell) {
  std::u32string name;
  for (char32_t c : CodePoints(cell)) {
    if (c == U' ' || c == U'_' || c == U'.' || c == U'-' || c == U'"' || c == U'\'' || c == U'\t') continue;
    name += LocaleLower(c);
  }
  return name;
}

bool Contains(const std::u32string& name, std::initializer_list<std::u32string_view> parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](std::u32string_view part) { return name.find(part) != name.npos; });
}

bool OneOf(const std::u32string& name, std::initializer_list<std::u32string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Names of the main number columns, followed by 1..5 or, in a header that numbers none of them,
// alone in order.
bool MainNumberBase(const std::u32string& base) {
  return OneOf(base, {U"n", U"ball", U"b", U"num", U"шар", U"число", U"номер", U"number", U"nr", U"no", U"№", U""});
}

// The kind of each header cell, or empty when the line has no column names: a number in it (but
// 1..5, as in the archive list's own header), or no name known besides such numbers.
std::optional<std::vector<TCsvColumn>> HeaderColumns(const std::vector<std::string>& cells) {
  std::vector<TCsvColumn> columns;
  int known = 0, nextMain = 0;
  for (const std::string& cell : cells) {
    int32_t unused = 0;
    if (ReadInt(cell, unused) && (unused < 1 || unused > DrawSize)) return std::nullopt;
    const std::u32string name = NormalizedName(cell);
    TCsvColumn column = TCsvColumn::Skip;
    const char32_t last = name.empty() ? 0 : name.back();
    if (Contains(name, {U"доп", U"extra", U"bonus", U"бонус", U"additional", U"powerball", U"megaball"}) ||
        name == U"e")
      column = TCsvColumn::Extra;
    else if (Contains(name, {U"дата", U"date"}))
      column = TCsvColumn::Date;
    else if (Contains(name, {U"время", U"time"}))
      column = TCsvColumn::Time;
    else if (last >= U'1' && last <= U'5' && MainNumberBase(name.substr(0, name.size() - 1)))
      column = MainColumns[last - U'1'];
    else if (OneOf(name, {U"ball", U"шар", U"число", U"n"}) && nextMain < DrawSize)
      column = MainColumns[nextMain++];
    else if (Contains(name, {U"тираж", U"draw"}) ||
             OneOf(name, {U"number", U"no", U"nr", U"num", U"№", U"#", U"номер", U"id"}))
      column = TCsvColumn::Number;
    if (column != TCsvColumn::Skip && !ReadInt(cell, unused)) ++known;
    columns.push_back(column);
  }
  if (known == 0) return std::nullopt;
  return columns;
}

bool HasDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- detection ----

struct TColumnStats {
  int Integers = 0, Times = 0, DateLike = 0;
  std::array<int, DateFormatNames.size()> Dates{};  // per form; a slash date counts for dd/mm/yyyy
  std::string Example;                              // the first field that looks like a date
};

// Candidate layouts for one separator: from the header's names, or from what the columns hold.
struct TCandidate {
  TCsvLayout Layout;
  bool Named;  // the header names its columns
};

// Which of dd/mm/yyyy and mm/dd/yyyy the dates of the column are, from every line of the file:
// the form that reads them all; of two, the one whose dates rise with the draw numbers (or run
// one way along the file without them); of two still, the one with no new draw dated before the
// archive's newest (without draw numbers every row counts as new); else SlashUndecided.
TCsvDateFormat SlashOrder(const std::string& text, bool header, char separator, int dateColumn, int numberColumn,
                          const TDrawsArray& archive) {
  struct TReading {
    TCsvDateFormat Form;
    bool All = true;
    std::vector<std::pair<int64_t, TDateTime>> Dates;  // (draw number or row, date)
  };
  std::vector<TReading> readings = {{TCsvDateFormat::DaySlashMonthYear, true, {}},
                                    {TCsvDateFormat::MonthSlashDayYear, true, {}}};
  int64_t highest = 0;
  TDateTime newest = 0;
  for (const TDrawRec& d : archive) {
    highest = std::max<int64_t>(highest, d.Number);
    newest = std::max(newest, DrawDateValue(d.Date));
  }
  bool skipHeader = header;
  int64_t row = 0;
  ForEachLine(text, [&](std::string_view line) {
    if (Trim(line).empty()) return;
    if (std::exchange(skipHeader, false)) return;
    const std::vector<std::string> fields = SplitFields(std::string(line), separator);
    int32_t number = 0;
    if (dateColumn >= static_cast<int>(fields.size())) return;
    if (numberColumn >= 0 &&
        (numberColumn >= static_cast<int>(fields.size()) || !ReadInt(fields[numberColumn], number)))
      return;
    std::array<std::optional<std::string>, 2> dates;
    for (size_t r = 0; r < readings.size(); ++r) dates[r] = ParseCsvDate(fields[dateColumn], readings[r].Form);
    if (!dates[0] && !dates[1]) return;  // no date at all: a line that holds no draw
    ++row;
    for (size_t r = 0; r < readings.size(); ++r) {
      if (dates[r])
        readings[r].Dates.push_back({numberColumn >= 0 ? number : row, DrawDateValue(*dates[r])});
      else
        readings[r].All = false;
    }
  });
  auto rising = [&](const TReading& r) {
    std::vector<std::pair<int64_t, TDateTime>> dates = r.Dates;
    std::stable_sort(dates.begin(), dates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    bool up = true, down = true;
    for (size_t i = 1; i < dates.size(); ++i) {
      up = up && dates[i - 1].second <= dates[i].second;
      down = down && dates[i - 1].second >= dates[i].second;
    }
    return up || (numberColumn < 0 && down);
  };
  // With draw numbers the draws above the archive's; without, every row.
  auto afterArchive = [&](const TReading& r) {
    for (const auto& [key, date] : r.Dates)
      if ((numberColumn < 0 || key > highest) && std::floor(date) < std::floor(newest)) return false;
    return true;
  };
  // Each test narrows the readings left unless it would leave none.
  std::vector<const TReading*> left;
  for (const TReading& r : readings)
    if (r.All) left.push_back(&r);
  for (const std::function<bool(const TReading&)>& test :
       {std::function<bool(const TReading&)>(rising), std::function<bool(const TReading&)>(afterArchive)}) {
    if (left.size() != 2) break;
    std::vector<const TReading*> kept;
    for (const TReading* r : left)
      if (test(*r)) kept.push_back(r);
    if (!kept.empty()) left = kept;
  }
  return left.size() == 1 ? left.front()->Form : TCsvDateFormat::SlashUndecided;
}

// The candidates of one separator. A header that names its columns gives its layout alone
// (`named` set). A date column that no form reads sets `problem` and gives none.
void LayoutCandidates(const std::string& text, const std::vector<TLine>& lines, char separator,
                      const TDrawsArray& archive, std::vector<TCandidate>& out, bool& named, std::string& problem) {
  named = false;
  if (lines.empty()) return;
  const std::vector<std::string> first = SplitFields(lines[0].Text, separator);
  const std::optional<std::vector<TCsvColumn>> names = HeaderColumns(first);
  const bool header = names.has_value() || !HasDigit(lines[0].Text);
  const size_t from = header ? 1 : 0;
  if (names) named = CsvLayoutProblem({separator, true, *names, TCsvDateFormat::DayMonthYear, false}).empty();

  std::vector<TColumnStats> stats;
  for (size_t i = from; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitFields(lines[i].Text, separator);
    if (stats.size() < fields.size()) stats.resize(fields.size());
    for (size_t c = 0; c < fields.size(); ++c) {
      int32_t n;
      int hour, minute;
      if (ReadInt(fields[c], n)) ++stats[c].Integers;
      if (ParseCsvTime(fields[c], hour, minute)) ++stats[c].Times;
      if (LooksLikeCsvDate(fields[c]) && stats[c].DateLike++ == 0) stats[c].Example = Trim(fields[c]);
      for (TCsvDateFormat f : DetectedDateForms) {
        const bool slash = f == TCsvDateFormat::DaySlashMonthYear;
        if (ParseCsvDate(fields[c], f) || (slash && ParseCsvDate(fields[c], TCsvDateFormat::MonthSlashDayYear)))
          ++stats[c].Dates[static_cast<size_t>(f)];
      }
    }
  }
  const int rows = static_cast<int>(lines.size() - from);
  if (rows <= 0) return;
  auto most = [&](int count) { return count * 2 > rows; };
  auto bestForm = [&](size_t c, int& count) {
    TCsvDateFormat form = TCsvDateFormat::DayMonthYear;
    count = 0;
    for (TCsvDateFormat f : DetectedDateForms)
      if (stats[c].Dates[static_cast<size_t>(f)] > count) {
        count = stats[c].Dates[static_cast<size_t>(f)];
        form = f;
      }
    return form;
  };

  // The date column: the one the header names, else the column and form that read most often.
  int dateColumn = -1, timeColumn = -1;
  TCsvDateFormat dateFormat = TCsvDateFormat::DayMonthYear;
  if (named) {
    const auto at = std::find(names->begin(), names->end(), TCsvColumn::Date);
    if (at != names->end()) {
      dateColumn = static_cast<int>(at - names->begin());
      int count = 0;
      if (dateColumn < static_cast<int>(stats.size())) dateFormat = bestForm(dateColumn, count);
      if (!most(count)) {
        problem =
            Format("столбец %d \"%s\" назван датой, но даты в нем не читаются", {dateColumn + 1, first[dateColumn]});
        return;
      }
    }
  } else {
    int best = 0;
    for (size_t c = 0; c < stats.size(); ++c) {
      int count = 0;
      const TCsvDateFormat form = bestForm(c, count);
      if (count > best && most(count)) {
        best = count;
        dateColumn = static_cast<int>(c);
        dateFormat = form;
      }
    }
    // Only where the lines split into enough fields to hold a draw: another separator's split
    // says nothing of the file's dates.
    for (size_t c = 0; c < stats.size() && stats.size() > DrawSize; ++c) {
      int count = 0;
      bestForm(c, count);
      if (most(stats[c].DateLike) && !most(count)) {
        problem = Format("даты в столбце %d не читаются, например \"%s\"", {static_cast<int>(c) + 1, stats[c].Example});
        return;
      }
    }
  }

  std::vector<int> integers;
  for (size_t c = 0; c < stats.size(); ++c) {
    if (static_cast<int>(c) == dateColumn) continue;
    if (most(stats[c].Times) && timeColumn < 0 && dateColumn >= 0)
      timeColumn = static_cast<int>(c);
    else if (most(stats[c].Integers))
      integers.push_back(static_cast<int>(c));
  }
  // The order of day and month depends on the number column only; the file is read once for each.
  std::map<int, TCsvDateFormat> slashOrders;
  auto order = [&](TCsvLayout layout) {
    if (layout.DateFormat != TCsvDateFormat::DaySlashMonthYear) return layout;
    const int numberColumn = IndexOf(layout, TCsvColumn::Number);
    auto known = slashOrders.find(numberColumn);
    if (known == slashOrders.end())
      known = slashOrders.emplace(numberColumn, SlashOrder(text, header, separator, dateColumn, numberColumn, archive))
                  .first;
    layout.DateFormat = known->second;
    return layout;
  };
  if (named) {
    out.push_back({order({separator, true, *names, dateFormat, false}), true});
    return;
  }
  // Which integer columns hold the draw number, the five numbers and the extra number: the likely
  // arrangements, the one with a draw number and an extra number first.
  struct TPattern {
    bool number, extra;
  };
  for (TPattern pattern :
       {TPattern{true, true}, TPattern{true, false}, TPattern{false, true}, TPattern{false, false}}) {
    const size_t needed = DrawSize + (pattern.number ? 1 : 0) + (pattern.extra ? 1 : 0);
    if (integers.size() < needed) continue;
    TCsvLayout layout{separator, header, {}, dateFormat, false};
    auto set = [&](int column, TCsvColumn kind) {
      if (layout.Columns.size() <= static_cast<size_t>(column)) layout.Columns.resize(column + 1, TCsvColumn::Skip);
      layout.Columns[column] = kind;
    };
    size_t next = 0;
    if (pattern.number) set(integers[next++], TCsvColumn::Number);
    for (TCsvColumn main : MainColumns) set(integers[next++], main);
    if (pattern.extra) set(integers[next++], TCsvColumn::Extra);
    if (dateColumn >= 0) set(dateColumn, TCsvColumn::Date);
    if (timeColumn >= 0) set(timeColumn, TCsvColumn::Time);
    out.push_back({order(layout), false});
  }
}

// Rows read; 0 when the number column holds no draw numbers: those run in strict order and,
// where all are numbers a main number could be, mostly one apart.
int Score(const TCsvRead& read, const TCsvLayout& layout) {
  if (IndexOf(layout, TCsvColumn::Number) >= 0 && layout != ProgramCsvLayout()) {
    std::vector<int32_t> numbers;
    for (const TCsvRow& row : read.Rows)
      if (!row.Present) numbers.push_back(row.Draw.Number);
    int ones = 0;
    for (size_t i = 1; i < numbers.size(); ++i) {
      if ((numbers[i - 1] < numbers[i]) != (numbers[0] < numbers[1]) || numbers[i - 1] == numbers[i]) return 0;
      if (numbers[i] - numbers[i - 1] == 1 || numbers[i - 1] - numbers[i] == 1) ++ones;
    }
    const bool large = std::any_of(numbers.begin(), numbers.end(), [](int32_t n) { return n > NumberMax; });
    if (!large && numbers.size() > 1 && ones * 2 < static_cast<int>(numbers.size() - 1)) return 0;
  }
  return static_cast<int>(read.Rows.size());
}

// Newest first when the first row is later than the last one, by draw number or else by date.
bool RowsNewestFirst(const TCsvRead& read, const TCsvLayout& layout) {
  if (read.Rows.size() < 2) return false;
  const TDrawRec& first = read.Rows.front().Draw;
  const TDrawRec& last = read.Rows.back().Draw;
  if (IndexOf(layout, TCsvColumn::Number) >= 0) return first.Number > last.Number;
  try {
    return DrawTextToDateTime(first.Date) > DrawTextToDateTime(last.Date);
  } catch (const std::exception&) {
    return false;
  }
}

// A date in another form than the program writes: the file is not one of its exports.
bool ForeignDate(const std::string& date) {
  for (TCsvDateFormat form : {TCsvDateFormat::YearMonthDay, TCsvDateFormat::DaySlashMonthYear,
                              TCsvDateFormat::MonthSlashDayYear, TCsvDateFormat::DayMonthShortYear})
    if (ParseCsvDate(date, form)) return true;
  return false;
}

std::u32string Utf16ToCodePoints(std::string_view bytes, bool bigEndian) {
  std::u32string out;
  auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else {
        c = U'?';
      }
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = U'?';
    }
    out += c;
  }
  return out;
}

std::string ToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool ValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size() || (length == 2 && c < 0xC2)) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

TCsvLayout ProgramCsvLayout() {
  return {';',
          false,
          {TCsvColumn::Number, TCsvColumn::Date, TCsvColumn::Main1, TCsvColumn::Main2, TCsvColumn::Main3,
           TCsvColumn::Main4, TCsvColumn::Main5, TCsvColumn::Extra},
          TCsvDateFormat::Text,
          false};
}

std::string CsvColumnName(TCsvColumn column) { return ColumnNames.at(static_cast<size_t>(column)); }

std::string CsvDateFormatName(TCsvDateFormat format) { return DateFormatNames.at(static_cast<size_t>(format)); }

std::string CsvLayoutToText(const TCsvLayout& layout) {
  std::string text = "sep=";
  text += layout.Separator == '\t' ? std::string("tab") : std::string(1, layout.Separator);
  text += ";header=";
  text += layout.Header ? "1" : "0";
  text += ";cols=";
  for (size_t i = 0; i < layout.Columns.size(); ++i) text += (i ? "," : "") + CsvColumnName(layout.Columns[i]);
  text += ";date=" + CsvDateFormatName(layout.DateFormat);
  text += layout.NewestFirst ? ";order=newest-first" : ";order=oldest-first";
  return text;
}

std::string CsvLayoutProblem(const TCsvLayout& layout) {
  if (layout.Separator != ';' && layout.Separator != ',' && layout.Separator != '\t')
    return "Разделитель полей - не \";\", не \",\" и не табуляция.";
  std::map<TCsvColumn, int> count;
  for (TCsvColumn column : layout.Columns) ++count[column];
  for (TCsvColumn column : MainColumns)
    if (count[column] != 1) return "Каждое из чисел n1..n5 должно быть в одном столбце.";
  for (TCsvColumn column : {TCsvColumn::Number, TCsvColumn::Date, TCsvColumn::Time, TCsvColumn::Extra})
    if (count[column] > 1) return "Столбец " + CsvColumnName(column) + " указан дважды.";
  if (count[TCsvColumn::Time] && !count[TCsvColumn::Date]) return "Столбец времени без столбца даты.";
  if (layout.DateFormat == TCsvDateFormat::SlashUndecided) return CsvUndecidedDatesProblem;
  return "";
}

std::optional<TCsvLayout> CsvLayoutFromText(std::string_view text, const TCsvLayout& base, std::string& error) {
  TCsvLayout layout = base;
  size_t p = 0;
  while (p < text.size()) {
    const size_t equals = text.find('=', p);
    if (equals == std::string_view::npos) {
      error = "expected KEY=VALUE in \"" + std::string(text.substr(p)) + "\"";
      return std::nullopt;
    }
    const std::string key = Trim(text.substr(p, equals - p));
    p = equals + 1;
    std::string value;
    if (key == "sep" && p < text.size() && (text[p] == ';' || text[p] == ',' || text[p] == '\t')) {
      value = std::string(1, text[p++]);
    } else {
      const size_t end = std::min(text.find(';', p), text.size());
      value = Trim(text.substr(p, end - p));
      p = end;
    }
    if (p < text.size() && text[p] == ';') ++p;

    if (key == "sep") {
      if (value == ";" || value == "," || value == "\t")
        layout.Separator = value[0];
      else if (value == "tab")
        layout.Separator = '\t';
      else
        error = "sep takes ';', ',' or tab";
    } else if (key == "header") {
      if (value == "0" || value == "1")
        layout.Header = value == "1";
      else
        error = "header takes 0 or 1";
    } else if (key == "cols") {
      layout.Columns.clear();
      for (const std::string& name : SplitFields(value, ',')) {
        auto known = std::find(ColumnNames.begin(), ColumnNames.end(), name);
        if (known == ColumnNames.end() && name != "-") {
          error = "unknown column " + name + " (number, date, time, n1..n5, extra or skip)";
          break;
        }
        layout.Columns.push_back(name == "-" ? TCsvColumn::Skip : static_cast<TCsvColumn>(known - ColumnNames.begin()));
      }
    } else if (key == "date") {
      auto known = std::find(DateFormatNames.begin(), DateFormatNames.end(), value);
      if (known != DateFormatNames.end() && *known != CsvDateFormatName(TCsvDateFormat::SlashUndecided))
        layout.DateFormat = static_cast<TCsvDateFormat>(known - DateFormatNames.begin());
      else
        error = "date takes text, dd.mm.yyyy, yyyy-mm-dd, dd/mm/yyyy, dd.mm.yy or mm/dd/yyyy";
    } else if (key == "order") {
      if (value == "oldest-first" || value == "newest-first")
        layout.NewestFirst = value == "newest-first";
      else
        error = "order takes oldest-first or newest-first";
    } else {
      error = "unknown key " + key + " (sep, header, cols, date, order)";
    }
    if (!error.empty()) return std::nullopt;
  }
  error = CsvLayoutProblem(layout);
  if (!error.empty()) return std::nullopt;
  return layout;
}

std::string CsvBytesToText(std::string_view bytes) {
  auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xEF\xBB\xBF"))
    bytes.remove_prefix(3);
  else if (starts("\xFF\xFE"))
    return ToUtf8(Utf16ToCodePoints(bytes.substr(2), false));
  else if (starts("\xFE\xFF"))
    return ToUtf8(Utf16ToCodePoints(bytes.substr(2), true));
  else if (!ValidUtf8(bytes))
    return Cp1251ToUtf8(bytes);
  return std::string(bytes);
}

std::optional<TCsvLayout> DetectCsvLayout(const std::string& text, const TDrawsArray& archive, std::string* problem) {
  const std::vector<TLine> lines = NonBlankLines(text, DetectionLines);
  if (lines.empty()) return std::nullopt;
  std::vector<TCandidate> candidates;
  // The program's own export has no header and writes dates as the archive holds them.
  if (!HeaderColumns(SplitFields(lines[0].Text, ';'))) candidates.push_back({ProgramCsvLayout(), false});
  std::string dateProblem;
  bool named = false;
  for (char separator : {';', ',', '\t'}) {
    std::vector<TCandidate> own;
    bool ownNamed = false;
    std::string ownProblem;
    LayoutCandidates(text, lines, separator, archive, own, ownNamed, ownProblem);
    if (dateProblem.empty()) dateProblem = ownProblem;
    // A header that names the columns decides them: its layout or none, never another mapping.
    if (ownNamed && !named) {
      named = true;
      candidates.clear();
      dateProblem = ownProblem;
    }
    if (ownNamed || !named) candidates.insert(candidates.end(), own.begin(), own.end());
    if (named) break;
  }
  // A date column is read or the file refused, never dropped.
  if (!dateProblem.empty()) {
    if (problem) *problem = dateProblem;
    return std::nullopt;
  }

  // Otherwise the layout that reads most lines wins, the earlier of equals.
  std::optional<TCsvLayout> chosen;
  int best = 0;
  for (TCandidate& candidate : candidates) {
    TCsvLayout layout = candidate.Layout;
    // Undecided slash dates read in either order for the count.
    TCsvLayout counted = layout;
    if (counted.DateFormat == TCsvDateFormat::SlashUndecided) counted.DateFormat = TCsvDateFormat::DaySlashMonthYear;
    const TCsvRead read = ReadLines(lines, counted, {});
    if (layout == ProgramCsvLayout() &&
        std::any_of(read.Rows.begin(), read.Rows.end(), [](const TCsvRow& row) { return ForeignDate(row.Draw.Date); }))
      continue;
    // A named number column is taken at the header's word, however its numbers run.
    const int score = candidate.Named ? static_cast<int>(read.Rows.size()) : Score(read, counted);
    if (score > best) {
      best = score;
      if (layout != ProgramCsvLayout()) layout.NewestFirst = RowsNewestFirst(read, counted);
      chosen = layout;
    }
  }
  if (!chosen && problem) *problem = dateProblem;
  return chosen;
}

TCsvRead ReadCsvDraws(const std::string& text, const TCsvLayout& layout, const TDrawsArray& archive) {
  return ReadLines(NonBlankLines(text, SIZE_MAX), layout, archive);
}

std::vector<std::vector<std::string>> CsvFirstFields(const std::string& text, char separator, int count) {
  std::vector<std::vector<std::string>> fields;
  for (const TLine& line : NonBlankLines(text, static_cast<size_t>(std::max(count, 0))))
    fields.push_back(SplitFields(line.Text, separator));
  return fields;
}

std::string CsvRefusalMessage(const std::string& path, const std::string& problem) {
  if (problem.empty()) return Format(CsvNoDrawsMessage, {path});
  return Format("Файл \"%s\" не импортирован: %s.", {path, problem});
}

std::string CsvRejectedLineText(const TCsvRejectedLine& line) {
  return Format("Строка %d: %s", {line.Line, line.Reason});
}

}  // namespace kavrin
