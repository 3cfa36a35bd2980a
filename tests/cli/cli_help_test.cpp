#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "cli/cli_run.h"
#include "cli/commandhelp.h"
#include "test_paths.h"

namespace kavrin {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CliHelp, EveryCommandHasHelpAndEveryHelpACommand) {
  std::set<std::string> helped;
  for (const TCommandHelp& help : CommandHelp()) EXPECT_TRUE(helped.insert(help.Name).second) << help.Name;
  const std::vector<std::string> names = CliCommandNames();
  EXPECT_EQ(helped, std::set<std::string>(names.begin(), names.end()));
}

TEST(CliHelp, OneCommandAFirstWordOrAllWithoutAFolder) {
  const test::CliRun stats = test::RunCliCaptured({"help", "stats"});
  EXPECT_EQ(stats.status, ExitOk);
  EXPECT_EQ(stats.out.rfind("kavrin-cli [GLOBAL OPTIONS] stats CODE --window N", 0), 0u) << stats.out;
  EXPECT_EQ(std::count(stats.out.begin(), stats.out.end(), '\n'), 3);

  const test::CliRun draws = test::RunCliCaptured({"help", "draws"});
  EXPECT_EQ(draws.status, ExitOk);
  for (const char* name : {"draws list", "draws add", "draws import", "draws export", "draws download"})
    EXPECT_NE(draws.out.find(std::string("] ") + name), std::string::npos) << name;
  EXPECT_EQ(draws.out.find("stakes"), std::string::npos);

  const test::CliRun all = test::RunCliCaptured({"help"});
  EXPECT_EQ(all.status, ExitOk);
  EXPECT_EQ(all.out.rfind("usage: kavrin-cli", 0), 0u);
  for (const TCommandHelp& help : CommandHelp())
    EXPECT_NE(all.out.find(std::string("] ") + help.Name), std::string::npos) << help.Name;

  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"help", "draw"}, {"help", "draws", "lists"}}) {
    const test::CliRun run = test::RunCliCaptured(wrong);
    EXPECT_EQ(run.status, ExitBadArguments);
    EXPECT_EQ(run.err.rfind("error: unknown command " + wrong[1], 0), 0u) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

// The manual page and the shell completion are written by hand: each must know every command
// and every option of its synopsis.
TEST(CliHelp, ManualPageAndCompletionKnowEveryCommandAndOption) {
  std::string manual = ReadText(KAVRIN_PACKAGING_DIR "/man/kavrin-cli.1");
  manual = std::regex_replace(manual, std::regex(R"(\\-)"), "-");
  const std::string completion = ReadText(KAVRIN_PACKAGING_DIR "/kavrin-cli.bash-completion");
  for (const TCommandHelp& help : CommandHelp()) {
    const std::string name = help.Name;
    const std::string synopsis = help.Synopsis;
    EXPECT_NE(manual.find("\\fB" + name + (synopsis.empty() ? "" : " " + synopsis) + "\\fR"), std::string::npos)
        << "manual page: " << name;
    std::string options;
    for (const std::string& option : SynopsisOptions(help)) options += (options.empty() ? "" : " ") + option;
    EXPECT_NE(completion.find("\"" + name + "\") echo \"" + options + "\" ;;"), std::string::npos)
        << "completion: " << name << ": " << options;
  }
}

}  // namespace
}  // namespace kavrin
