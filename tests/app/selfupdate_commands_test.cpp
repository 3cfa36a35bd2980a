// The update commands and the configuration of the maker's services.
#include "app/appidentity.h"
#include "core/config.h"
#include "core/cp1251.h"
#include "core/fileio.h"
#include "core/format.h"
#include "online/updatecheck.h"
#include "online_fixture.h"
#include "support/update_signer.h"
#include "support/update_site.h"

namespace kavrin {
namespace {

// The maker's update site over https beside the services' stand-in, signing with a key of the test.
class UpdateCommands : public test::OnlineTest {
 protected:
  UpdateCommands() {
    std::filesystem::create_directories(site.File("files/autoupdates"));
    main.Network.UpdateSource = updates.Address() + "/files/autoupdates/Vexa_AU.cfg";
    main.Network.Http.VerifyCertificates = false;  // the test site's own certificate
    main.Online.UpdatePublicKey = maker.PublicKey();
  }
  void Signed(const std::string& name, const std::string& bytes, const std::string& comment) {
    test::WriteBytes(site.File(name), bytes);
    test::WriteBytes(site.File(name + SignatureFileSuffix), maker.Sign(bytes, comment));
  }
  void Describe(int build, const std::string& package) {
    const std::string version = release + std::to_string(build);
    Signed("files/autoupdates/pkg.upd", package, std::string(ProgramFileName) + " " + version);
    Signed("files/autoupdates/Vexa_AU.cfg",
           Format("[%s]\r\nVerId=%s\r\nDescription=%s\r\nDownloadUrl=%s/files/autoupdates/pkg.upd\r\n"
                  "OriginalFileName=setup.sh\r\n",
                  {ProgramFileName, version, version, updates.Address()}),
           "Vexa_AU.cfg " + version);
  }
  int Requests() const { return static_cast<int>(updates.Requests().size()); }
  // The running version: its first three parts, and its build.
  const std::string release = ApplicationVersion().substr(0, ApplicationVersion().rfind('.') + 1);
  const int build = std::stoi(ApplicationVersion().substr(release.size()));
  test::UpdateSigner maker;
  test::UpdateSite updates{site.Path()};
};

TEST_F(UpdateCommands, TheRunningBuildIsNoUpdateAndTheStartCheckIsSilent) {
  Describe(build, "#!/bin/sh\n");
  EXPECT_EQ(main.Online.CheckUpdate(), UpdateNothingInstalled);
  EXPECT_EQ(host.messages, (std::vector<test::Message>{{"info", "Обновлений не найдено!", "Информация"}}));
  EXPECT_EQ(main.Online.SelfUpdateAtStart(), UpdateNothingInstalled);
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(Requests(), 4) << "twice the description and its signature";
  EXPECT_FALSE(FileExists(data.File(UpdateInfoFileName)));

  main.Online.AutoSelfUpdateExecute();
  EXPECT_FALSE(main.Online.AutoSelfUpdateChecked());
  EXPECT_FALSE(TIniFile(data.File(ViewSettingsFileName)).ReadBool(MainWindowSection, "AutoUpdates", true));
  EXPECT_EQ(main.Online.SelfUpdateAtStart(), UpdateNothingInstalled);
  EXPECT_EQ(Requests(), 4) << "no check at start-up while automatic updates are off";
  EXPECT_FALSE(main.Busy());
}

TEST_F(UpdateCommands, AnInstallerThatRunsPastItsTimeOutIsStopped) {
  Describe(build + 1, "#!/bin/sh\nsleep 30\n");
  main.Online.UpdateProcessTimeoutMs = 300;
  EXPECT_EQ(main.Online.CheckUpdate(), UpdateError);
  ASSERT_EQ(host.offers.size(), 1u);
  EXPECT_EQ(host.offers[0].CurrentVersion, ApplicationVersion());
  EXPECT_EQ(host.offers[0].NewVersion, release + std::to_string(build + 1));
  EXPECT_EQ(host.offers[0].DescriptionText, UpdateNoDescriptionText);
  EXPECT_EQ(host.Errors(),
            std::vector<std::string>{Format("Ошибка установки обновления!\r\rОжидание завершения процесса (файла) "
                                            "\"%s/setup.sh\" прервано в связи с превышением времени ожидания!",
                                            {data.File(UpdateWorkFolderName)})});
  EXPECT_FALSE(std::filesystem::exists(data.File(UpdateWorkFolderName)));
}

TEST_F(UpdateCommands, OnlyTheMakersKeyIsTaken) {
  Describe(build + 1, "#!/bin/sh\necho new > Kavrin_5x50\n");
  main.Online.UpdatePublicKey = MakerPublicKey();
  EXPECT_EQ(main.Online.CheckUpdate(), UpdateError);
  EXPECT_EQ(host.Errors(), std::vector<std::string>{"Ошибка поиска обновлений!\r\rПодпись обновления сделана другим "
                                                    "ключом: " +
                                                    main.Network.UpdateSource});
  EXPECT_TRUE(host.offers.empty());
  EXPECT_FALSE(FileExists(data.File(ProgramFileName)));
}

TEST_F(UpdateCommands, TheNetworkSectionNamesTheServicesAndTheUser) {
  test::WriteBytes(
      data.File(ConfigFileName),
      Utf8ToCp1251("[NETWORK]\r\nSystemsSite=http://127.0.0.1:1\r\nScriptsSite=http://127.0.0.1:2\r\n"
                   "UpdateSource=/media/update/Vexa_AU.cfg\r\nUserName=Пётр\r\nUserMail= petr@example.org \r\n"));
  main.LoadConfig();
  EXPECT_EQ(main.Network.SystemsSite, "http://127.0.0.1:1");
  EXPECT_EQ(main.Network.ScriptsSite, "http://127.0.0.1:2");
  EXPECT_EQ(main.Network.UpdateSource, "/media/update/Vexa_AU.cfg");
  EXPECT_EQ(main.Network.UserName, "Пётр");
  EXPECT_EQ(main.Network.UserMail, "petr@example.org");
  EXPECT_EQ(main.Systems.Service().Site, "http://127.0.0.1:1");
  EXPECT_EQ(main.Online.ScriptsService().Identity.UserName, "Пётр");
  EXPECT_EQ(main.Online.UpdateEnvironment().PackageTimeoutMs, main.Network.PackageTimeoutMs)
      << "a package's download has the package time-out";

  const TNetworkConfig defaults;
  EXPECT_EQ(defaults.SystemsSite, "https://kavrin5x50.example");
  EXPECT_EQ(defaults.UpdateSource, "https://kavrin5x50.example/files/autoupdates/Vexa_AU.cfg");
  EXPECT_TRUE(defaults.UserMail.empty());
  EXPECT_TRUE(defaults.Http.VerifyCertificates);
}

}  // namespace
}  // namespace kavrin
