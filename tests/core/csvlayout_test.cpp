/*
 * Tests the layout-aware CSV import. DetectCsvLayout guesses the separator, header, column roles,
 * date form and row order from the text, and sometimes from the archive. A layout also has a
 * key=value text form that parses back into it. ReadCsvDraws reads rows under a layout against an
 * archive and returns the draws to append, the rejected lines with their line numbers, and one row
 * record per draw read. Also covered are byte encodings, refusal messages, slash dates that cannot
 * be told apart, and the import preview.
 */
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/csv.h"
#include "core/csvlayout.h"
#include "core/csvpreview.h"
#include "core/format.h"
#include "core/textcase.h"
#include "support/draws.h"

namespace kavrin {
namespace {

using test::Draw;

// A layout's text form with the keys given, the others as `base` has them.
TCsvLayout Layout(const std::string& text, const TCsvLayout& base = {}) {
  // A text that does not parse fails the test, and a default layout is returned so the test can go
  // on.
  std::string error;
  std::optional<TCsvLayout> layout = CsvLayoutFromText(text, base, error);
  EXPECT_TRUE(layout) << text << ": " << error;
  return layout.value_or(TCsvLayout{});
}

struct LayoutCase {
  const char* name;
  std::string text;
  std::string layout;  // the layout detected, in its text form
  // The first and the last draw appended to an archive that ends with draw 700.
  TDrawRec first, last;
  size_t appended;
};

class DetectedLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DetectedLayouts, ReadAsTheUserMeantThem) {
  const LayoutCase& c = GetParam();
  const std::optional<TCsvLayout> layout = DetectCsvLayout(c.text);
  ASSERT_TRUE(layout);
  EXPECT_EQ(CsvLayoutToText(*layout), c.layout);
  // The archive ends with draw 700, so rows without a number become 701, 702 and so on.
  const TDrawsArray archive = {Draw(700, {1, 2, 3, 4, 5}, 1, "01.01.2000 00:00")};
  const TCsvRead read = ReadCsvDraws(c.text, *layout, archive);
  // The message is built only when the expectation fails, that is, when Rejected has a line.
  EXPECT_TRUE(read.Rejected.empty()) << CsvRejectedLineText(read.Rejected.front());
  ASSERT_EQ(read.Appended.size(), c.appended);
  // Appended runs oldest first whatever the file's order, so front and back are the oldest and
  // newest draws read.
  for (const auto& [got, want] : {std::pair{read.Appended.front(), c.first}, std::pair{read.Appended.back(), c.last}}) {
    EXPECT_EQ(got.Number, want.Number);
    EXPECT_EQ(got.Numbers, want.Numbers);
    EXPECT_EQ(got.Extra, want.Extra);
    EXPECT_EQ(got.Date, want.Date);
  }
}

// In ProgramExport the third line has no number and gets 701, after the archive's 700, not after
// the file's 2. ISO dates become dd.mm.yyyy with no time, a separate time column joins the date,
// seconds are dropped, and AM/PM becomes 24-hour time (9:00 PM is 21:00, 12:05 AM is 00:05). A
// two-digit year 26 reads as 2026, and with no extra column the extra is 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DetectedLayouts,
    ::testing::Values(
        LayoutCase{
            "ProgramExport",
            "1;\"01.02.2020 21:00\";47;5;33;12;41;7\r\n2;\"\";1;2;3;4;50;11\r\n\"08.02.2020 21:00\";9;8;7;6;5;4\r\n",
            "sep=;;header=0;cols=number,date,n1,n2,n3,n4,n5,extra;date=text;order=oldest-first",
            Draw(1, {47, 5, 33, 12, 41}, 7, "01.02.2020 21:00"), Draw(701, {9, 8, 7, 6, 5}, 4, "08.02.2020 21:00"), 3},
        LayoutCase{"EnglishHeaderIsoDates",
                   "Draw,Date,N1,N2,N3,N4,N5,Extra\n"
                   "1501,2024-03-05,40,2,11,7,30,3\n1502,2024-03-08,1,50,49,3,4,11\n1503,2024-03-12,6,16,26,36,46,1\n",
                   "sep=,;header=1;cols=number,date,n1,n2,n3,n4,n5,extra;date=yyyy-mm-dd;order=oldest-first",
                   Draw(1501, {40, 2, 11, 7, 30}, 3, "05.03.2024"), Draw(1503, {6, 16, 26, 36, 46}, 1, "12.03.2024"),
                   3},
        LayoutCase{"RussianHeaderNewestFirst",
                   "№ тиража;Дата тиража;Шар 1;Шар 2;Шар 3;Шар 4;Шар 5;Доп. шар\n"
                   "1503;12.03.2024 21:30;6;16;26;36;46;1\n1502;08.03.2024 21:30;1;50;49;3;4;11\n"
                   "1501;05.03.2024 21:30;40;2;11;7;30;3\n",
                   "sep=;;header=1;cols=number,date,n1,n2,n3,n4,n5,extra;date=dd.mm.yyyy;order=newest-first",
                   Draw(1501, {40, 2, 11, 7, 30}, 3, "05.03.2024 21:30"),
                   Draw(1503, {6, 16, 26, 36, 46}, 1, "12.03.2024 21:30"), 3},
        LayoutCase{"TabsWithoutHeaderOrNumber",
                   "2024-03-05 21:30:00\t40\t2\t11\t7\t30\t3\n2024-03-08 21:30:00\t1\t50\t49\t3\t4\t11\n",
                   "sep=tab;header=0;cols=date,n1,n2,n3,n4,n5,extra;date=yyyy-mm-dd;order=oldest-first",
                   Draw(701, {40, 2, 11, 7, 30}, 3, "05.03.2024 21:30"),
                   Draw(702, {1, 50, 49, 3, 4}, 11, "08.03.2024 21:30"), 2},
        LayoutCase{"SlashDatesWithTimeColumn",
                   "date,time,ball1,ball2,ball3,ball4,ball5,bonus\n"
                   "15/03/2024,21:30,6,16,26,36,46,1\n08/03/2024,21:30,1,50,49,3,4,11\n",
                   "sep=,;header=1;cols=date,time,n1,n2,n3,n4,n5,extra;date=dd/mm/yyyy;order=newest-first",
                   Draw(701, {1, 50, 49, 3, 4}, 11, "08.03.2024 21:30"),
                   Draw(702, {6, 16, 26, 36, 46}, 1, "15.03.2024 21:30"), 2},
        LayoutCase{"UsDatesWithAmPm",
                   "Draw,Date,N1,N2,N3,N4,N5,Extra\n"
                   "1501,11/28/2026 9:00 PM,40,2,11,7,30,3\n1502,12/01/2026 12:05 AM,1,50,49,3,4,11\n",
                   "sep=,;header=1;cols=number,date,n1,n2,n3,n4,n5,extra;date=mm/dd/yyyy;order=oldest-first",
                   Draw(1501, {40, 2, 11, 7, 30}, 3, "28.11.2026 21:00"),
                   Draw(1502, {1, 50, 49, 3, 4}, 11, "01.12.2026 00:05"), 2},
        LayoutCase{"ShortYearsAndAmPmTimeColumn",
                   "Дата;Время;Шар 1;Шар 2;Шар 3;Шар 4;Шар 5\n"
                   "28.11.26;9:00 PM;40;2;11;7;30\n01.12.26;9:00 pm;1;50;49;3;4\n",
                   "sep=;;header=1;cols=date,time,n1,n2,n3,n4,n5;date=dd.mm.yy;order=oldest-first",
                   Draw(701, {40, 2, 11, 7, 30}, 0, "28.11.2026 21:00"),
                   Draw(702, {1, 50, 49, 3, 4}, 0, "01.12.2026 21:00"), 2},
        // Without draw numbers the dates order the rows, whichever way the file runs.
        LayoutCase{"NewestFirstWithoutNumbersByDate",
                   "Дата;n1;n2;n3;n4;n5\n05.03.2024;1;2;3;4;5\n26.02.2024;6;7;8;9;10\n01.03.2024;11;12;13;14;15\n",
                   "sep=;;header=1;cols=date,n1,n2,n3,n4,n5;date=dd.mm.yyyy;order=newest-first",
                   Draw(701, {6, 7, 8, 9, 10}, 0, "26.02.2024"), Draw(703, {1, 2, 3, 4, 5}, 0, "05.03.2024"), 3},
        LayoutCase{"ArchiveListCopy",
                   "Тираж\t1\t2\t3\t4\t5\tE\tS\tДата тиража\n"
                   "8\t50\t1\t2\t3\t4\t11\t60\t04.02.2020 21:00\n7\t5\t12\t33\t41\t47\t7\t138\t01.02.2020 21:00\n",
                   "sep=tab;header=1;cols=number,n1,n2,n3,n4,n5,extra,skip,date;date=dd.mm.yyyy;order=newest-first",
                   Draw(7, {5, 12, 33, 41, 47}, 7, "01.02.2020 21:00"),
                   Draw(8, {50, 1, 2, 3, 4}, 11, "04.02.2020 21:00"), 2},
        LayoutCase{"NumbersOnlyNoExtra", "101,5,12,33,41,47\n102,6,13,34,42,48\n103,7,14,35,43,49\n",
                   "sep=,;header=0;cols=number,n1,n2,n3,n4,n5;date=dd.mm.yyyy;order=oldest-first",
                   Draw(101, {5, 12, 33, 41, 47}, 0, ""), Draw(103, {7, 14, 35, 43, 49}, 0, ""), 3},
        LayoutCase{"FiveNumbersAndExtraWithoutNumber", "5;12;33;41;47;7\n16;13;34;42;48;1\n2;14;35;43;49;11\n",
                   "sep=;;header=0;cols=n1,n2,n3,n4,n5,extra;date=dd.mm.yyyy;order=oldest-first",
                   Draw(701, {5, 12, 33, 41, 47}, 7, ""), Draw(703, {2, 14, 35, 43, 49}, 11, ""), 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The same table as UTF-8, UTF-8 with a byte-order mark, single-byte Cyrillic and UTF-16LE with a
// mark must all come out as the same UTF-8 text.
TEST(CsvLayout, TextEncodingsOfTheSameFile) {
  const std::string utf8 = "Тираж;Дата;Число 1;Число 2;Число 3;Число 4;Число 5\n5;01.02.2020;1;2;3;4;5\n";
  std::string utf16 = "\xFF\xFE";
  // Each code point goes in as two little-endian bytes, which holds because every character here
  // is below 0x10000.
  for (char32_t c : CodePoints(utf8)) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, Utf8ToCp1251(utf8), utf16}) {
    const std::string text = CsvBytesToText(bytes);
    EXPECT_EQ(text, utf8);
    const std::optional<TCsvLayout> layout = DetectCsvLayout(text);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Columns[0], TCsvColumn::Number);
    EXPECT_TRUE(layout->Header);
  }
}

TEST(CsvLayout, FilesWithoutDrawsAreNotTakenForAny) {
  // The garbage string is given a length of 16 because it holds a zero byte; "1,1,3,4,5,5" fails
  // under every reading because its numbers repeat.
  for (const std::string& text :
       {std::string(""), std::string("\n \r\n"), std::string("name,age\nBob,42\nAnn,37\n"),
        std::string("1;2;3\n4;5;6\n"), std::string("1,1,3,4,5,5\n7,7,7,7,7,7\n"),  // numbers repeat however read
        std::string("Дата;Сумма\n01.02.2020;100\n"), std::string("\x01\xFF\xFE\x00garbage;;;\"\"\"\n", 16)}) {
    EXPECT_FALSE(DetectCsvLayout(text)) << text;
  }
  // A single draw among noise is still a draw.
  EXPECT_TRUE(DetectCsvLayout("noise\n1;\"\";1;2;3;4;5;1\nmore noise\n"));
}

TEST(CsvLayout, RejectedLinesCarryTheirLineNumbers) {
  const std::string text = "Draw,Date,N1,N2,N3,N4,N5,Extra\n"  // 1: the header
                           "1,2024-03-05,40,2,11,7,30,3\n"
                           "\n"                              // 3: blank, counted
                           "2,2024-03-08,1,1,49,3,4,11\n"    // 4: repeated number
                           "3,2024-02-30,1,2,3,4,5,1\n"      // 5: no such day
                           "4,2024-03-15,1,2,3,4,5,12\n"     // 6: extra 12
                           "5,2024-03-19,1,2,3,4,51,1\n"     // 7: 51
                           "6,2024-03-22,1,2,3,4\n"          // 8: short
                           "x,2024-03-26,1,2,3,4,5,1\n"      // 9: no draw number
                           "1,2024-03-05,40,2,11,7,30,3\n";  // 10: read before: skipped, not rejected
  const TCsvLayout layout = *DetectCsvLayout(text);
  const TCsvRead read = ReadCsvDraws(text, layout, {});
  std::vector<std::string> rejected;
  for (const TCsvRejectedLine& line : read.Rejected) rejected.push_back(CsvRejectedLineText(line));
  const std::vector<std::string> expected = {"Строка 4: число 1 повторяется",
                                             "Строка 5: дата \"2024-02-30\" не читается",
                                             "Строка 6: дополнительное число \"12\" не от 1 до 11",
                                             "Строка 7: число 51 вне диапазона от 1 до 50",
                                             "Строка 8: полей 6, а нужно не меньше 8",
                                             "Строка 9: номер тиража \"x\" не читается"};
  EXPECT_EQ(rejected, expected);
  EXPECT_EQ(read.InvalidNumbers, 3);
  ASSERT_EQ(read.Rows.size(), 2u);
  EXPECT_FALSE(read.Rows[0].Present);
  EXPECT_TRUE(read.Rows[1].Present);
  EXPECT_EQ(read.Rows[1].Line, 10);
  EXPECT_EQ(read.Appended.size(), 1u);
}

// Rows are matched by number where the file has one. Otherwise they match on the day and the set
// of numbers, so 5;4;3;2;1 matches draw 10's 1..5 and the third row matches the second.
TEST(CsvLayout, DrawsAlreadyInTheArchiveAreSkipped) {
  const TDrawsArray archive = {Draw(10, {1, 2, 3, 4, 5}, 1, "05.03.2024 21:30"), Draw(11, {6, 7, 8, 9, 10}, 2, "")};
  // By number where the file has one.
  TCsvRead read = ReadCsvDraws("10,1,2,3,4,5\n12,1,2,3,4,6\n", Layout("sep=,;cols=number,n1,n2,n3,n4,n5"), archive);
  ASSERT_EQ(read.Appended.size(), 1u);
  EXPECT_EQ(read.Appended[0].Number, 12);
  // Without one, by the day and the numbers, whatever their order and the time.
  read = ReadCsvDraws("05.03.2024;5;4;3;2;1\n05.03.2024;5;4;3;2;6\n05.03.2024;5;4;3;2;6\n",
                      Layout("sep=;;cols=date,n1,n2,n3,n4,n5"), archive);
  ASSERT_EQ(read.Appended.size(), 1u);
  EXPECT_EQ(read.Appended[0].Number, 12);
  EXPECT_EQ(read.Appended[0].Numbers, (TComb{5, 4, 3, 2, 6}));
  EXPECT_EQ(read.Appended[0].Extra, 0) << "no extra column: unknown";
  EXPECT_EQ(read.Rows.size(), 3u);
}

// A round trip through the text form gives an equal layout. Keys not given take the base's values,
// "-" names a skipped column, and each bad text is refused with a non-empty error.
TEST(CsvLayout, TextFormRoundTripsAndRefusesWhatNamesNoLayout) {
  for (const TCsvLayout& layout :
       {ProgramCsvLayout(),
        Layout("sep=tab;header=1;cols=skip,date,time,n5,n4,n3,n2,n1,extra;date=dd/mm/yyyy;order=newest-first"),
        Layout("date=mm/dd/yyyy;cols=n1,n2,n3,n4,n5,date"), Layout("date=dd.mm.yy;cols=n1,n2,n3,n4,n5,date")})
    EXPECT_EQ(Layout(CsvLayoutToText(layout)), layout);
  // Keys not given keep the base's values.
  TCsvLayout changed = Layout("header=1;date=yyyy-mm-dd", ProgramCsvLayout());
  EXPECT_TRUE(changed.Header);
  EXPECT_EQ(changed.Columns, ProgramCsvLayout().Columns);
  EXPECT_EQ(changed.DateFormat, TCsvDateFormat::YearMonthDay);
  EXPECT_EQ(Layout("cols=n1,-,n2,n3,n4,n5").Columns[1], TCsvColumn::Skip);

  for (const char* bad :
       {"sep=|", "header=yes", "cols=n1,n2,n3,n4", "cols=n1,n2,n3,n4,n5,n5", "cols=a,n1,n2,n3,n4,n5",
        "cols=time,n1,n2,n3,n4,n5", "date=undecided", "date=mm.dd.yy", "order=random", "colour=red", "sep"}) {
    std::string error;
    EXPECT_FALSE(CsvLayoutFromText(bad, ProgramCsvLayout(), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(CsvLayout, ProgramLayoutWinsOnlyForItsOwnFiles) {
  // Unreadable dates are the program's own texts, kept as written.
  const std::string own = "1;\"сб, 8 февраля\";1;2;3;4;5;1\r\n2;\"вечер\";6;7;8;9;10;2\r\n";
  // The program's own files keep dates it cannot read as written text.
  EXPECT_EQ(DetectCsvLayout(own), ProgramCsvLayout());
  EXPECT_EQ(ReadCsvDraws(own, ProgramCsvLayout(), {}).Appended[0].Date, "сб, 8 февраля");
  // The same columns with dates the program never writes are read as dates.
  const std::optional<TCsvLayout> iso = DetectCsvLayout("1;2020-02-08;1;2;3;4;5;1\n2;2020-02-11;6;7;8;9;10;2\n");
  ASSERT_TRUE(iso);
  EXPECT_EQ(iso->DateFormat, TCsvDateFormat::YearMonthDay);
  EXPECT_EQ(ReadCsvDraws("1;2020-02-08;1;2;3;4;5;1\n", *iso, {}).Appended[0].Date, "08.02.2020");
}

// The detector's refusals: a header it knows decides the columns (never another mapping that
// drops one), a date column is read or the file refused, a file without a draw row is refused.
TEST(CsvLayout, RefusedWholeWhateverTheHeader) {
  const struct {
    const char* name;
    std::string text;
    std::string problem;  // empty: the plain "no draws" refusal
  } cases[] = {
      {"KnownHeaderRowsNoDraws", "Тираж;Дата;Шар 1;Шар 2;Шар 3;Шар 4;Шар 5;Доп\n2004;1;2;3;4;6;7;8\nитого;;;;;;;\n",
       "столбец 2 \"Дата\" назван датой, но даты в нем не читаются"},
      {"KnownHeaderNoNumbers", "Тираж;Дата;Шар 1;Шар 2;Шар 3;Шар 4;Шар 5;Доп\n7;01.02.2021;a;b;c;d;e;1\n", ""},
      {"UnreadableDates", "7;31.31.2021;1;2;3;4;5;1\n8;32.31.2021;6;7;8;9;10;2\n",
       "даты в столбце 2 не читаются, например \"31.31.2021\""},
  };
  for (const auto& c : cases) {
    std::string problem = "unset";
    // The problem starts as "unset", so the check proves the detector writes it, an empty string
    // for the plain refusal.
    EXPECT_FALSE(DetectCsvLayout(c.text, {}, &problem)) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
  }
  // An empty problem gives the "no draw row" message; any other is put into the "not imported"
  // message.
  EXPECT_EQ(CsvRefusalMessage("/f.csv", ""),
            "В файле \"/f.csv\" нет ни одной строки с тиражом: формат файла не распознан!");
  EXPECT_EQ(CsvRefusalMessage("/f.csv", "даты в столбце 2 не читаются"),
            "Файл \"/f.csv\" не импортирован: даты в столбце 2 не читаются.");
}

// Whether a slash date puts the day or the month first is decided from the whole file and the
// archive; when nothing tells, the user must say it.
TEST(CsvLayout, DayOrMonthFirstFromTheWholeFile) {
  // The archive's newest date is 10.07.2027, which the "NotBeforeTheArchive" case compares
  // against.
  const TDrawsArray archive = {Draw(700, {1, 2, 3, 4, 5}, 1, "10.07.2027 21:00")};
  // 599 ambiguous rows come first, so only the 600th row's day 13 shows that the day comes first.
  std::string rows;  // a day above 12 only on the 600th line, past what the columns are told from
  for (int i = 1; i < 600; ++i) rows += Format("%d;01/02/2028;1;2;3;4;5;6\n", {i + 700});
  // Rising draw numbers decide too: day-first gives 02.01 then 01.02, rising, while month-first
  // would fall. In "NotBeforeTheArchive" month-first would put 07/08 at 08.07.2027, before the
  // archive's 10.07.2027, so day-first wins.
  const struct {
    const char* name;
    std::string text;
    TCsvDateFormat form;
    std::string firstDate;  // of the rows read under it
  } cases[] = {
      {"ADayAbove12", "1;11/28/2027;1;2;3;4;5;6\n2;12/01/2027;1;2;3;4;6;7\n", TCsvDateFormat::MonthSlashDayYear,
       "28.11.2027"},
      {"ADayAbove12AtTheEnd", rows + "1300;13/02/2028;1;2;3;4;5;6\n", TCsvDateFormat::DaySlashMonthYear, "01.02.2028"},
      {"RisingWithDrawNumbers", "701;02/01/2028;1;2;3;4;5;6\n702;01/02/2028;1;2;3;4;6;7\n",
       TCsvDateFormat::DaySlashMonthYear, "02.01.2028"},
      {"NotBeforeTheArchive", "07/08/2027;1;2;3;4;5;6\n08/08/2027;6;7;8;9;10;11\n", TCsvDateFormat::DaySlashMonthYear,
       "07.08.2027"},
      {"CannotTell", "01/02/2028;1;2;3;4;5;6\n01/02/2028;6;7;8;9;10;11\n", TCsvDateFormat::SlashUndecided, ""},
  };
  for (const auto& c : cases) {
    const std::optional<TCsvLayout> layout = DetectCsvLayout(c.text, archive);
    ASSERT_TRUE(layout) << c.name;
    EXPECT_EQ(layout->DateFormat, c.form) << c.name;
    const TCsvRead read = ReadCsvDraws(c.text, *layout, archive);
    // With the form undecided, no row is read and the preview shows the question until a form is
    // picked.
    if (c.firstDate.empty()) {
      EXPECT_EQ(CsvLayoutProblem(*layout), CsvUndecidedDatesProblem) << c.name;
      EXPECT_TRUE(read.Rows.empty()) << c.name;
      EXPECT_NE(CsvLayoutToText(*layout).find(";date=undecided;"), std::string::npos);
      // The window's preview asks: the question instead of rows until the user picks a form.
      TCsvPreview preview = CsvImportPreview(c.text, *layout, archive);
      EXPECT_EQ(preview.Problem, CsvUndecidedDatesProblem);
      EXPECT_TRUE(preview.Rows.empty());
      TCsvLayout picked = *layout;
      picked.DateFormat = TCsvDateFormat::MonthSlashDayYear;
      preview = CsvImportPreview(c.text, picked, archive);
      EXPECT_EQ(preview.Problem, "");
      ASSERT_FALSE(preview.Rows.empty());
      // The date is the preview row's third column: under month-first, 01/02/2028 reads as
      // 02.01.2028.
      EXPECT_EQ(preview.Rows[0][2], "02.01.2028");
      EXPECT_EQ(CsvDateFormatCaptions().at(static_cast<size_t>(TCsvDateFormat::SlashUndecided)), "дд/мм или мм/дд?");
    } else {
      ASSERT_FALSE(read.Rows.empty()) << c.name;
      EXPECT_EQ(read.Rows.front().Draw.Date, c.firstDate) << c.name;
    }
  }
}

// Rows that contradict the archive or an earlier row are named and counted, never dropped
// silently; the same draw again is only skipped.
TEST(CsvLayout, RowsContradictingTheArchiveAreNamed) {
  const TDrawsArray archive = {Draw(10, {1, 2, 3, 4, 5}, 1, "05.03.2024 21:30")};
  const std::string numbered = "Draw,Date,N1,N2,N3,N4,N5,Extra\n"
                               "10,2024-03-05,5,4,3,2,1,1\n"  // the same draw: skipped
                               "10,2024-03-05,1,2,3,4,6,1\n"  // other numbers
                               "10,2024-03-06,1,2,3,4,5,1\n"  // another day
                               "11,2024-03-08,6,7,8,9,10,2\n"
                               "11,2024-03-08,6,7,8,9,11,2\n";  // other numbers than line 5
  const TCsvRead read = ReadCsvDraws(numbered, *DetectCsvLayout(numbered, archive), archive);
  std::vector<std::string> rejected;
  for (const TCsvRejectedLine& line : read.Rejected) rejected.push_back(CsvRejectedLineText(line));
  const std::string other =
      "Строка %d: в архиве этот тираж другой: Тираж № 10 от 05.03.2024 21:30, значения: 1;2;3;4;5 e:1";
  EXPECT_EQ(rejected,
            (std::vector<std::string>{Format(other, {3}), Format(other, {4}),
                                      "Строка 6: тираж 11 уже прочитан в строке 5 с другими числами или датой"}));
  EXPECT_EQ(read.Contradicting, 3);
  ASSERT_EQ(read.Appended.size(), 1u);
  EXPECT_EQ(read.Appended[0].Number, 11);

  // The program's own files: by the numbers.
  const TCsvRead own =
      ReadCsvDraws("10;\"05.03.2024 21:30\";1;2;3;4;5;1\r\n10;\"\";1;2;3;4;6;1\r\n", ProgramCsvLayout(), archive);
  EXPECT_EQ(own.Rows.size(), 1u);
  ASSERT_EQ(own.Rejected.size(), 1u);
  EXPECT_EQ(own.Rejected[0].Line, 2);

  // Without draw numbers, a new draw dated before the archive's newest.
  const TCsvRead dated =
      ReadCsvDraws("01.03.2024;6;7;8;9;10\n05.03.2024;6;7;8;9;10\n", Layout("sep=;;cols=date,n1,n2,n3,n4,n5"), archive);
  ASSERT_EQ(dated.Rejected.size(), 1u);
  EXPECT_EQ(CsvRejectedLineText(dated.Rejected[0]),
            "Строка 1: дата 01.03.2024 раньше последнего тиража архива (05.03.2024 21:30)");
  EXPECT_EQ(dated.Appended.size(), 1u);
}

}  // namespace
}  // namespace kavrin
