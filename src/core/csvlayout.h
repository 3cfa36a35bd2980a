#pragma once
// Draw CSV files in the layouts users have besides the program's own: the separator, an optional
// header row, what each column holds, the date form and the order of the rows. A layout is
// detected from the text or given by the user (as a struct in the window, as its text form in
// kavrin-cli); reading a text with a layout gives the draws it holds and the lines that hold none.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/csvdate.h"
#include "core/game.h"

namespace kavrin {

// What a column holds. Main1..Main5 are the five main numbers in the order they were drawn.
enum class TCsvColumn : uint8_t { Skip, Number, Date, Time, Main1, Main2, Main3, Main4, Main5, Extra };

struct TCsvLayout {
  char Separator = ';';             // ';', ',' or '\t'
  bool Header = false;              // the first non-blank line names the columns and holds no draw
  std::vector<TCsvColumn> Columns;  // from the first field on; fields after the last are ignored
  TCsvDateFormat DateFormat = TCsvDateFormat::DayMonthYear;
  bool NewestFirst = false;  // the rows run from the newest draw to the oldest
  friend bool operator==(const TCsvLayout&, const TCsvLayout&) = default;
};

// The export's layout: number;"date";n1;…;n5;extra without a header. Read by the program's own
// rules: an unquoted field ends at a blank too, a line of 7 fields has no draw number and takes
// the next free one, the date is kept as written.
TCsvLayout ProgramCsvLayout();

// "sep=;;header=0;cols=number,date,n1,n2,n3,n4,n5,extra;date=dd.mm.yyyy;order=oldest-first".
// sep is ";", "," or "tab"; cols names each field: number, date, time, n1..n5, extra, or skip;
// date is text, dd.mm.yyyy, yyyy-mm-dd, dd/mm/yyyy, dd.mm.yy or mm/dd/yyyy ("undecided" is only
// written, for a file whose day and month order cannot be told); order is oldest-first or
// newest-first (without a number column, a date column orders the rows whatever it says).
std::string CsvLayoutToText(const TCsvLayout& layout);
// The keys given in `text` replace those of `base`; the others stay. Empty optional and `error`
// set (an English text for the command line) when the text names no layout.
std::optional<TCsvLayout> CsvLayoutFromText(std::string_view text, const TCsvLayout& base, std::string& error);
// Why the layout cannot read a draw (a main number missing or twice, a column twice, the order of
// day and month undecided), or empty.
std::string CsvLayoutProblem(const TCsvLayout& layout);
// What CsvLayoutProblem says of a layout whose order of day and month is undecided.
inline constexpr char CsvUndecidedDatesProblem[] =
    "По файлу не понять, где в датах день, а где месяц: выберите формат даты дд/мм/гггг или мм/дд/гггг.";
// The names of the text form: column kinds and date forms.
std::string CsvColumnName(TCsvColumn column);
std::string CsvDateFormatName(TCsvDateFormat format);

// The file's bytes as UTF-8 text: UTF-8 (a byte order mark dropped) when they are valid UTF-8,
// UTF-16 when they start with its byte order mark, Windows-1251 otherwise.
std::string CsvBytesToText(std::string_view bytes);

// The layout of the file. A header that names the columns decides them: its layout is taken or
// the file refused, never another mapping. Otherwise the layout under which most of the first
// lines read as draws; the program's own layout wins a tie. Whether slash dates put the day or
// the month first is decided from the whole file against `archive` (a day above 12, dates rising
// with the draw numbers, none before the archive's newest draw); when nothing tells, the date
// form is SlashUndecided. Empty when no layout reads a single line as a draw, or when a date
// column cannot be read in any form: `problem` (when given) then says why in Russian, or stays
// empty for the plain "no draws" refusal (CsvNoDrawsMessage).
std::optional<TCsvLayout> DetectCsvLayout(const std::string& text, const TDrawsArray& archive = {},
                                          std::string* problem = nullptr);

struct TCsvRow {
  int Line = 0;          // counted from 1, blank lines and the header included
  TDrawRec Draw;         // as it will be stored; Number 0 for a row already present without a number column
  bool Present = false;  // the archive (or an earlier row) has this draw: it is skipped
};
struct TCsvRejectedLine {
  int Line = 0;
  std::string Reason;  // Russian, for the user
  friend bool operator==(const TCsvRejectedLine&, const TCsvRejectedLine&) = default;
};
struct TCsvRead {
  std::vector<TCsvRow> Rows;               // the lines read as draws, in file order
  std::vector<TCsvRejectedLine> Rejected;  // the non-blank lines that hold no draw, header aside
  int InvalidNumbers = 0;                  // rejected lines whose numbers are no draw
  int Contradicting = 0;                   // rejected lines that contradict the archive or an earlier row
  TDrawsArray Appended;                    // the rows not present, oldest first, numbered
};

// Reads the draws of `text` under `layout` against the archive's draws. A row is present when a
// draw with its number is there (or earlier in the file); without a number column, when a draw
// of the same day has the same numbers (without a date column either, the same numbers). A row
// whose number is there with other numbers, or (without a number column) whose date is before
// the archive's newest draw, contradicts the archive and is rejected. Rows without a number
// column take the numbers after the highest in the archive, ordered by date when there is a date
// column, else oldest first. Main numbers must be five different numbers 1..50; an extra column
// must hold 1..11 (the program's own layout also takes 0, an extra number unknown); without an
// extra column the extra number is 0, unknown. A date column must hold a date.
TCsvRead ReadCsvDraws(const std::string& text, const TCsvLayout& layout, const TDrawsArray& archive);

// The refusal of a file in which no line reads as a draw; %s is the file's path.
inline constexpr char CsvNoDrawsMessage[] = "В файле \"%s\" нет ни одной строки с тиражом: формат файла не распознан!";
// The refusal of a file that detection gave no layout: CsvNoDrawsMessage, or with the problem
// detection named ("Файл \"%s\" не импортирован: %s.").
std::string CsvRefusalMessage(const std::string& path, const std::string& problem);

// The fields of the first `count` non-blank lines as `separator` splits them, for a person
// choosing what each column holds.
std::vector<std::vector<std::string>> CsvFirstFields(const std::string& text, char separator, int count);

// "Строка %d: %s", one line of the list of lines that hold no draw.
std::string CsvRejectedLineText(const TCsvRejectedLine& line);

}  // namespace kavrin
