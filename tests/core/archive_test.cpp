/*
 * Tests the draw archive's file format and its in-memory rules. Files are built byte by byte with
 * Record, so the expected bytes do not depend on the encoder under test, and each test writes into
 * its own temporary directory. Saved records are read back and compared, and damaged or unreadable
 * files are loaded on purpose. After a Load that failed, Save must refuse to write until a Load
 * succeeds. Later tests cover lookup by draw number, positions counted back from the newest draw,
 * the offset's marks, revisions and the checks on a downloaded batch.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <optional>

#include "core/archive.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/format.h"
#include "support/draws.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

using test::Draw;

// One archive record built by hand from the layout: number LE at 0, numbers at 4..8, extra at 9,
// length byte at 10 and 16 characters at 11..26, padding at 27.
std::string Record(int32_t number, std::array<uint8_t, 5> numbers, uint8_t extra, const std::string& dateBytes) {
  // Starts zero-filled, so the padding byte at 27 and every date byte past the given length stay
  // zero.
  std::string r(28, '\0');
  // Writes the number little-endian through uint32_t, so a negative number's shifts are well
  // defined; 0x01020304 gives the bytes 04 03 02 01.
  for (int i = 0; i < 4; ++i) r[i] = static_cast<char>((static_cast<uint32_t>(number) >> (8 * i)) & 0xFF);
  for (int i = 0; i < 5; ++i) r[4 + i] = static_cast<char>(numbers[i]);
  r[9] = static_cast<char>(extra);
  // The length is a byte count, so a date must already be one byte per character to match what the
  // archive writes.
  r[10] = static_cast<char>(dateBytes.size());
  r.replace(11, dateBytes.size(), dateBytes);
  return r;
}

// Builds draws that differ only in their number, for the lookup tests.
TDrawsArray WithNumbers(const std::vector<int>& numbers) {
  TDrawsArray draws;
  for (int n : numbers) draws.push_back(Draw(n, {1, 2, 3, 4, 5}, 1));
  return draws;
}

TEST(ArchiveFile, WrittenBytesMatchTheRecordLayout) {
  test::TempDir dir;
  TDrawArchive archive(dir.File(ArchiveFileName));
  // 0x01020304 has four different bytes, so a wrong byte order shows in the comparison.
  archive.Append(Draw(0x01020304, {47, 5, 33, 12, 41}, 7, "01.02.2020 21:00"));
  // An empty date gives length 0 and sixteen zero date bytes.
  archive.Append(Draw(1235, {1, 2, 3, 4, 50}, 11, ""));
  archive.Append(Draw(MaxDrawNumber, {6, 7, 8, 9, 10}, 0, "1 февраля 2020 г"));  // 16 Russian-text characters
  archive.Save();
  // The third record expects 16 single bytes while the appended date is multi-byte UTF-8 text, so
  // the archive converts to one byte per character before writing.
  const std::string expected = Record(0x01020304, {47, 5, 33, 12, 41}, 7, "01.02.2020 21:00") +
                               Record(1235, {1, 2, 3, 4, 50}, 11, "") +
                               Record(MaxDrawNumber, {6, 7, 8, 9, 10}, 0, "1 \xF4\xE5\xE2\xF0\xE0\xEB\xFF 2020 \xE3");
  EXPECT_EQ(test::ReadBytes(archive.Path()), expected);
  // Checks the helper itself, so a little-endian Record is what the file is compared against.
  EXPECT_EQ(expected.substr(0, 4), "\x04\x03\x02\x01");

  TDrawArchive reread(archive.Path());
  // An unreadable date yields a warning string from Load, not an exception, and every draw is
  // still loaded.
  EXPECT_NE(reread.Load().find("дата не читается в записях: 1"), std::string::npos);
  ASSERT_EQ(reread.Count(), 3);
  // The five numbers keep the order they were drawn in, not sorted.
  EXPECT_EQ(reread.At(0).Numbers, (TComb{47, 5, 33, 12, 41})) << "drawn order is kept";
  EXPECT_EQ(reread.At(2).Number, MaxDrawNumber);
  // Reading converts the single-byte date back to the UTF-8 text it was written from.
  EXPECT_EQ(reread.At(2).Date, "1 февраля 2020 г");
}

// Dates are cut to 16 characters, not bytes: the 18-character Cyrillic date keeps its first 16
// characters.
TEST(ArchiveFile, DateLongerThanSixteenCharactersIsCut) {
  test::TempDir dir;
  TDrawArchive archive(dir.File(ArchiveFileName));
  archive.Append(Draw(1, {1, 2, 3, 4, 5}, 1, "01.02.2020 21:00:59"));
  archive.Append(Draw(2, {1, 2, 3, 4, 5}, 1, "суббота, 1 февраля"));
  // The cut happens on Append already, before any save.
  EXPECT_EQ(archive.At(0).Date, "01.02.2020 21:00");
  EXPECT_EQ(archive.At(1).Date, "суббота, 1 февра");
  // Replace cuts too.
  archive.Replace(1, Draw(3, {1, 2, 3, 4, 5}, 1, "01.02.2020 21:00 МСК"));
  EXPECT_EQ(archive.At(1).Date, "01.02.2020 21:00");
  archive.Save();
  const std::string bytes = test::ReadBytes(archive.Path());
  // Offset 28 + 10 is the second record's length byte: 0x10 (16), then the 16 date bytes, then a
  // zero padding byte.
  EXPECT_EQ(bytes.substr(28 + 10, 18), std::string("\x10") + "01.02.2020 21:00" + '\0');
  // The encoder alone cuts too: nothing longer than 16 bytes reaches the file.
  uint8_t record[28];
  // Twenty two-byte characters given to the encoder directly.
  EncodeDrawRecord(Draw(1, {1, 2, 3, 4, 5}, 1, "ёёёёёёёёёёёёёёёёёёёё"), record);
  EXPECT_EQ(record[10], 16);
  EXPECT_EQ(record[27], 0);
}

TEST(ArchiveFile, HundredBytesHoldThreeDrawsAndTheTailIsIgnored) {
  test::TempDir dir;
  const std::string path = dir.File(ArchiveFileName);
  // Three 28-byte records make 84 bytes; a 16-byte tail brings the file to 100, too short for a
  // fourth record.
  std::string bytes = Record(1, {1, 2, 3, 4, 5}, 1, "") + Record(2, {6, 7, 8, 9, 10}, 2, "02.01.2020 10:00") +
                      Record(3, {11, 12, 13, 14, 15}, 3, "") + std::string(16, '\x7F');
  ASSERT_EQ(bytes.size(), 100u);
  test::WriteBytes(path, bytes);
  TDrawArchive archive(path);
  const std::string warning = archive.Load();
  // The warning names the partial fourth record and its 16 bytes; the tail is dropped, not read as
  // a draw.
  EXPECT_NE(warning.find("записи 4"), std::string::npos) << warning;
  EXPECT_NE(warning.find("16 байт"), std::string::npos) << warning;
  ASSERT_EQ(archive.Count(), 3);
  EXPECT_EQ(archive.At(1).Date, "02.01.2020 10:00");
  EXPECT_EQ(archive.At(2).Numbers, (TComb{11, 12, 13, 14, 15}));
  EXPECT_EQ(archive.At(2).Extra, 3);
}

// Each case breaks one rule in the second record. Load must throw a KavrinError that names the
// path, the record and its draw number. The archive must then stay empty and unloaded, and a later
// Save must throw without touching the file.
TEST(ArchiveFile, ABadRecordIsRefusedAndTheFileNeverRewritten) {
  struct Case {
    const char* name;
    std::array<uint8_t, 5> numbers;
    uint8_t extra;
    const char* problem;
    // Cases that break only the numbers or the extra keep the valid draw number 2.
    int32_t number = 2;
  };
  const Case cases[] = {
      {"above 50", {1, 2, 51, 4, 5}, 1, "число 51 вне диапазона от 1 до 50"},
      {"zero", {0, 2, 3, 4, 5}, 1, "число 0 вне диапазона"},
      {"repeated", {7, 2, 3, 7, 5}, 1, "число 7 повторяется"},
      {"extra above 11", {1, 2, 3, 4, 5}, 12, "дополнительное число 12 больше 11"},
      // The draw that follows the newest one must still have a number.
      {"number near the limit", {1, 2, 3, 4, 5}, 1, "номер тиража вне диапазона от 1 до 99999999", INT32_MAX},
      {"number above the range", {1, 2, 3, 4, 5}, 1, "номер тиража вне диапазона", MaxDrawNumber + 1},
      {"number zero", {1, 2, 3, 4, 5}, 1, "номер тиража вне диапазона", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.File(ArchiveFileName);
    // The first record has extra 0 and is accepted, while extra 12 in the second is refused.
    const std::string bytes = Record(1, {1, 2, 3, 4, 5}, 0, "") + Record(c.number, c.numbers, c.extra, "");
    test::WriteBytes(path, bytes);
    TDrawArchive archive(path);
    try {
      archive.Load();
      ADD_FAILURE() << "the bad record was accepted";
    } catch (const KavrinError& e) {
      const std::string text = e.what();
      // Records are counted from 1 in the message, so the second record is "запись 2".
      EXPECT_NE(text.find(path + Format(", запись 2 (тираж %d)", {c.number})), std::string::npos) << text;
      EXPECT_NE(text.find(c.problem), std::string::npos) << text;
    }
    // Nothing read before the error is kept: the valid first record is dropped too.
    EXPECT_FALSE(archive.Loaded());
    EXPECT_EQ(archive.Count(), 0) << "no record of a damaged file reaches the analysis";
    // Even with a new draw in memory, Save refuses, and the file keeps the exact bytes it had.
    archive.Append(Draw(3, {1, 2, 3, 4, 5}, 1));
    EXPECT_THROW(archive.Save(), KavrinError);
    EXPECT_EQ(test::ReadBytes(path), bytes);
  }
}

TEST(ArchiveFile, AnUnreadableFileIsNeverReplacedUntilReadAgain) {
  test::TempDir dir;
  const std::string path = dir.File(ArchiveFileName);
  test::WriteBytes(path, Record(1, {1, 2, 3, 4, 5}, 1, ""));
  TDrawArchive archive(path);
  // The hook makes every read fail; it is removed before Save, so only the load has failed.
  SetReadFaultHook([](const std::string&) { return false; });
  EXPECT_THROW(archive.Load(), KavrinError);
  SetReadFaultHook(nullptr);
  archive.Append(Draw(2, {1, 2, 3, 4, 5}, 1));
  try {
    archive.Save();
    ADD_FAILURE() << "the archive was rewritten from what memory held";
  } catch (const KavrinError& e) {
    // Save throws the load's own error text, the I/O error followed by the path.
    EXPECT_EQ(std::string(e.what()), "Input/output error (" + path + ")") << "the load error's text";
  }
  EXPECT_EQ(test::ReadBytes(path), Record(1, {1, 2, 3, 4, 5}, 1, ""));
  // A Load that succeeds lifts the refusal, and the next Save writes.
  archive.Load();
  archive.Append(Draw(2, {1, 2, 3, 4, 5}, 1));
  archive.Save();
  EXPECT_EQ(archive.Count(), 2);
}

TEST(ArchiveFile, ForeignBytesAreIgnoredOnReading) {
  // Bytes past the date's length and the padding may hold anything; a length above 16 is cut.
  std::string r = Record(9, {1, 2, 3, 4, 5}, 1, "ab");
  // Bytes 13..26 follow the two-byte date "ab" and must be ignored; the padding gets 0xFF.
  r.replace(13, 14, std::string(14, 'Z'));
  r[27] = '\xFF';
  TDrawRec draw = DecodeDrawRecord(reinterpret_cast<const uint8_t*>(r.data()));
  EXPECT_EQ(draw.Date, "ab");
  // A length of 200 is cut to 16, so all sixteen date bytes are read, the 'Z's included.
  r[10] = static_cast<char>(200);
  draw = DecodeDrawRecord(reinterpret_cast<const uint8_t*>(r.data()));
  EXPECT_EQ(draw.Date, "ab" + std::string(14, 'Z'));
}

// A missing file is not an error: Load leaves zero draws and Save then creates an empty file.
TEST(ArchiveFile, MissingFileLeavesTheArchiveEmpty) {
  test::TempDir dir;
  TDrawArchive archive(dir.File(ArchiveFileName));
  archive.Load();
  EXPECT_EQ(archive.Count(), 0);
  archive.Save();
  EXPECT_EQ(test::ReadBytes(archive.Path()), "");
}

struct FindCase {
  const char* name;
  std::vector<int> numbers;
};

class FindDrawTest : public ::testing::TestWithParam<FindCase> {};

// Every number present is found at its index, every other one gives -1.
TEST_P(FindDrawTest, AgreesWithAFullScan) {
  // Expected index comes from a plain scan; each case's numbers are distinct, so a single match is
  // possible.
  const TDrawsArray draws = WithNumbers(GetParam().numbers);
  // -5..130 covers values below, between and above every case's numbers.
  for (int wanted = -5; wanted <= 130; ++wanted) {
    int expected = -1;
    for (size_t i = 0; i < draws.size(); ++i)
      if (draws[i].Number == wanted) expected = static_cast<int>(i);
    EXPECT_EQ(FindDrawByNumber(draws, wanted), expected) << GetParam().name << ": " << wanted;
  }
}

// Several cases are unordered or descending, so the lookup must not rely on ascending numbers to
// be right.
INSTANTIATE_TEST_SUITE_P(
    Archives, FindDrawTest,
    ::testing::Values(FindCase{"empty", {}}, FindCase{"one", {7}}, FindCase{"contiguous", {1, 2, 3, 4, 5, 6, 7, 8}},
                      FindCase{"gaps", {1, 2, 5, 9, 20, 21, 60, 61, 62, 100}},
                      FindCase{"gap at the start", {1, 90, 91, 92, 93, 94, 95}},
                      FindCase{"not ascending", {50, 3, 9, 1, 7, 120, 4}}, FindCase{"descending", {10, 9, 8, 7, 6, 5}},
                      FindCase{"last below first", {5, 20, 30, 4}}, FindCase{"zero span", {6, 2, 9, 5}}),
    [](const auto& info) {
      // Spaces become underscores, because test names may hold only letters, digits and
      // underscores.
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(FindDraw, ExtremeNumbers) {
  // The numbers reach the ends of the int32 range, so the span between first and last draw is as
  // wide as an int32 allows.
  const TDrawsArray draws = WithNumbers({1, 1000, 2147483647});
  EXPECT_EQ(FindDrawByNumber(draws, 1000), 1);
  EXPECT_EQ(FindDrawByNumber(draws, 2147483646), -1);
  EXPECT_EQ(FindDrawByNumber(WithNumbers({2147483647, -2147483647 - 1, 5, 6}), 5), 2);
  EXPECT_EQ(FindDrawByNumber(WithNumbers({-2147483647 - 1, 7, 2147483647}), 7), 1);
}

// Positions count back from the newest draw: 0 is past it, so the next number is the newest plus
// one; position p names the draw at index Count - p. With draws 10, 11, 12, position 2 gives 11.
TEST(DrawArchive, PositionsAndNextDraw) {
  TDrawArchive empty;
  // An empty archive answers 1 for any position, even invalid ones.
  for (int position : {0, 3, -1}) EXPECT_EQ(empty.NextDrawNumber(position), 1);
  EXPECT_EQ(empty.DrawCombAt(0), TComb{});
  EXPECT_EQ(empty.NextDrawText(0), "");
  EXPECT_EQ(empty.MaxOffset(), 0);

  TDrawArchive archive;
  archive.Append(Draw(10, {1, 2, 3, 4, 5}, 1));
  archive.Append(Draw(11, {6, 7, 8, 9, 10}, 2));
  archive.Append(Draw(12, {50, 40, 30, 20, 11}, 3));
  // Valid positions run from 0 to MaxOffset (Count - 1); 3 and -1 give -1.
  EXPECT_EQ(archive.NextDrawNumber(0), 13);
  EXPECT_EQ(archive.NextDrawNumber(2), 11);
  EXPECT_EQ(archive.NextDrawNumber(3), -1);
  EXPECT_EQ(archive.NextDrawNumber(-1), -1);
  // DrawCombAt(p) reads index Count - 1 - p, so 0 is the newest draw; past the start it gives an
  // empty combination.
  EXPECT_EQ(archive.DrawCombAt(0), (TComb{50, 40, 30, 20, 11}));
  EXPECT_EQ(archive.DrawCombAt(3), TComb{});
  EXPECT_EQ(archive.NextDrawText(0), "");
  // NextDrawText(p) joins with ";" the numbers of the draw at index Count - p, the one after the
  // analysis end, and is empty at 0.
  EXPECT_EQ(archive.NextDrawText(1), "50;40;30;20;11");
  EXPECT_EQ(archive.NextDrawText(2), "6;7;8;9;10");
  EXPECT_EQ(archive.NextDrawText(3), "");

  TDrawArchive largest;
  largest.Append(Draw(INT32_MAX, {1, 2, 3, 4, 5}, 1));
  // With INT32_MAX as the newest there is no successor, and the newest number itself comes back.
  EXPECT_EQ(largest.NextDrawNumber(0), INT32_MAX) << "no successor, and no overflow";
  EXPECT_EQ(archive.MaxOffset(), 2);
}

// SetOffset returns whether the offset changed. NextDrawMarks is a bit set indexed by number that
// holds the numbers of the draw just past the analysis end.
TEST(DrawArchive, OffsetMarksTheDrawAfterTheAnalysisEnd) {
  TDrawArchive archive;
  archive.Append(Draw(1, {1, 2, 3, 4, 5}, 1));
  archive.Append(Draw(2, {6, 7, 8, 9, 50}, 2));
  EXPECT_FALSE(archive.SetOffset(0)) << "already 0";
  EXPECT_TRUE(archive.NextDrawMarks().none());
  EXPECT_TRUE(archive.SetOffset(1));
  EXPECT_FALSE(archive.SetOffset(1));
  // Offset 1 marks draw 2's numbers 6, 7, 8, 9 and 50.
  EXPECT_EQ(archive.NextDrawMarks().count(), 5u);
  EXPECT_TRUE(archive.NextDrawMarks().test(50));
  EXPECT_FALSE(archive.NextDrawMarks().test(1));
  EXPECT_EQ(archive.NextDrawNumber(archive.Offset()), 2);
  // DeleteDraw does not refresh the marks; UpdateNextDrawMarks must follow.
  archive.DeleteDraw(1);
  archive.UpdateNextDrawMarks();
  EXPECT_TRUE(archive.NextDrawMarks().none()) << "the offset now lies outside the archive";
}

// An index outside 0..Count-1 throws with the index in the text and leaves the draws as they were.
TEST(DrawArchive, DeleteDraw) {
  TDrawArchive archive;
  for (int n : {1, 2, 3}) archive.Append(Draw(n, {1, 2, 3, 4, 5}, 1));
  archive.DeleteDraw(1);
  ASSERT_EQ(archive.Count(), 2);
  EXPECT_EQ(archive.At(1).Number, 3);
  for (int index : {2, -1}) {
    try {
      archive.DeleteDraw(index);
      ADD_FAILURE() << index;
    } catch (const KavrinError& e) {
      EXPECT_EQ(std::string(e.what()), "Запись со индексом " + std::to_string(index) + " в файле данных не найдена!");
    }
  }
  EXPECT_EQ(archive.Count(), 2);
  archive.ClearDraws();
  EXPECT_EQ(archive.Count(), 0);
}

TEST(DrawArchive, EveryChangeOfTheDrawsGivesANewRevision) {
  test::TempDir dir;
  TDrawArchive archive(dir.File(ArchiveFileName)), other;
  // The other archive's revision is counted too, so revisions differ between archives, not only
  // between one archive's states.
  std::vector<uint64_t> seen = {archive.Revision(), other.Revision()};
  auto changed = [&](const char* what) {
    EXPECT_EQ(std::count(seen.begin(), seen.end(), archive.Revision()), 0) << what;
    seen.push_back(archive.Revision());
  };
  archive.Append(Draw(1, {1, 2, 3, 4, 5}, 1));
  changed("append");
  archive.Replace(0, Draw(1, {1, 2, 3, 4, 6}, 1));
  changed("replace");
  // Append then delete is checked as one change.
  archive.Append(Draw(2, {1, 2, 3, 4, 5}, 1));
  archive.DeleteDraw(0);
  changed("delete");
  archive.Save();
  archive.ClearDraws();
  changed("clear");
  // Load yields a new revision even though it brings back the contents saved before the clear.
  archive.Load();
  changed("load");
  // Moving the offset or saving changes no draw.
  const uint64_t loaded = archive.Revision();
  archive.Save();
  archive.SetOffset(0);
  EXPECT_EQ(archive.Revision(), loaded);
}

// A batch passes when the problem string is empty. Its numbers must rise above the newest draw's
// and never repeat. Each date must be readable, not earlier than the draw before it, and at most
// one day past now.
TEST(DownloadBatch, IsJudgedWholeAgainstTheNewestDraw) {
  const TDrawsArray archive = {Draw(9, {1, 2, 3, 4, 5}, 1, "28.02.2024 21:00"),
                               Draw(10, {1, 2, 3, 4, 5}, 1, "01.03.2024 21:00")};
  // Now is 10.03.2024 12:00: 11.03 11:59 is under a day ahead and passes, 11.03 12:01 is refused.
  const TDateTime now = EncodeDateTime(2024, 3, 10, 12, 0);
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, const char*>> batch;  // oldest first
    std::string problem;
    std::optional<TDrawsArray> other = std::nullopt;  // the archive, when not the one above
  };
  const Case cases[] = {
      {"gaps and a shared date", {{11, "02.03.2024 21:00"}, {12, "02.03.2024 21:00"}, {15, "05.03.2024 21:00"}}, ""},
      {"nothing", {}, ""},
      {"a day ahead at most", {{11, "11.03.2024 11:59"}}, ""},
      {"further ahead", {{11, "11.03.2024 12:01"}}, "дата тиража 11 11.03.2024 12:01 еще не наступила"},
      {"the newest again", {{10, "01.03.2024 21:00"}}, "тираж 10 повторяется"},
      {"older", {{8, "01.03.2024 21:00"}}, "тираж 8 следует за тиражом 10, номера тиражей не возрастают"},
      {"repeated inside", {{11, "02.03.2024 21:00"}, {11, "02.03.2024 21:00"}}, "тираж 11 повторяется"},
      {"date before the archive's",
       {{11, "29.02.2024 21:00"}},
       "дата тиража 11 29.02.2024 21:00 раньше даты предыдущего тиража 10 01.03.2024 21:00"},
      {"no date", {{11, ""}}, "дата тиража 11 \"\" не читается"},
      {"number past the last", {{MaxDrawNumber + 1, "02.03.2024 21:00"}}, "номер тиража 100000000 вне диапазона"},
      {"empty archive", {{1, "02.03.2024 21:00"}}, "", TDrawsArray{}},
      // A date the archive could not read is not compared with.
      {"unreadable newest date", {{11, "01.01.2020 21:00"}}, "", TDrawsArray{Draw(10, {1, 2, 3, 4, 5}, 1, "??")}},
  };
  for (const Case& c : cases) {
    TDrawsArray batch;
    // Only the draw numbers and dates vary; the numbers and the extra are valid in every case.
    for (const auto& [number, date] : c.batch) batch.push_back(Draw(number, {6, 7, 8, 9, 10}, 2, date));
    const std::string problem = DownloadBatchProblem(c.other.value_or(archive), batch, now);
    // Compared by prefix, since the message may go on past the part checked.
    EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.name;
    EXPECT_EQ(problem.empty(), c.problem.empty()) << c.name;
  }
}

}  // namespace
}  // namespace kavrin
