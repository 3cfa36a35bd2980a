// What kavrin-cli sends out: standard output that cannot be written fails the run with one
// line; refused arguments leave the data folder untouched; texts from files and servers reach
// the terminal escaped; a TSV cell is one field of one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "cli/cli_run.h"
#include "core/config.h"
#include "core/fileio.h"
#include "stakes/stakesfile.h"

namespace kavrin {
namespace {

using test::CliRun;

// The run with standard output on a device that is always full.
CliRun RunToFullDevice(const std::vector<std::string>& args) {
  std::ofstream full("/dev/full");
  std::ostringstream err;
  const int status = RunCli(args, full, err);
  return {status, "", err.str()};
}

TEST(CliOutput, AFailedWriteToStandardOutputFailsWithOneLine) {
  test::TempDir small, large;
  test::WriteTwelveDraws(small);
  TDrawArchive archive(large.File(ArchiveFileName));
  for (int n = 1; n <= 2000; ++n) archive.Append(test::Draw(n, {1, 2, 3, 4, 5}, 1, "01.02.2020 21:00"));
  archive.Save();
  const std::string error = "error: Ошибка записи в стандартный вывод! No space left on device\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--data-dir", small.Path(), "draws", "list"},
        {"--data-dir", large.Path(), "draws", "list"},  // fails long before the end
        {"--data-dir", small.Path(), "view", "card"},
        {"--version"},
        {"help", "draws"}}) {
    const CliRun run = RunToFullDevice(args);
    EXPECT_EQ(run.status, ExitFailed) << args.back();
    EXPECT_EQ(run.err, error) << args.back();
  }
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> FolderFiles(const test::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    if (entry.is_regular_file()) files[entry.path().string()] = test::ReadBytes(entry.path().string());
  return files;
}

TEST(CliOutput, ArgumentsAreCheckedBeforeTheDataFolderIsOpened) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"draws", "list", "--bogus"}, "error: unknown option --bogus\n"},
      {{"draws", "list", "--limit"}, "error: option --limit needs a value\n"},
      {{"draws", "list", "--limit", "many"}, "error: --limit must be a whole number\n"},
      {{"draws", "list", "extra"}, "error: unexpected argument extra\n"},
      {{"draws", "export"}, "error: missing argument FILE\n"},
      {{"stats", "--window", "5"}, "error: missing argument CODE\n"},
      {{"stakes", "add", "--numbers"}, "error: option --numbers needs a value\n"},
      {{"tables", "add", "--step", "x", "--previous"}, "error: --step must be a whole number\n"},
      {{"systems", "download", "1", "2"}, "error: unexpected argument 2\n"},
      {{"rating", "--sort", "1", "--\x1b[2J"}, "error: unknown option --\\x1b[2J\n"},
  };
  test::TempDir fresh, used;
  test::WriteTwelveDraws(used);
  ASSERT_EQ(test::RunCliIn(used, {"stakes", "add", "--numbers", "1;2;3;4;5"}).status, ExitOk);
  const std::map<std::string, std::string> before = FolderFiles(used);
  for (const Case& c : cases) {
    for (const test::TempDir* dir : {&fresh, &used}) {
      const CliRun run = test::RunCliIn(*dir, c.args);
      EXPECT_EQ(run.status, ExitBadArguments) << c.args[1];
      EXPECT_EQ(run.err, c.error);
      EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(fresh.Path())) << c.error;
    EXPECT_EQ(FolderFiles(used), before) << c.error;
  }
}

TEST(CliOutput, TextsFromFilesAreEscapedAndCellsStayOneField) {
  test::TempDir dir;
  test::WriteTwelveDraws(dir);
  {
    TStakesFile file(dir.File(StakesFileName));
    file.Open();
    TStakeData stake;
    stake.Kind = StakeManual;
    stake.Numbers = {5, {1, 2, 3, 4, 5}};
    stake.DrawNumber = 13;
    stake.Comment = "a\tb\r\nc\\d\x1b]0;title\x07";
    file.Append(stake, 1);
  }
  const CliRun list = test::RunCliIn(dir, {"stakes", "list"});
  EXPECT_EQ(list.status, ExitOk) << list.err;
  const std::vector<std::string> lines = test::OutputLines(list.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "13\tВручную\t1;2;3;4;5\t0\t\t\t\t0.00\ta\\tb\\r\\nc\\\\d\\x1b]0;title\\x07");

  // Typed comments: a tab stays one cell; a character the file cannot hold is refused.
  EXPECT_EQ(test::RunCliIn(dir, {"stakes", "add", "--numbers", "1;2;3;4;6", "--comment", "x\ty"}).status, ExitOk);
  const CliRun emoji = test::RunCliIn(dir, {"stakes", "add", "--numbers", "1;2;3;4;7", "--comment", "ставка 😀"});
  EXPECT_EQ(emoji.status, ExitFailed);
  EXPECT_EQ(emoji.err,
            "error: Символы \"😀\" нельзя сохранить: файлы программы хранят текст в кодировке Windows-1251.\n");
  const std::vector<std::string> after = test::OutputLines(test::RunCliIn(dir, {"stakes", "list"}).out);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2].substr(after[2].rfind('\t')), "\tx\\ty");

  // A system file's control characters reach stderr escaped.
  test::WriteBytes(dir.File("evil.dat"), "01 02 03 04 05\r\n01 02 \x1b[2J\x1b]0;x\x07 04 05\r\n");
  const CliRun check = test::RunCliIn(dir, {"systems", "check", dir.File("evil.dat")});
  EXPECT_EQ(check.status, ExitFailed);
  EXPECT_EQ(check.err.find('\x1b'), std::string::npos) << check.err;
  EXPECT_NE(check.err.find("[2J\\x1b]0"), std::string::npos) << check.err;
  EXPECT_EQ(std::count(check.err.begin(), check.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace kavrin
