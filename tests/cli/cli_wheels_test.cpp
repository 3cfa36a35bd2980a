// `systems generate` and `systems check`: the generator's lines, the verification table, and
// the local system that --save stores.
#include <gtest/gtest.h>

#include "cli/cli_run.h"
#include "stakes/systemplay.h"
#include "support/temp_dir.h"
#include "wheels/wheel.h"

namespace kavrin {
namespace {

using test::CliRun;
using test::OutputLines;

TEST(CliWheels, GeneratePrintsAVerifiedSystemAndSavesIt) {
  test::TempDir dir;
  const CliRun run = test::RunCliIn(dir, {"systems", "generate", "--numbers", "10", "--guarantee", "2/2", "--seconds",
                                          "20", "--save", "--out", dir.File("ten.txt")});
  ASSERT_EQ(run.status, 0) << run.err;
  // C(10,5,2) = 6 meets its bound: the search ends as soon as it has it.
  const std::vector<std::string> lines = OutputLines(run.out);
  ASSERT_EQ(lines.size(), 6u);
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 14u) << line;  // "01 02 03 04 05"
  EXPECT_NE(run.err.find("Чисел: 10, комбинаций: 6, нижняя граница: 6"), std::string::npos) << run.err;
  EXPECT_TRUE(WheelHolds(ParseWheel(run.out, 10), {2, 2}));
  std::string crlf;
  for (const std::string& line : lines) crlf += line + "\r\n";
  EXPECT_EQ(test::ReadBytes(dir.File("ten.txt")), crlf);
  EXPECT_EQ(test::ReadBytes(dir.File("Systems/5-10-0_0000.dat")), crlf);

  // A second --save asks; --no (the default answer) keeps the first and says so, failing;
  // --yes keeps it as a copy.
  const CliRun kept = test::RunCliIn(dir, {"systems", "generate", "--numbers", "10", "--guarantee", "1/1", "--save"});
  EXPECT_EQ(kept.status, 1);
  EXPECT_NE(kept.err.find("error: kept " + dir.File("Systems/5-10-0_0000.dat") + ": replacing it needs --yes\n"),
            std::string::npos)
      << kept.err;
  EXPECT_EQ(test::ReadBytes(dir.File("Systems/5-10-0_0000.dat")), crlf);
  const CliRun replaced =
      test::RunCliIn(dir, {"--yes", "systems", "generate", "--numbers", "10", "--guarantee", "1/1", "--save"});
  EXPECT_EQ(replaced.status, 0);
  EXPECT_EQ(test::ReadBytes(dir.File("Systems/5-10-0_0000.dat.bak")), crlf);
  EXPECT_EQ(test::ReadBytes(dir.File("Systems/5-10-0_0000.dat")), "01 02 03 04 05\r\n06 07 08 09 10\r\n");
}

TEST(CliWheels, CheckPrintsEveryGuaranteeOfAFile) {
  test::TempDir dir;
  test::WriteBytes(dir.File("seven.dat"), "01 02 03 04 05\r\n03 04 05 06 07\r\n01 02 05 06 07\r\n");
  const CliRun run = test::RunCliIn(dir, {"systems", "check", dir.File("seven.dat")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = OutputLines(run.out);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "Гарантия\tПокрыто\tВсего\tПроцент");
  EXPECT_EQ(lines[1], "1/1\t7\t7\t100.000");
  EXPECT_EQ(lines[6], "2/2\t21\t21\t100.000");
  EXPECT_EQ(lines[15], "5/5\t3\t21\t14.286");

  // With N given, the positions 8 and 9 are never covered.
  const CliRun nine = test::RunCliIn(dir, {"systems", "check", dir.File("seven.dat"), "--numbers", "9"});
  EXPECT_EQ(OutputLines(nine.out)[1], "1/1\t7\t9\t77.778");

  const CliRun beyond = test::RunCliIn(dir, {"systems", "check", dir.File("seven.dat"), "--numbers", "6"});
  EXPECT_EQ(beyond.status, 1);
  EXPECT_EQ(beyond.err.rfind("error: Ошибка проверки системы!", 0), 0u) << beyond.err;
}

TEST(CliWheels, BadArguments) {
  test::TempDir dir;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"systems", "generate", "--guarantee", "2/2"},
                                             {"systems", "generate", "--numbers", "5", "--guarantee", "2/2"},
                                             {"systems", "generate", "--numbers", "10", "--guarantee", "3/2"},
                                             {"systems", "generate", "--numbers", "10"},
                                             {"systems", "check"}}) {
    EXPECT_EQ(test::RunCliIn(dir, args).status, 2) << args.back();
  }
}

}  // namespace
}  // namespace kavrin
