#include <gtest/gtest.h>

#include <fstream>

#include "cli/cli_run.h"
#include "core/archive.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

using test::CliRun;

// Without --quiet: the detected layout is a note on stderr.
CliRun Cli(const test::TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), {"--data-dir", dir.Path()});
  return test::RunCliCaptured(args);
}

TEST(CliImport, AnotherSitesFileWithItsLayoutAndRefusedLines) {
  test::TempDir dir;
  test::WriteBytes(dir.File("site.csv"), "Draw,Date,N1,N2,N3,N4,N5,Extra\n"
                                         "1503,2024-03-12,6,16,26,36,46,1\n"
                                         "1502,2024-03-08,1,51,49,3,4,11\n"
                                         "1501,2024-03-05,40,2,11,7,30,3\n");
  CliRun imported = Cli(dir, {"draws", "import", dir.File("site.csv")});
  EXPECT_EQ(imported.status, 0);
  EXPECT_EQ(imported.err,
            "layout: sep=,;header=1;cols=number,date,n1,n2,n3,n4,n5,extra;date=yyyy-mm-dd;order=newest-first\n"
            "warning: Строка 3: число 51 вне диапазона от 1 до 50\n"
            "warning: Пропущено строк: 1 (с некорректными номерами: 1, противоречащих архиву: 0)\n"
            "2\n");
  EXPECT_EQ(Cli(dir, {"draws", "list"}).out, "Тираж\t1\t2\t3\t4\t5\tE\tS\tДата тиража\n"
                                             "1503\t6\t16\t26\t36\t46\t1\t130\t12.03.2024\n"
                                             "1501\t40\t2\t11\t7\t30\t3\t90\t05.03.2024\n");

  CliRun again = Cli(dir, {"--quiet", "draws", "import", dir.File("site.csv")});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err, "warning: Строка 3: число 51 вне диапазона от 1 до 50\n"
                       "warning: Пропущено строк: 1 (с некорректными номерами: 1, противоречащих архиву: 0)\n"
                       "0\n")
      << "present draws are skipped, --quiet leaves the layout out";
}

TEST(CliImport, LayoutOptionOverridesTheDetectedKeys) {
  test::TempDir dir;
  // Read as it stands, the last column would be the extra number; the user says it is no draw's.
  test::WriteBytes(dir.File("mine.csv"), "5;12;33;41;47;17\n16;13;34;42;48;21\n");
  CliRun plain = Cli(dir, {"--quiet", "draws", "import", dir.File("mine.csv"), "--layout", "header=0"});
  EXPECT_EQ(plain.status, 0);
  CliRun forced = Cli(dir, {"draws", "import", "--layout", "cols=n1,n2,n3,n4,n5,skip", dir.File("mine.csv")});
  EXPECT_EQ(forced.status, 0);
  EXPECT_EQ(forced.err, "layout: sep=;;header=0;cols=n1,n2,n3,n4,n5,skip;date=dd.mm.yyyy;order=oldest-first\n0\n")
      << "the same draws by day and numbers are skipped";
  EXPECT_EQ(Cli(dir, {"draws", "list"}).out, "Тираж\t1\t2\t3\t4\t5\tE\tS\tДата тиража\n"
                                             "2\t16\t13\t34\t42\t48\t0\t153\t\n"
                                             "1\t5\t12\t33\t41\t47\t0\t138\t\n");

  for (const char* bad : {"cols=n1,n2", "sep=|", "order=sideways"}) {
    CliRun refused = Cli(dir, {"draws", "import", dir.File("mine.csv"), "--layout", bad});
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_EQ(refused.err.rfind("error: --layout: ", 0), 0u) << refused.err;
  }
}

TEST(CliImport, AFileWithoutDrawsIsRefusedAndStoresNothing) {
  test::TempDir dir;
  for (const std::string& text :
       {std::string("name,age\nBob,42\n"), std::string(""), std::string("\x89PNG\r\n\x1a\n", 8)}) {
    test::WriteBytes(dir.File("other.csv"), text);
    CliRun refused = Cli(dir, {"draws", "import", dir.File("other.csv")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "error: В файле \"" + dir.File("other.csv") +
                               "\" нет ни одной строки с тиражом: формат файла не распознан!\n");
    EXPECT_FALSE(std::ifstream(dir.File(ArchiveFileName)).good());
  }
  // A layout that reads none of the lines is refused the same way.
  test::WriteBytes(dir.File("draws.csv"), "1;\"\";1;2;3;4;5;1\n");
  CliRun none = Cli(dir, {"draws", "import", dir.File("draws.csv"), "--layout", "sep=,"});
  EXPECT_EQ(none.status, 1);
  EXPECT_FALSE(std::ifstream(dir.File(ArchiveFileName)).good());
}

// Slash dates the file cannot tell apart are refused with the option that decides them; the
// option given, they are read that way.
TEST(CliImport, DatesThatReadTwoWaysNeedTheLayoutOption) {
  test::TempDir dir;
  test::WriteBytes(dir.File("us.csv"), "Draw;Date;N1;N2;N3;N4;N5\n7;01/02/2027;1;2;3;4;5\n");
  CliRun refused = Cli(dir, {"draws", "import", dir.File("us.csv")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "error: По файлу \"" + dir.File("us.csv") +
                             "\" не понять, где в датах день, а где месяц (как в 01/02/2027): укажите --layout "
                             "\"date=dd/mm/yyyy\" или --layout \"date=mm/dd/yyyy\".\n");
  EXPECT_FALSE(std::ifstream(dir.File(ArchiveFileName)).good());
  CliRun refusedAgain = Cli(dir, {"draws", "import", dir.File("us.csv"), "--layout", "order=newest-first"});
  EXPECT_EQ(refusedAgain.status, 1) << "other keys leave it undecided";

  CliRun told = Cli(dir, {"--quiet", "draws", "import", dir.File("us.csv"), "--layout", "date=mm/dd/yyyy"});
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_EQ(Cli(dir, {"draws", "list"}).out,
            "Тираж\t1\t2\t3\t4\t5\tE\tS\tДата тиража\n7\t1\t2\t3\t4\t5\t0\t15\t02.01.2027\n");
}

// Every reader is bounded: a device, a huge line, a file with a date column that cannot be read
// are refused with a message naming the file, and nothing is stored.
TEST(CliImport, UnboundedAndUnreadableFilesAreRefused) {
  test::TempDir dir;
  test::WriteBytes(dir.File("long.csv"), "1;\"\";1;2;3;4;5;1\n" + std::string(5000, '7') + "\n");
  test::WriteBytes(dir.File("dates.csv"), "Тираж;Дата;Шар 1;Шар 2;Шар 3;Шар 4;Шар 5\n7;31.31.2021;1;2;3;4;5\n");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"draws", "import", "/dev/zero"}, "error: Файл \"/dev/zero\" не читается: он больше 64 МБ.\n"},
      {{"draws", "import", dir.File("long.csv")},
       "error: Файл \"" + dir.File("long.csv") + "\" не читается: строка 2 длиннее 4096 знаков.\n"},
      {{"draws", "import", dir.File("dates.csv")},
       "error: Файл \"" + dir.File("dates.csv") +
           "\" не импортирован: столбец 2 \"Дата\" назван датой, но даты в нем не читаются.\n"},
      {{"systems", "check", "/dev/zero"},
       "error: Ошибка проверки системы! Файл \"/dev/zero\" не читается: он больше 64 МБ.\n"},
  };
  for (const auto& c : cases) {
    CliRun refused = Cli(dir, c.args);
    EXPECT_EQ(refused.status, 1) << c.args[2];
    EXPECT_EQ(refused.err, c.err);
  }
  EXPECT_FALSE(std::ifstream(dir.File(ArchiveFileName)).good());
}

}  // namespace
}  // namespace kavrin
