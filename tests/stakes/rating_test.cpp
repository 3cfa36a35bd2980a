/*
 * Tests the rating table built from checked stakes. RatingsAddStake folds stakes into rows keyed
 * by their comment regardless of letter case. RatingsRowCells and RatingsCsvText render the rows,
 * RatingsCompare and RatingsSortRows order them, and the record and file functions store them in
 * fixed-size records. The graph builders turn draws and stakes into series. Two helpers build a
 * checked manual stake and a bare row, so each test sets only what it checks, and several tests
 * use extreme values like those a damaged file could hold to check that sums saturate and
 * comparisons never overflow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include <algorithm>
#include <climits>
#include <random>

#include "core/errors.h"
#include "core/format.h"
#include "stakes/ratingview.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

// Builds a checked manual stake on five numbers. The first rating test passes -1 overlaps, which
// RatingsAddStake ignores as unchecked even though Checked is set.
TStakeData CheckedStake(const std::string& comment, int overlaps, long double profit, int draw = 10) {
  TStakeData stake;
  stake.Kind = StakeManual;
  stake.DrawNumber = draw;
  stake.Checked = true;
  stake.Numbers = {5, {1, 2, 3, 4, 5}};
  stake.Overlaps.Count = overlaps;
  stake.Profit = TCurrency::FromAmount(profit);
  stake.Comment = comment;
  return stake;
}

// Builds a row directly rather than through RatingsAddStake, so tests can set sums no run of
// stakes would give, including out-of-range ones.
TRatingData Row(const std::string& key, int32_t stakes, int32_t overlaps, long double profit) {
  TRatingData row;
  row.Key = key;
  row.Stakes = stakes;
  row.Overlaps = overlaps;
  row.Profit = TCurrency::FromAmount(profit);
  return row;
}

// Switches the shared decimal separator to a comma for one test's lifetime. The destructor puts
// the point back for the tests that run after it.
struct DecimalComma {
  DecimalComma() { FormatSettings().DecimalSeparator = ","; }
  ~DecimalComma() { FormatSettings().DecimalSeparator = "."; }
};

TEST(Rating, OneCheckedStakeMakesOneRowWithItsEfficiencyInEachMode) {
  DecimalComma comma;
  TRatingsArray rows;
  RatingsAddStake(rows, CheckedStake("Ставка", -1, -100));  // unchecked: ignored
  RatingsAddStake(rows, CheckedStake("Ставка", 2, -100));
  ASSERT_EQ(rows.size(), 1u);
  using Cells = std::array<std::string, RatingsColumnCount>;
  Cells cells = RatingsRowCells(rows[0], 0);
  // One stake with 2 overlaps and -100 profit gives an average of 2,000 and an average profit of
  // -100,00. Cells 6 to 11 count stakes by overlaps, so the 1 lands in the third of them. Cells 12
  // to 17 are the efficiency figures.
  EXPECT_EQ(cells, (Cells{"Ставка", "1", "2", "2,000", "-100,00", "-100,00", "0", "0", "1", "0", "0", "0", "0,577",
                          "0,352", "0,067", "0,005", "0,000", "0,000"}));
  // In modes 1 and 2 the efficiency cells are shown as percentages, and the same row gives
  // different values in each mode.
  cells = RatingsRowCells(rows[0], 1);
  EXPECT_EQ(cells[14], "93,303%");
  EXPECT_EQ(cells[12], "-57,664%");
  cells = RatingsRowCells(rows[0], 2);
  EXPECT_EQ(cells[14], "1493,136%");
  EXPECT_EQ(cells[12], "0,000%");

  // A row with no stakes shows only its key, with no averages taken over zero stakes.
  EXPECT_EQ(RatingsRowCells(TRatingData{"Пусто", 0, 0, {}, {}}, 0), (Cells{"Пусто"}));
}

TEST(Rating, KeysIgnoreLetterCaseAndKeepTheFirstSpelling) {
  TRatingsArray rows;
  RatingsAddStake(rows, CheckedStake("Сценарий Ёлка", 2, -100));
  RatingsAddStake(rows, CheckedStake("сценарий ёЛКА", 5, 900));
  RatingsAddStake(rows, CheckedStake("другой", 0, -100));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Key, "Сценарий Ёлка");
  EXPECT_EQ(rows[0].Stakes, 2);
  // 2 + 5 overlaps make 7 and -100 + 900 profit makes 800. Counts gains one at index 2 and one at
  // index 5, while the key keeps the first stake's spelling.
  EXPECT_EQ(rows[0].Overlaps, 7);
  EXPECT_EQ(rows[0].Profit, TCurrency::FromAmount(800));
  EXPECT_EQ(rows[0].Counts, (std::array<int32_t, 6>{0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(rows[1].Key, "другой");
}

// The look-up by folded text finds what a walk over the rows comparing letter case away finds:
// the first of rows that differ only in case (a file written elsewhere), none for a longer or
// shorter text, and each of many rows.
TEST(Rating, TheKeyIndexFindsTheRowAWalkWouldFind) {
  // Rows 0 and 2 differ only in case, and "alpha " differs from "Alpha" by its trailing space. The
  // 1000 numbered rows follow from index 4.
  TRatingsArray rows = {Row("Ёж", 1, 0, 0), Row("Alpha", 1, 0, 0), Row("ёЖ", 1, 0, 0), Row("alpha ", 1, 0, 0)};
  for (int i = 0; i < 1000; ++i) rows.push_back(Row("Сценарий " + std::to_string(i), 1, 0, 0));
  TRatingKeys keys(rows);
  EXPECT_EQ(keys.Find("ЁЖ"), 0);
  EXPECT_EQ(keys.Find("ALPHA"), 1);
  EXPECT_EQ(keys.Find("alpha "), 3);
  EXPECT_EQ(keys.Find("Еж"), -1) << "Е is no case of Ё";
  EXPECT_EQ(keys.Find("alph"), -1);
  for (int i = 0; i < 1000; i += 37) EXPECT_EQ(keys.Find("сЦЕНАРИЙ " + std::to_string(i)), 4 + i);

  // With the index passed in, "ёж" joins row 0, the first match, and leaves row 2 alone. "Новый"
  // is appended and "НОВЫЙ" then finds it, so the index learns rows that RatingsAddStake appends.
  RatingsAddStake(rows, keys, CheckedStake("ёж", 3, 0));
  RatingsAddStake(rows, keys, CheckedStake("Новый", 1, 0));
  RatingsAddStake(rows, keys, CheckedStake("НОВЫЙ", 2, 0));
  EXPECT_EQ(rows[0].Stakes, 2);
  EXPECT_EQ(rows[2].Stakes, 1);
  ASSERT_EQ(rows.size(), 1005u);
  EXPECT_EQ(rows.back().Key, "Новый");
  EXPECT_EQ(rows.back().Stakes, 2);
}

TEST(Rating, SumsOfARowFromADamagedFileStopAtTheirBounds) {
  // Each sum sits just below its limit, so adding one more stake would overflow. Every field stays
  // at its limit instead.
  TRatingsArray rows = {Row("Ставка", INT32_MAX, INT32_MAX - 1, 0)};
  rows[0].Profit = TCurrency::FromRaw(INT64_MAX - 5);
  rows[0].Counts[2] = INT32_MAX;
  RatingsAddStake(rows, CheckedStake("Ставка", 2, 1));
  EXPECT_EQ(rows[0].Stakes, INT32_MAX);
  EXPECT_EQ(rows[0].Overlaps, INT32_MAX);
  EXPECT_EQ(rows[0].Counts[2], INT32_MAX);
  EXPECT_EQ(rows[0].Profit, TCurrency::FromRaw(INT64_MAX)) << "a profit never wraps round into a loss";

  // The same holds downward: a loss stops at the smallest raw value, and the lower-case comment
  // still finds the row.
  rows[0].Profit = TCurrency::FromRaw(INT64_MIN + 5);
  RatingsAddStake(rows, CheckedStake("ставка", 2, -1));
  EXPECT_EQ(rows[0].Profit, TCurrency::FromRaw(INT64_MIN));
}

TEST(Rating, ComparisonWorksAtAResolutionOfOneHundredth) {
  TRatingData a = Row("a", 1000, 2001, 0.004), b = Row("b", 1000, 2004, 0);
  EXPECT_EQ(RatingsCompare(a, b, 3, 0), 0);  // averages 2.001 and 2.004
  EXPECT_EQ(RatingsCompare(a, b, 4, 0), 0);
  b.Overlaps = 2020;
  // 2.001 rounds to 2.00 and 2.020 to 2.02, a gap of -2 hundredths. Direction 1 turns the sign
  // round.
  EXPECT_EQ(RatingsCompare(a, b, 3, 0), -2);
  EXPECT_EQ(RatingsCompare(a, b, 3, 1), 2);
  a.Profit = TCurrency::FromAmount(0.015);
  EXPECT_EQ(RatingsCompare(a, b, 4, 0), 2);  // 1.5 hundredths round to even
  a.Profit = TCurrency::FromAmount(0.005);
  EXPECT_EQ(RatingsCompare(a, b, 4, 0), 0);
  // Column 1 compares stake counts, and both rows have 1000.
  EXPECT_EQ(RatingsCompare(a, b, 1, 0), 0);
  EXPECT_EQ(RatingsCompare(a, b, 15, 0), 0);  // efficiency columns give no order
  b.Stakes = 0;
  // With b holding no stakes, column 2 compares equal although the sums 2001 and 2020 differ.
  EXPECT_EQ(RatingsCompare(a, b, 2, 0), 0);
  a.Counts[2] = 5;
  b.Stakes = 1;
  // Column 8 is the count of stakes with 2 overlaps, 5 against 0, and the result is the plain
  // difference.
  EXPECT_EQ(RatingsCompare(a, b, 8, 0), 5);
}

TEST(Rating, SortingFollowsTheColumnAndDirection) {
  TRatingsArray rows = {Row("Б", 1, 3, 0), Row("а", 2, 1, 0), Row("B", 3, 9, 0), Row("А", 4, 2, 0),
                        Row("ё", 5, 0, 0), Row("ж", 6, 0, 0), Row("е", 7, 0, 0)};
  auto keys = [&] {
    std::string out;
    for (const TRatingData& row : rows) out += row.Key + " ";
    return out;
  };
  const std::string before = keys();
  // Column 15 is an efficiency column, which gives no order, so the rows stay where they were.
  RatingsSortRows(rows, 15, 1);
  EXPECT_EQ(keys(), before);
  // Keys compare without letter case, Latin before Cyrillic, with ё between е and ж. The tied а
  // and А keep their earlier order.
  RatingsSortRows(rows, 0, 0);
  EXPECT_EQ(keys(), "B а А Б е ё ж ");
  // Column 1 descending orders by stakes from 7 down to 1.
  RatingsSortRows(rows, 1, 1);
  EXPECT_EQ(keys(), "е ж ё А B а Б ");
  // Column 2 ascending puts the zero overlap sums first and B, with 9, last.
  RatingsSortRows(rows, 2, 0);
  EXPECT_EQ(rows.front().Overlaps, 0);
  EXPECT_EQ(rows.back().Key, "B");
}

TEST(Rating, DescendingOrderOfExtremeCountsFromADamagedFile) {
  TRatingsArray rows = {Row("a", INT32_MIN, 0, 0), Row("b", 1, 0, 0), Row("c", INT32_MAX, 0, 0)};
  EXPECT_EQ(RatingsCompare(rows[0], rows[1], 1, 1), INT32_MAX) << "the difference is clamped before it is negated";
  // In descending order the smallest stake count, INT32_MIN, goes last.
  RatingsSortRows(rows, 1, 1);
  EXPECT_EQ(rows[0].Key, "c");
  EXPECT_EQ(rows[2].Key, "a");
}

TEST(Rating, SortingWithRoundedComparisonsStaysInsideTheArray) {
  // Averages 0.003 apart compare equal to their neighbours but not to rows further away.
  TRatingsArray rows;
  // Averages run 2.000, 2.003, 2.006 and so on, so rounding makes neighbours tie while rows
  // further apart differ. The check below only requires that sorting keeps every row exactly once.
  for (int i = 0; i < 2000; ++i) rows.push_back(Row(std::to_string(i), 1000, 2000 + 3 * i, 0));
  std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
  RatingsSortRows(rows, 3, 1);
  std::vector<int> keys;
  for (const TRatingData& row : rows) keys.push_back(std::stoi(row.Key));
  std::sort(keys.begin(), keys.end());
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(keys[i], i);
  EXPECT_GT(rows.front().Overlaps, rows.back().Overlaps);
}

TEST(RatingFile, RecordLayoutAndAFileThatEndsInsideARecord) {
  TRatingData row = Row("Ключ", 3, 7, -12.5);
  row.Counts = {1, 0, 1, 0, 0, 1};
  uint8_t bytes[RatingRecordSize];
  EncodeRatingRecord(row, bytes);
  // Byte 0 holds the key length in bytes, and the key follows from byte 1 at one byte per letter,
  // padded with zeros.
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(bytes[1], 0xCA);  // К in Windows-1251
  EXPECT_EQ(bytes[5], 0);
  // From byte 256 come little-endian 32-bit fields: the stake count, the overlap sum, then the six
  // counts at 264 to 287, so Counts[2] sits at 272 and Counts[5] at 284.
  EXPECT_EQ(bytes[256], 3);
  EXPECT_EQ(bytes[260], 7);
  EXPECT_EQ(bytes[264], 1);
  EXPECT_EQ(bytes[272], 1);
  EXPECT_EQ(bytes[284], 1);
  // The profit's raw value takes the eight little-endian bytes from 288.
  const uint64_t raw = static_cast<uint64_t>(TCurrency::FromAmount(-12.5).Raw());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[288 + i], static_cast<uint8_t>(raw >> (8 * i)));
  EXPECT_EQ(DecodeRatingRecord(bytes), row);

  test::TempDir dir;
  WriteRatingsFile(dir.File(RatingFileName), {row, Row("x", 1, 0, 0)});
  std::string bytesOnDisk = test::ReadBytes(dir.File(RatingFileName));
  EXPECT_EQ(bytesOnDisk.size(), 2 * RatingRecordSize);
  // Three extra bytes leave an incomplete record at the end. Reading throws, but the two whole
  // records before it are already in the array.
  test::WriteBytes(dir.File(RatingFileName), bytesOnDisk + "abc");
  TRatingsArray read;
  EXPECT_THROW(ReadRatingsFile(dir.File(RatingFileName), read), KavrinError);
  EXPECT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], row);
  TRatingsArray none;
  // A missing file is no error and leaves the array empty.
  ReadRatingsFile(dir.File("missing.lrt"), none);
  EXPECT_TRUE(none.empty());
}

TEST(RatingFile, RecordsOutOfRangeAreRefusedByTheirNumber) {
  struct Case {
    const char* name;
    std::function<void(TRatingData&)> damage;
    const char* problem;
  };
  // The damaged row is written second, so each message must name record 2. With 3 stakes the
  // overlap sum must lie from 0 to 15, five per stake, and counts 2 + 2 = 4 exceed the 3 stakes.
  const Case cases[] = {
      {"no stakes", [](TRatingData& r) { r.Stakes = 0; }, "количество ставок 0 меньше 1"},
      {"negative overlaps", [](TRatingData& r) { r.Overlaps = -1; }, "сумма совпадений -1 вне диапазона от 0 до 15"},
      {"more overlaps than five a stake", [](TRatingData& r) { r.Overlaps = 16; }, "сумма совпадений 16"},
      {"negative count", [](TRatingData& r) { r.Counts[2] = -1; }, "количество ставок с 2 совпадениями отрицательно"},
      {"counts above the stakes", [](TRatingData& r) { r.Counts = {2, 2, 0, 0, 0, 0}; },
       "ставок по числу совпадений (4) больше, чем ставок (3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRatingData bad = Row("b", 3, 7, 1);
    c.damage(bad);
    test::TempDir dir;
    WriteRatingsFile(dir.File(RatingFileName), {Row("a", 1, 0, 0), bad});
    TRatingsArray read;
    try {
      ReadRatingsFile(dir.File(RatingFileName), read);
      ADD_FAILURE() << "accepted";
    } catch (const KavrinError& e) {
      EXPECT_NE(std::string(e.what()).find("Файл " + dir.File(RatingFileName) + ", запись 2: " + c.problem),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(Rating, CountersAndProfitSaturateAndSortingNegatesNoSmallestInteger) {
  TRatingsArray rows(1);
  rows[0] = Row("s", INT32_MAX, INT32_MAX, 0);
  rows[0].Counts[5] = INT32_MAX;
  rows[0].Profit = TCurrency::FromRaw(INT64_MAX - 5);
  TStakeData stake;
  stake.DrawNumber = 1;
  stake.Checked = true;
  stake.Comment = "s";
  stake.Overlaps = {5, {1, 2, 3, 4, 5}};
  stake.Profit = TCurrency::FromRaw(100);
  // A hand-built stake with 5 overlaps pushes Stakes, Overlaps and Counts[5] past INT32_MAX and
  // the raw profit past INT64_MAX. All four stay at their limits.
  RatingsAddStake(rows, stake);
  EXPECT_EQ(rows[0].Stakes, INT32_MAX);
  EXPECT_EQ(rows[0].Overlaps, INT32_MAX);
  EXPECT_EQ(rows[0].Counts[5], INT32_MAX);
  EXPECT_EQ(rows[0].Profit.Raw(), INT64_MAX);
  stake.Profit = TCurrency::FromRaw(INT64_MIN);
  rows[0].Profit = TCurrency::FromRaw(-1);
  // -1 plus INT64_MIN would pass below the smallest raw value, so the profit stops there.
  RatingsAddStake(rows, stake);
  EXPECT_EQ(rows[0].Profit.Raw(), INT64_MIN);

  // Counts whose difference clamps to the smallest integer, sorted descending.
  TRatingData negative = Row("neg", 1, 0, 0);
  negative.Counts[0] = INT32_MIN;
  TRatingData positive = Row("pos", 1, 0, 0);
  positive.Counts[0] = INT32_MAX;
  // Column 6 compares Counts[0]. INT32_MIN minus INT32_MAX clamps to INT32_MIN, and the descending
  // negation gives INT32_MAX rather than overflowing.
  EXPECT_EQ(RatingsCompare(negative, positive, 6, 1), INT32_MAX);
  TRatingsArray sorted = {negative, positive, Row("zero", 1, 0, 0)};
  RatingsSortRows(sorted, 6, 1);
  EXPECT_EQ(sorted.front().Key, "pos");
}

TEST(RatingExport, HeaderOfAllCaptionsAndTwelveFieldsPerRow) {
  TRatingsArray rows;
  RatingsAddStake(rows, CheckedStake("Ставка \"вручную\"", 2, -100));
  RatingsAddStake(rows, CheckedStake("b", 1, 0.5));
  RatingsAddStake(rows, CheckedStake("b", 0, 0));
  RatingsAddStake(rows, CheckedStake("c", 5, 1000));
  const std::string text = RatingsCsvText(rows);
  // The header and three rows, one per distinct comment, each end in CRLF. The header carries all
  // 18 captions while rows carry only the first 12 fields.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  EXPECT_EQ(
      text.substr(0, text.find("\r\n")),
      "\"Комментарий\";\"Ставок\";\"Угадано\";\"Среднее\";\"Профит\";\"Ср. профит\";\"0\";\"1\";\"2\";\"3\";\"4\";"
      "\"5\";\"E0\";\"E1\";\"E2\";\"E3\";\"E4\";\"E5\"");
  // Quotes inside the key are doubled, and numbers use a point. The lone stake gives an average of
  // 2.000 and a profit and average profit of -100.00.
  EXPECT_NE(text.find("\r\n\"Ставка \"\"вручную\"\"\";1;2;2.000;-100.00;-100.00;0;0;1;0;0;0\r\n"), std::string::npos);
  // Two stakes with 1 and 0 overlaps give an average of 0.500. A profit of 0.50 gives an average
  // profit of 0.25, and one stake each goes to counts 0 and 1.
  EXPECT_NE(text.find("\r\n\"b\";2;1;0.500;0.50;0.25;1;1;0;0;0;0\r\n"), std::string::npos);
}

TEST(RatingGraphs, ProfitByDrawsHasTheDrawProfitItsMeanAndTheRunningSum) {
  TProfitDrawArray draws;
  // With no draws the graph cannot be built and throws.
  EXPECT_THROW(ProfitByDrawsGraph(draws), KavrinError);
  draws.Add(10, TCurrency::FromAmount(-100));
  draws.Add(11, TCurrency::FromAmount(400));
  draws.Add(10, TCurrency::FromAmount(-50));
  // The second entry for draw 10 merges with the first, summing to -150.
  ASSERT_EQ(draws.Items().size(), 2u);
  TGraphData graph = ProfitByDrawsGraph(draws);
  EXPECT_EQ(graph.Caption, StakesGraphDrawsCaption);
  ASSERT_EQ(graph.Series.size(), 3u);
  EXPECT_EQ(graph.Series[0].Title, "Суммарный профит ставок по тиражу");
  EXPECT_EQ(graph.Series[0].Color, 0x008000u);
  EXPECT_EQ(graph.Series[0].Points, (std::vector<TGraphPoint>{{10, -150, "10"}, {11, 400, "11"}}));
  EXPECT_EQ(graph.Series[1].Title, "Среднее значение");
  EXPECT_FALSE(graph.Series[1].Markers);
  // The mean line is flat at (-150 + 400) / 2 = 125 across both draws.
  EXPECT_EQ(graph.Series[1].Points, (std::vector<TGraphPoint>{{10, 125, "10"}, {11, 125, "11"}}));
  EXPECT_EQ(graph.Series[2].Title, "Накопленное значение");
  EXPECT_EQ(graph.Series[2].Color, 0xFF0000u);
  // The running sum goes -150, then -150 + 400 = 250.
  EXPECT_EQ(graph.Series[2].Points, (std::vector<TGraphPoint>{{10, -150, "10"}, {11, 250, "11"}}));
}

// The prediction for the next draw is made before a test run adds the stakes of the draws before
// it: the lines still run forward in time.
TEST(RatingGraphs, PointsRunByDrawNumberWhateverTheFileOrder) {
  TProfitDrawArray draws;
  draws.Add(1501, TCurrency::FromAmount(-100));
  draws.Add(1491, TCurrency::FromAmount(50));
  draws.Add(1492, TCurrency::FromAmount(30));
  const TGraphData profit = ProfitByDrawsGraph(draws);
  ASSERT_EQ(profit.Series.size(), 3u);
  EXPECT_EQ(profit.Series[0].Points,
            (std::vector<TGraphPoint>{{1491, 50, "1491"}, {1492, 30, "1492"}, {1501, -100, "1501"}}));
  // Once the draws are sorted the running sum goes 50, 80, then 80 - 100 = -20.
  EXPECT_EQ(profit.Series[2].Points,
            (std::vector<TGraphPoint>{{1491, 50, "1491"}, {1492, 80, "1492"}, {1501, -20, "1501"}}));

  // The stakes of one draw keep their file order.
  TGraphData stakes{StakesGraphOverlapCaption, {}};
  for (const auto& [draw, overlaps] : {std::pair{1501, 1}, {1491, 2}, {1492, 0}, {1491, 3}})
    AddStakeGraphPoint(stakes, CheckedStake("a", overlaps, 0, draw), {"a"}, false);
  ASSERT_EQ(stakes.Series.size(), 1u);
  EXPECT_EQ(stakes.Series[0].Points,
            (std::vector<TGraphPoint>{{1491, 2, "1491"}, {1491, 3, "1491"}, {1492, 0, "1492"}, {1501, 1, "1501"}}));
}

TEST(RatingGraphs, StakePointsGoToTheSeriesOfTheirCommentWhateverItsCase) {
  TGraphData graph{StakesGraphProfitsCaption, {}};
  // With true the point's Y is the profit. A series is made only for comments in the list, matched
  // without case, and its title keeps the first stake's spelling.
  AddStakeGraphPoint(graph, CheckedStake("Alpha", 2, -100, 10), {"alpha"}, true);
  AddStakeGraphPoint(graph, CheckedStake("ALPHA", 1, 50, 11), {"alpha"}, true);
  AddStakeGraphPoint(graph, CheckedStake("beta", 3, 0, 11), {"alpha"}, true);
  TStakeData unchecked = CheckedStake("alpha", 2, 0, 12);
  unchecked.Checked = false;
  // The unchecked stake and the "beta" stake outside the list add no points.
  AddStakeGraphPoint(graph, unchecked, {"alpha"}, true);
  ASSERT_EQ(graph.Series.size(), 1u);
  EXPECT_EQ(graph.Series[0].Title, "Alpha");
  EXPECT_EQ(graph.Series[0].Points, (std::vector<TGraphPoint>{{10, -100, "10"}, {11, 50, "11"}}));
}

TEST(RatingGraphs, OverlapCountsBesideRandomPlayForTheMostStakes) {
  TRatingData a = Row("a", 3, 2, 0), b = Row("b", 5, 4, 0);
  b.Counts = {1, 2, 1, 1, 0, 0};
  TGraphData graph = RatingsOverlapGraph({a, b});
  ASSERT_EQ(graph.Series.size(), 3u);
  EXPECT_EQ(graph.Series[0].Title, "Нормальные значения");
  EXPECT_EQ(graph.Series[0].Color, 0x808080u);
  // The grey reference series is scaled by the 5 stakes of b, the row with the most stakes.
  EXPECT_NEAR(static_cast<double>(graph.Series[0].Points[2].Y), 141900.0 * 5 / 2118760, 1e-12);
  EXPECT_EQ(graph.Series[2].Title, "b");
  // Rows follow the reference series in order, so b is the third series. Point 1 holds its
  // Counts[1] of 2.
  EXPECT_EQ(graph.Series[2].Points[1].Y, 2);
  EXPECT_FALSE(graph.Series[2].Marks);
}

}  // namespace
}  // namespace kavrin
