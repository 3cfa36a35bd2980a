// kavrin-cli update check: what it prints of the check, and that only the maker's key is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/appidentity.h"
#include "app/templatemain.h"
#include "cli/cliargs.h"
#include "cli/consolehost.h"
#include "cli/updatecommands.h"
#include "cli_run.h"
#include "core/config.h"
#include "core/cp1251.h"
#include "core/format.h"
#include "support/update_signer.h"

namespace kavrin {
namespace {

// The maker's update in a folder, signed with the test's key.
class CliUpdate : public ::testing::Test {
 protected:
  void Signed(const std::string& name, const std::string& bytes, const std::string& comment = "timestamp:0") {
    test::WriteBytes(site.File(name), bytes);
    test::WriteBytes(site.File(name + ".minisig"), maker.Sign(bytes, comment));
  }
  void Describe(int build) {
    const std::string version = release + std::to_string(build);
    Signed("pkg.upd", "#!/bin/sh\necho new > " + std::string(ProgramFileName) + "\n",
           std::string(ProgramFileName) + " " + version);
    Signed("Vexa_AU.cfg",
           Utf8ToCp1251(Format("[%s]\r\nVerId=%s\r\nDescription=Версия %d\r\nDownloadUrl=%s\r\n"
                               "OriginalFileName=setup.sh\r\n",
                               {ProgramFileName, version, build, site.File("pkg.upd")})),
           "Vexa_AU.cfg " + version);
  }
  // `update check` with the arguments, answering every question with `yes`; what it printed on
  // stdout.
  std::string Run(std::vector<std::string> args, bool yes) {
    err.str("");
    ConsoleHost host(err, yes, TConsoleProgress::None);
    TTemplateMain main(host, data.Path());
    main.Network.UpdateSource = site.File("Vexa_AU.cfg");
    main.Online.UpdateFolder = program.Path();
    main.Online.UpdatePublicKey = maker.PublicKey();
    CliArgs arguments(std::move(args));
    std::string out;
    UpdateCheckCommand(main, arguments, [&](const std::string& line) { out += line + "\n"; });
    return out;
  }

  test::TempDir data, program, site;
  test::UpdateSigner maker;
  std::ostringstream err;
  // The running version: its first three parts, and its build.
  const std::string release = ApplicationVersion().substr(0, ApplicationVersion().rfind('.') + 1);
  const int build = std::stoi(ApplicationVersion().substr(release.size()));
};

TEST_F(CliUpdate, PrintsWhatTheCheckFindsAndInstallsOnlyWhenToldTo) {
  Describe(build);
  EXPECT_EQ(Run({}, true), "Обновлений не найдено!\n");
  EXPECT_EQ(err.str(), "");

  Describe(build + 1);
  const std::string offered = Format("Версия %d\n", {build + 1});
  EXPECT_EQ(Run({}, true), offered);
  EXPECT_EQ(Run({"--install"}, false), offered);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(std::filesystem::is_empty(program.Path())) << "offered, not installed";

  EXPECT_EQ(Run({"--install"}, true), offered);
  EXPECT_EQ(test::ReadBytes(program.File(ProgramFileName)), "new\n");
  EXPECT_EQ(err.str(), Format("warning: Установка обновления \"Версия %d\" успешно выполнена. Для завершения установки "
                              "необходимо перезапустить программу!\n",
                              {build + 1}));
  EXPECT_THROW(Run({"--force"}, true), CliUsageError);
  EXPECT_THROW(Run({"now"}, true), CliUsageError);
}

TEST_F(CliUpdate, TheProgramTakesOnlyWhatItsMakerSigned) {
  Describe(build + 1);
  test::WriteBytes(data.File(ConfigFileName), "[NETWORK]\r\nUpdateSource=" + site.File("Vexa_AU.cfg") + "\r\n");
  const test::CliRun run = test::RunCliIn(data, {"update", "check", "--install"});
  EXPECT_EQ(run.status, ExitFailed);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "error: Ошибка поиска обновлений! Подпись обновления сделана другим ключом: " +
                         site.File("Vexa_AU.cfg") + "\n");
  EXPECT_EQ(test::RunCliIn(data, {"update", "check", "--force"}).status, ExitBadArguments);
}

}  // namespace
}  // namespace kavrin
