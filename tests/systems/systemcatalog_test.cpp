// The systems tab's rules: the dialog, the local copies and the catalog cells.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/backupcopy.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "stakes/systemplay.h"
#include "support/temp_dir.h"
#include "systems/systemcatalog.h"

namespace kavrin {
namespace {

// Numbers in a line may be separated by spaces, dashes, semicolons and the other marks seen here.
// Each number is padded to two digits, separated by single spaces, and the lines are joined with
// CRLF. Lines without exactly five numbers are dropped: here the four-number line, the blank line
// and the six-number line.
TEST(SystemDialog, LeavingTheCombinationsNormalisesThemAndCountsNumbersAndLines) {
  TSystemDialogFields f;
  f.CombsText = "1 2 3 4 5\r\n6-7-8-9-10\n11;12;13;14\r\n\r\n  1*2+3,4.5/6 \r\n";
  NormaliseSystemCombs(f);
  EXPECT_EQ(f.CombsText, "01 02 03 04 05\r\n06 07 08 09 10");
  // NumsText is 10 for the kept numbers 1 to 10, and CombinationsText counts the two kept lines.
  EXPECT_EQ(f.NumsText, "10");
  EXPECT_EQ(f.CombinationsText, "2");

  f.CombsText = "3:4=5\\6_7|8~9 ";  // seven words: dropped
  NormaliseSystemCombs(f);
  // Once every line is dropped, the text is empty and both counts become "0".
  EXPECT_EQ(f.CombsText, "");
  EXPECT_EQ(f.NumsText, "0");
  EXPECT_EQ(f.CombinationsText, "0");

  f.CombsText = "1 2 3 4 5\r\n1 2 x 4 5";
  // A token that is no number refuses the whole text and throws, unlike a wrong count, which only
  // drops its line.
  EXPECT_THROW(NormaliseSystemCombs(f), KavrinError);
  EXPECT_EQ(f.CombsText, "1 2 3 4 5\r\n1 2 x 4 5") << "a refused text stays as typed";
}

// ValidateSystemDialog reports only the first failing field, with its message and field. Several
// cases break two fields so that the earlier one is reported: title before numbers, numbers before
// block, block before description, description before combinations.
TEST(SystemDialog, OkChecksTheFieldsInOrder) {
  TSystemDialogFields good;
  good.Title = "Система";
  good.NumsText = "12";
  good.BlockText = "3";
  good.Author = "Пётр";
  good.Description = "Описание";
  good.CombsText = "01 02 03 04 05";
  EXPECT_EQ(ValidateSystemDialog(good), std::nullopt);
  struct Case {
    std::function<void(TSystemDialogFields&)> change;
    TSystemDialogError error;
  };
  const Case cases[] = {
      {[](auto& f) {
         f.Title = "  ";
         f.NumsText = "5";
       },
       {"Название системы должно быть указано обязательно!", TSystemDialogField::Title}},
      {[](auto& f) {
         // Block 5 is rejected with 12 numbers, but with 5 numbers the numbers error comes first.
         f.NumsText = "5";
         f.BlockText = "5";
       },
       {"Указано недопустмое количество используемых чисел!", TSystemDialogField::Nums}},
      {[](auto& f) { f.NumsText = "51"; },
       {"Указано недопустмое количество используемых чисел!", TSystemDialogField::Nums}},
      {[](auto& f) { f.NumsText = ""; },
       {"Указано недопустмое количество используемых чисел!", TSystemDialogField::Nums}},
      {[](auto& f) {
         f.BlockText = "5";
         f.Description = "";
       },
       {"Указан недопустмый размер блока!", TSystemDialogField::Block}},
      {[](auto& f) { f.Author = " "; }, {"Имя автора должно быть указано обязательно!", TSystemDialogField::Author}},
      {[](auto& f) {
         f.Description = "";
         f.CombsText = "";
       },
       {"Описание системы должно быть указано обязательно!", TSystemDialogField::Description}},
      {[](auto& f) { f.CombsText = "\r\n"; },
       {"Содержимое системы должно быть указано обязательно!", TSystemDialogField::Combs}},
  };
  for (const Case& c : cases) {
    // Each case starts from a copy of the valid fields, so only its own changes can cause the
    // error.
    TSystemDialogFields f = good;
    c.change(f);
    EXPECT_EQ(ValidateSystemDialog(f), std::optional(c.error)) << c.error.Message;
  }
  // 6 and 50 are accepted, while 5 and 51 above are not, so the range of numbers is 6 to 50
  // inclusive.
  for (const char* nums : {"6", "50"}) {
    TSystemDialogFields f = good;
    f.NumsText = nums;
    EXPECT_EQ(ValidateSystemDialog(f), std::nullopt) << nums;
  }
}

TEST(SystemDialog, TheResultKeepsIdAndOwnerAndReadsTimesBack) {
  TSystemData given;
  given.Info.Id = 42;
  given.Info.Owner = "petr@example.org";
  given.Info.Title = "старое";
  given.Info.Created = ViewTextToDateTime("2024-01-02 03:04:05");
  given.Info.Downloads = 9;
  given.Combs = "01 02 03 04 05";
  // The prefill formats Created as view text, shows a LastDownload of 0 as an empty text, and
  // writes the download count as a number.
  TSystemDialogFields f = SystemDialogPrefill(given);
  EXPECT_EQ(f.CreatedText, "2024-01-02 03:04:05");
  EXPECT_EQ(f.LastDownloadText, "");
  EXPECT_EQ(f.DownloadsText, "9");
  f.Title = "новое";
  f.NumsText = "12";
  f.CombinationsText = "1";
  // SystemFromDialog keeps the given Id and Owner and takes the title and counts from the fields.
  // It reads Created back from its text, and an empty last download text reads back as 0.
  TSystemData result = SystemFromDialog(given, f);
  EXPECT_EQ(result.Info.Id, 42);
  EXPECT_EQ(result.Info.Owner, "petr@example.org");
  EXPECT_EQ(result.Info.Title, "новое");
  EXPECT_EQ(result.Info.Nums, 12);
  EXPECT_EQ(result.Info.Combinations, 1);
  EXPECT_EQ(result.Info.Downloads, 9);
  EXPECT_EQ(result.Info.Created, given.Info.Created);
  EXPECT_EQ(result.Info.LastDownload, 0);
  EXPECT_EQ(result.Combs, "01 02 03 04 05");

  // The clock is pinned so that an empty creation text takes this known moment as Created. It is
  // reset afterwards so later tests see the real clock.
  SetNowForTests(ViewTextToDateTime("2024-06-01 12:00:00"));
  f.CreatedText = "";
  EXPECT_EQ(DateTimeToViewText(SystemFromDialog(given, f).Info.Created), "2024-06-01 12:00:00");
  SetNowForTests(std::nullopt);
}

// The fixed creation time gives file times and view cells a known value.
TSystemInfo System(int id, int nums, int block, int combinations) {
  TSystemInfo info;
  info.Id = id;
  info.Nums = nums;
  info.Block = block;
  info.Combinations = combinations;
  info.Created = ViewTextToDateTime("2024-01-02 03:04:05");
  return info;
}

TEST(SystemDialog, OnlyHttpsLinksAreOpened) {
  // Only the https scheme, in any case, with a non-empty host is openable. Other schemes, bare
  // paths, a missing host, spaces, control characters and backslashes are all refused.
  for (const char* url : {"https://example.org/", "HTTPS://example.org/a?b=c#d", "https://127.0.0.1:8443/x"})
    EXPECT_TRUE(SystemLinkOpenable(url)) << url;
  for (const char* url : {"", "http://example.org/", "file:///etc/passwd", "javascript:alert(1)", "/etc/passwd",
                          "Systems/5-06-0_0001.dat", "https://", "https:///etc/passwd", "https://a b/",
                          "https://host/\nx", "https://host\\x", "ftp://host/"})
    EXPECT_FALSE(SystemLinkOpenable(url)) << url;
}

TEST(SystemLocalCopy, ADownloadThatIsNoSystemReplacesNothing) {
  test::TempDir dir;
  const std::string folder = dir.File(SystemsFolderName);
  const TSystemInfo info = System(42, 12, 3, 2);
  // A valid copy is written first. Each failed download below must leave its bytes untouched and
  // create no backup.
  WriteSystemFile(folder, info, "01 02 03 04 05\r\n08 09 10 11 12");
  const std::string path = SystemLocalPath(folder, info);
  struct Case {
    std::string combs;
    std::string error;
  };
  const Case cases[] = {
      {"01 02 03 04 05\r\n01 02 03 04 06\r\n01 02 03 04 07",
       "Количество скачанных комбинаций ( 3 ) отличается от ожидаемого значения ( 2 )"},
      {"01 02 03 04 05\r\n\r\n", "Строка 2 системы содержит не 5 позиций!"},
      {"01 02 03 04 05\r\n01 02 03 04 13", "Строка 2 системы: позиция вне диапазона от 1 до 12!"},
      {"00 02 03 04 05\r\n01 02 03 04 06", "Строка 1 системы: позиция вне диапазона от 1 до 12!"},
      {"01 02 03 04 05\r\n01 02 03 04 04", "Строка 2 системы: позиция 4 повторяется!"},
      {"01 02 03 04\r\n01 02 03 04 06", "Строка 1 системы содержит не 5 позиций!"},
      {"01 02 03 04 05 06\r\n01 02 03 04 06", "Строка 1 системы содержит не 5 позиций!"},
      {"01 02 03 04 05\r\n01 02 03 04 0\x1b", "Список комбинаций системы содержит управляющие символы!"},
      {std::string("01 02 03 04 05\r\n01 02 03 04 06\0", 31),
       "Список комбинаций системы содержит управляющие символы!"},
      {"01 02 03 04 05\r\n01\t02 03 04 06", "Список комбинаций системы содержит управляющие символы!"},
      {"garbage\r\n<html>", "Строка 1 системы содержит не 5 позиций!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combs);
    try {
      WriteSystemFile(folder, info, c.combs);
      ADD_FAILURE() << "written";
    } catch (const KavrinError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
    // The stored file keeps CRLF after every line, including the last.
    EXPECT_EQ(test::ReadBytes(path), "01 02 03 04 05\r\n08 09 10 11 12\r\n");
    EXPECT_FALSE(FileExists(BackupCopyPath(path)));
  }
  // CheckedSystemLines returns each line trimmed but otherwise as given, keeping its separators
  // and order. Unpadded and descending numbers are accepted.
  EXPECT_EQ(CheckedSystemLines(info, " 1-2-3-4-5 \n12;11;10;9;8\n"),
            (std::vector<std::string>{"1-2-3-4-5", "12;11;10;9;8"}))
      << "positions separated as system lines are, trimmed";
}

TEST(SystemLocalCopy, AReplacedCopyIsKeptAndAFailedCopyStopsTheReplace) {
  test::TempDir dir;
  const std::string folder = dir.File(SystemsFolderName);
  TSystemInfo info = System(42, 12, 3, 1);
  // The first write replaces nothing, so no backup appears.
  WriteSystemFile(folder, info, "01 02 03 04 05");
  const std::string path = SystemLocalPath(folder, info);
  EXPECT_FALSE(FileExists(BackupCopyPath(path))) << "nothing replaced, nothing kept";
  info.Created = ViewTextToDateTime("2024-02-02 03:04:05");
  // A rewrite with a newer Created moves the old content to the path with ".bak" added before
  // writing the new content.
  WriteSystemFile(folder, info, "06 07 08 09 10");
  EXPECT_EQ(BackupCopyPath(path), path + ".bak");
  EXPECT_EQ(test::ReadBytes(path + ".bak"), "01 02 03 04 05\r\n");
  EXPECT_EQ(test::ReadBytes(path), "06 07 08 09 10\r\n");
  // The backup does not count as a file of the folder's 12-number system.
  EXPECT_EQ(FindSystemFile(folder, 12), path) << "the copy is no system of the folder";

  // A copy that cannot be written (its name is taken by a folder) keeps the file as it was.
  std::filesystem::remove(path + ".bak");
  // A folder at the backup's name makes the backup fail, and the write throws before the old file
  // is replaced.
  std::filesystem::create_directories(path + ".bak/x");
  EXPECT_THROW(WriteSystemFile(folder, info, "01 02 03 04 12"), KavrinError);
  EXPECT_EQ(test::ReadBytes(path), "06 07 08 09 10\r\n");

  // Another system for 12 numbers: the first one's file goes, its copy stays.
  std::filesystem::remove_all(path + ".bak");
  const TSystemInfo second = System(7, 12, 0, 1);
  WriteSystemFile(folder, second, "01 02 03 04 05");
  // DeleteOtherSystemFiles removes the first system's file, since it has the same number count as
  // the second, but keeps that file's backup.
  DeleteOtherSystemFiles(folder, second);
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(test::ReadBytes(path + ".bak"), "06 07 08 09 10\r\n");
}

TEST(SystemLocalCopy, TheFileIsWindows1251WithCrLfAndCarriesTheCreationTime) {
  test::TempDir dir;
  const std::string folder = dir.File(SystemsFolderName);
  const TSystemInfo info = System(42, 12, 3, 2);
  WriteSystemFile(folder, info, "01 02 03 04 05\n01 02 03 04 06");
  const std::string path = SystemLocalPath(folder, info);
  // The name holds the number count, the block and the id padded to four digits: 12, 3 and 42 give
  // 5-12-3_0042.dat.
  EXPECT_EQ(path, folder + "/5-12-3_0042.dat");
  // LF line breaks become CRLF, and a final CRLF is added.
  EXPECT_EQ(test::ReadBytes(path), "01 02 03 04 05\r\n01 02 03 04 06\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The file's modification time is set to Created in Unix seconds. Staleness compares that time
  // with the catalog's time: equal is current, one second later is stale, and a missing file is
  // never stale.
  EXPECT_EQ(static_cast<int64_t>(st.st_mtime), DateTimeToUnix(info.Created));
  EXPECT_FALSE(SystemLocalCopyStale(path, info.Created));
  EXPECT_TRUE(SystemLocalCopyStale(path, ViewTextToDateTime("2024-01-02 03:04:06")));
  EXPECT_FALSE(SystemLocalCopyStale(folder + "/5-12-3_0043.dat", info.Created)) << "no copy, nothing stale";

  // A second system for 12 numbers replaces the first one's copy.
  const TSystemInfo second = System(7, 12, 0, 1);
  WriteSystemFile(folder, second, "01 02 03 04 05");
  test::WriteBytes(folder + "/5-11-0_0001.dat", "01 02 03 04 05\r\n");
  // Only files for the same number count go: the 11-number file stays.
  DeleteOtherSystemFiles(folder, second);
  EXPECT_FALSE(FileExists(path));
  EXPECT_TRUE(FileExists(SystemLocalPath(folder, second)));
  EXPECT_TRUE(FileExists(folder + "/5-11-0_0001.dat"));

  // The folder's systems as `systems local` lists them: names of other forms are left out.
  test::WriteBytes(folder + "/notes.dat", "x");
  test::WriteBytes(folder + "/5-11-0_0002.data", "x");
  // LocalSystems reads the name, number count, block and id from names of the system pattern only,
  // so "notes.dat" and the ".data" file are left out.
  EXPECT_EQ(LocalSystems(folder),
            (std::vector<TLocalSystem>{{"5-11-0_0001.dat", 11, 0, 1}, {"5-12-0_0007.dat", 12, 0, 1}}));
  EXPECT_EQ(LocalSystemCells(LocalSystems(folder)[0]), (std::array<std::string, 4>{"5-11-0_0001.dat", "11", "0", "1"}));
  // A missing folder gives an empty list rather than an error.
  EXPECT_TRUE(LocalSystems(dir.File("missing")).empty());
}

TEST(SystemsView, CellsStatesAndThePlaceholder) {
  TSystemRow row{System(42, 9, 3, 30), true};
  row.Info.Title = "Лидер";
  row.Info.Author = "Пётр";
  row.Info.Owner = "Petr@Example.org";
  row.Info.Downloads = 17;
  row.Info.Description = "Описание";
  row.Info.Url = "http://example.org";
  // The number count is padded to two digits. A LastDownload of 0 gives an empty cell, and the
  // other fields appear as stored.
  EXPECT_EQ(SystemRowCells(row),
            (std::array<std::string, SystemsColumnCount>{"Лидер", "Пётр", "09", "3", "30", "2024-01-02 03:04:05",
                                                         "Загружена", "17", "", "Описание", "http://example.org"}));
  row.NewerVersion = true;
  // NewerVersion replaces the downloaded status text.
  EXPECT_EQ(SystemRowCells(row)[6], "Доступна новая версия");
  // Owner and user address are compared without regard to case.
  EXPECT_EQ(SystemRowState(row, "petr@example.org"), TSystemRowState::OwnDownloaded);
  EXPECT_EQ(SystemRowState(row, "other@example.org"), TSystemRowState::ForeignDownloaded);
  row.Downloaded = false;
  // With an empty address, an owned system is Foreign and an ownerless one is NoOwner, so an empty
  // address never matches an empty owner.
  EXPECT_EQ(SystemRowState(row, ""), TSystemRowState::Foreign) << "without an address nothing is the user's";
  row.Info.Owner = "";
  EXPECT_EQ(SystemRowState(row, ""), TSystemRowState::NoOwner);
  EXPECT_FALSE(IsOwnSystem(row.Info, "")) << "an ownerless system is not the own system of a user without address";

  // The placeholder stands in for an unavailable list. Its Id is -1, its state is None, and its
  // first cell carries the message while the rest stay empty.
  const TSystemRow placeholder = SystemsPlaceholderRow();
  EXPECT_EQ(placeholder.Info.Id, -1);
  EXPECT_EQ(SystemRowState(placeholder, ""), TSystemRowState::None);
  EXPECT_EQ(SystemRowCells(placeholder), (std::array<std::string, SystemsColumnCount>{"Список систем не доступен!"}));
}

}  // namespace
}  // namespace kavrin
