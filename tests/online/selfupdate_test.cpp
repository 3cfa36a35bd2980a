// The self-update: description, builds, description texts, signatures, the package and its
// installation, against the maker's site and against a hostile one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/cp1251.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/format.h"
#include "online/folderreplacement.h"
#include "online/process.h"
#include "online/updatecheck.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"
#include "support/update_signer.h"
#include "support/update_site.h"

namespace kavrin {
namespace {

namespace fs = std::filesystem;

TEST(SelfUpdateVersion, VersionsAreComparedPartByPart) {
  struct Case {
    const char* running;
    const char* offered;
    const char* url;
    bool update;
  };
  const Case cases[] = {
      {"1.2.3.450", "1.3.0.449", "u", true}, {"0.1.0.1", "0.0.0.5", "u", false},
      {"1.2.3.450", "1.2.3.451", "", false}, {"1.2.3.450", "1.2.3.451", "u", true},
      {"1.2.3.450", "1-2_3,451", "u", true}, {"1.2.3", "1.2.3.1", "u", true},
      {"1.2.3.x", "1.2.3.1", "u", true},     {"1.2.3.4", "1.2.3", "u", false},
      {"1.2.3.4", "1.2.3.4", "u", false},    {"2.0.0.0", "1.99.99.99", "u", false},
      {"1.10.0.0", "1.9.0.0", "u", false},
  };
  for (const Case& c : cases) {
    TUpdateDescription d;
    d.VerId = c.offered;
    d.DownloadUrl = c.url;
    // The streamed text names the failing case, since the loop would otherwise report only the
    // bare expectation.
    EXPECT_EQ(UpdateAvailable(c.running, d), c.update) << c.running << " " << c.offered << " '" << c.url << "'";
  }
}

// An offered version must have exactly four digit parts. Nine-digit parts pass and a ten-digit
// part such as 1234567890 fails, so each part has a bounded length.
TEST(SelfUpdateVersion, AnOfferedVersionIsFourNumbers) {
  for (const char* good : {"0.1.0.9", "1-2_3,4", "999999999.0.0.123456789"}) EXPECT_TRUE(ValidVersion(good)) << good;
  // Empty parts, a trailing dot, signs, letters, leading space and path pieces such as "/../" are
  // all refused. This matters because the version is later built into the description text file
  // names checked further down.
  for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "1.2.3.x", "1.2.3.4a", "1..3.4", "1.2.3.", "1.2.3.1234567890",
                          "1.2.3.-4", "1.2.3/../4", " 1.2.3.4"})
    EXPECT_FALSE(ValidVersion(bad)) << bad;
}

TEST(SelfUpdateDescription, KeysListsAndDefaults) {
  test::TempDir dir;
  // The description is stored in cp1251 with CRLF line ends, as the reader expects. List values
  // split on ';' with items trimmed and empty items dropped, so " a.txt ; ;b.txt" yields exactly
  // a.txt and b.txt.
  test::WriteBytes(dir.File("d.inf"), Utf8ToCp1251("[GlobalOptions]\r\nDeleteBefore= a.txt ; ;b.txt\r\n"
                                                   "[Kavrin_5x50]\r\nVerId=0.1.0.9\r\nDescription=Версия 9\r\n"
                                                   "DownloadUrl=http://x/p.upd\r\nOriginalFileName=setup\r\n"
                                                   "ChecksumCRC32=cbf43926\r\nExecAfter=after.sh\r\n"));
  const TIniFile ini(dir.File("d.inf"));
  // The third argument is the running version. It becomes VerId when the requested section is
  // missing, which makes the result compare equal and offer nothing.
  const TUpdateDescription d = ReadUpdateDescription(ini, "Kavrin_5x50", "0.1.0.1");
  EXPECT_EQ(d.VerId, "0.1.0.9");
  EXPECT_EQ(d.Description, "Версия 9");
  EXPECT_EQ(d.DownloadUrl, "http://x/p.upd");
  EXPECT_EQ(d.OriginalFileName, "setup");
  EXPECT_EQ(d.ChecksumCRC32, "cbf43926");
  // Lists under GlobalOptions land in Global, and those under the program's own section land in
  // Own. The two are kept apart, so the own DeleteBefore stays empty here.
  EXPECT_EQ(d.Global.DeleteBefore, (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(d.Own.ExecAfter, std::vector<std::string>{"after.sh"});
  EXPECT_TRUE(d.Own.DeleteBefore.empty());

  const TUpdateDescription other = ReadUpdateDescription(ini, "Other", "0.1.0.1");
  EXPECT_EQ(other.VerId, "0.1.0.1") << "a missing section offers the running version";
  EXPECT_EQ(other.DownloadUrl, "");

  // A VerId carrying a path is not silently ignored: the read throws KavrinError with the message
  // checked below.
  test::WriteBytes(dir.File("d.inf"), "[Kavrin_5x50]\r\nVerId=0.1.0.9/../x\r\n");
  try {
    ReadUpdateDescription(TIniFile(dir.File("d.inf")), "Kavrin_5x50", "0.1.0.1");
    // Reached only when the read did not throw.
    ADD_FAILURE() << "a version that is none was taken";
  } catch (const KavrinError& e) {
    EXPECT_EQ(std::string(e.what()), "Недопустимый номер версии \"0.1.0.9/../x\" в описании обновления!");
  }
}

TEST(SelfUpdateDescription, NamesAndAddressesOfAnOfferAreChecked) {
  // Names must be relative and have no "." or ".." component. Components that merely contain dots,
  // like "..x", "x.." or ".hidden", are accepted. Backslash-separated ".." and embedded newlines
  // are refused. The second argument permits subfolders.
  for (const char* good : {"setup.sh", "help/Vexa_RUS.chm", "a b.txt", "..x", "x..", ".hidden"})
    EXPECT_TRUE(ValidUpdateFileName(good, true)) << good;
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/./b", ".", "..", "a\\..\\b", "a\nb"})
    EXPECT_FALSE(ValidUpdateFileName(bad, true)) << bad;
  EXPECT_FALSE(ValidUpdateFileName("help/setup.sh", false)) << "the package is run in the working folder itself";

  TUpdateDescription d;
  d.OriginalFileName = "setup.sh";
  // Sets the download address and returns CheckUpdateDescription's refusal text, or an empty
  // string when the description is accepted.
  auto refusal = [&](const std::string& url, const std::string& source) {
    d.DownloadUrl = url;
    try {
      CheckUpdateDescription(d, source);
      return std::string();
    } catch (const KavrinError& e) {
      return std::string(e.what());
    }
  };
  // Accepted cases: an https package from any source, with the scheme matched case-insensitively,
  // and a local package only when the description itself was read from a local folder.
  EXPECT_EQ(refusal("https://host/p.upd", "https://host/Vexa_AU.cfg"), "");
  EXPECT_EQ(refusal("HTTPS://host/p.upd", "/media/usb/Vexa_AU.cfg"), "");
  EXPECT_EQ(refusal("/media/usb/p.upd", "/media/usb/Vexa_AU.cfg"), "");
  const std::string unsafe = "Недопустимый адрес обновления \"%s\": обновления загружаются только по https.";
  // Plain http is refused even when the description came from a folder.
  EXPECT_EQ(refusal("http://host/p.upd", "https://host/Vexa_AU.cfg"), Format(unsafe, {"http://host/p.upd"}));
  EXPECT_EQ(refusal("http://host/p.upd", "/media/usb/Vexa_AU.cfg"), Format(unsafe, {"http://host/p.upd"}));
  EXPECT_EQ(refusal("/tmp/p.upd", "https://host/Vexa_AU.cfg"), Format(unsafe, {"/tmp/p.upd"}))
      << "a description from the network names no file of this computer";
  // ExecAfter entries are checked like every other name, and the refusal quotes the first bad
  // entry.
  d.Own.ExecAfter = {"after.sh", "../../x.sh"};
  EXPECT_EQ(refusal("https://host/p.upd", "https://host/Vexa_AU.cfg"),
            "Недопустимое имя файла \"../../x.sh\" в описании обновления!");
}

TEST(SelfUpdateDescription, ASignatureNamesWhatItIsFor) {
  EXPECT_TRUE(SignedFor("Kavrin_5x50 0.1.0.9", "Kavrin_5x50", "0.1.0.9"));
  EXPECT_TRUE(SignedFor("build\t0.1.0.9\tKavrin_5x50 final", "Kavrin_5x50", "0.1.0.9"));
  EXPECT_FALSE(SignedFor("0.1.0.9", "Kavrin_5x50", "0.1.0.9")) << "the version alone";
  EXPECT_FALSE(SignedFor("Other 0.1.0.9", "Kavrin_5x50", "0.1.0.9"));
  EXPECT_FALSE(SignedFor("Kavrin_5x50 0.1.0.90", "Kavrin_5x50", "0.1.0.9"));
  EXPECT_FALSE(SignedFor("timestamp:1\tfile:Kavrin_5x50_0.1.0.9.upd\thashed", "Kavrin_5x50", "0.1.0.9"));
  EXPECT_FALSE(SignedFor("", "Kavrin_5x50", "0.1.0.9"));
  // UpdateSourceFileName keeps the text after the last '/', the same way for addresses and paths,
  // and returns a bare name unchanged.
  EXPECT_EQ(UpdateSourceFileName("https://host/files/autoupdates/Vexa_AU.cfg"), "Vexa_AU.cfg");
  EXPECT_EQ(UpdateSourceFileName("/media/usb/Vexa_AU.cfg"), "Vexa_AU.cfg");
  EXPECT_EQ(UpdateSourceFileName("Vexa_AU.cfg"), "Vexa_AU.cfg");
}

TEST(SelfUpdateDescription, TextsAreLookedForBesideTheSourceUnderThreeNames) {
  // The text is tried by language code first, then by numeric language id, then by version alone.
  // The folder is UpdDescr beside the description source, and for a bare name it is relative.
  EXPECT_EQ(
      UpdateTextNames("RUS", 1049, "1.2.3.4"),
      (std::vector<std::string>{"UpdDescr_RUS_1.2.3.4.txt", "UpdDescr_1049_1.2.3.4.txt", "UpdDescr_1.2.3.4.txt"}));
  EXPECT_EQ(UpdateTextFolder("https://host/files/autoupdates/Vexa_AU.cfg"), "https://host/files/autoupdates/UpdDescr/");
  EXPECT_EQ(UpdateTextFolder("/media/usb/update/Vexa_AU.cfg"), "/media/usb/update/UpdDescr/");
  EXPECT_EQ(UpdateTextFolder("Vexa_AU.cfg"), "UpdDescr/");
  EXPECT_TRUE(IsAddressSource("HTTPS://host/x"));
  EXPECT_TRUE(IsAddressSource("http://host/x"));
  EXPECT_FALSE(IsAddressSource("https:/host/x"));
  EXPECT_FALSE(IsAddressSource("/srv/https://x"));
}

TEST(SelfUpdateChecksum, Crc32AsZlibComputesIt) {
  // "123456789" giving CBF43926 is the usual CRC-32 check value. Crc32Text prints eight upper-case
  // hex digits with zero padding, so empty input gives eight zeros.
  EXPECT_EQ(Crc32Text(Crc32("123456789")), "CBF43926");
  EXPECT_EQ(Crc32Text(Crc32("")), "00000000");
}

TEST(SelfUpdateProcess, ExitCodesTimeOutsAndStartFailures) {
  test::TempDir dir;
  const std::string script = dir.File("run.sh");
  // The script records its working directory with pwd, showing that the second argument becomes
  // the child's working folder. The exit code 3 is returned as is, not treated as an error.
  test::WriteBytes(script, "#!/bin/sh\npwd > where.txt\nexit 3\n");
  ::chmod(script.c_str(), 0755);
  EXPECT_EQ(RunProcessAndWait(script, dir.Path(), 10000, {}), 3);
  // Compared in canonical form, since the temporary folder path may differ from what the child
  // prints.
  EXPECT_EQ(test::ReadBytes(dir.File("where.txt")), fs::canonical(dir.Path()).string() + "\n");

  // A 300 ms limit against a 30 s sleep forces the time-out. The callback passed in is invoked
  // during the wait and is counted below.
  test::WriteBytes(script, "#!/bin/sh\nsleep 30\n");
  int ticks = 0;
  try {
    RunProcessAndWait(script, dir.Path(), 300, [&] { ++ticks; });
    FAIL();
  } catch (const KavrinError& e) {
    EXPECT_EQ(std::string(e.what()),
              Format("Ожидание завершения процесса (файла) \"%s\" прервано в связи с превышением времени ожидания!",
                     {script}));
  }
  EXPECT_GE(ticks, 1) << "the window is kept responsive while waiting";
  // A file that cannot be started throws KavrinError instead of returning an exit code.
  EXPECT_THROW(RunProcessAndWait(dir.File("missing"), dir.Path(), 1000, {}), KavrinError);
}

// Stands in for the user interface. It records every message, progress window and offer, answers
// each offer with `install`, and counts open progress windows. Check() uses that count to require
// each ProgressStart to be matched by a ProgressEnd.
class UpdateHost : public TSelfUpdateHost {
 public:
  std::vector<test::Message> messages;
  std::vector<std::string> progress;
  std::vector<TUpdateOffer> offers;
  bool install = true;
  int openProgress = 0;
  // Called with the progress window's text and each step it reaches.
  std::function<void(const std::string&, int)> onStep;
  // Stores "text/steps", for example "…/5" for the search. It also remembers the text so that
  // onStep can tell which window a step belongs to.
  void ProgressStart(const std::string& text, int steps) override {
    ++openProgress;
    progress.push_back(Format("%s/%d", {text, steps}));
    window = text;
  }
  void ProgressStep(int step) override {
    if (onStep) onStep(window, step);
  }
  void ProgressEnd() override { --openProgress; }
  // Keeps the offer for later inspection and answers with `install`, so a test can decline by
  // setting it false.
  bool AskInstall(const TUpdateOffer& offer) override {
    offers.push_back(offer);
    return install;
  }
  void Error(const std::string& text) override { messages.push_back({"error", text, "Ошибка"}); }
  void ShowInfo(const std::string& text) override { messages.push_back({"info", text, "Информация"}); }
  void ShowWarning(const std::string& text, const std::string& caption) override {
    messages.push_back({"warning", text, caption});
  }

 private:
  // Text of the most recently started progress window, handed to onStep with each step.
  std::string window;
};

// Every file and link under the folder with its content or target: what "nothing changed" means.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  // The map is sorted by relative path, so two snapshots compare equal only when the same names
  // hold the same bytes.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    // Checked before is_regular_file, which follows links, so a link is recorded by its target
    // text and never by the content it points at.
    if (entry.is_symlink())
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      files[name] = test::ReadBytes(entry.path().string());
    else
      files[name] = "<folder>";
  }
  return files;
}

// A program folder and the maker's site: the description and a package that unpacks the new
// files, each signed with the test's maker key, taken from the site's folder or, once Serve()
// is called, from an https server of it.
class SelfUpdate : public ::testing::Test {
 protected:
  // The program folder starts with an old program, a DLL that DeleteBefore names, and a ".~1" file
  // from an earlier update. outside.txt sits beside it in root so that any write escaping the
  // folder shows up.
  void SetUp() override {
    fs::create_directories(site.File("UpdDescr"));
    fs::create_directories(Program());
    env.ProgramFolder = Program();
    env.ProgramFile = "Kavrin_5x50";
    env.RunningVersion = "0.1.0.8";
    env.ProcessTimeoutMs = 10000;
    env.PublicKey = maker.PublicKey();
    env.Http.VerifyCertificates = false;  // the test server's own certificate
    test::WriteBytes(Program("Kavrin_5x50"), "old program");
    test::WriteBytes(Program("old.dll"), "old");
    test::WriteBytes(Program("Kavrin_5x50.~1"), "left by the last update");
    test::WriteBytes(root.File("outside.txt"), "keep");
    // before.sh writes into the folder it runs in, so its output is copied along with the package.
    // after.sh writes one level up, from the work folder into the program folder itself.
    Package("#!/bin/sh\n"
            "echo new > Kavrin_5x50\n"
            "mkdir -p help && echo help > help/Vexa_RUS.chm\n"
            "printf '#!/bin/sh\\necho before > before.txt\\n' > before.sh\n"
            "printf '#!/bin/sh\\necho after > ../after.txt\\n' > after.sh\n");
  }
  // Base() switches from the site path to the server address. Describe must therefore run after
  // Serve for the package address to point at the server.
  void Serve() { server = std::make_unique<test::UpdateSite>(site.Path()); }
  std::string Base() const { return server ? server->Address() : site.Path(); }
  // The file of the site with the maker's signature beside it.
  void Signed(const std::string& name, const std::string& bytes, const std::string& comment = "timestamp:0",
              const test::UpdateSigner* signer = nullptr) {
    // The signature goes beside the file under SignatureFileSuffix. `comment` becomes the
    // signature's comment, which SignedFor later checks for the program or file name and the
    // version.
    test::WriteBytes(site.File(name), bytes);
    test::WriteBytes(site.File(name + SignatureFileSuffix), (signer ? *signer : maker).Sign(bytes, comment));
  }
  void Package(const std::string& script, const std::string& comment = "Kavrin_5x50 0.1.0.9") {
    package = script;
    Signed("pkg.upd", script, comment);
  }
  // The signed description of version 0.1.0.9 with the package's checksum in lower case; the
  // fields below change it.
  void Describe() {
    // Crc32Text yields upper case, and lowering it here shows that the installation compares
    // checksums regardless of case.
    std::string crc = Crc32Text(Crc32(package));
    for (char& c : crc) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The description's signature comment names the description file and its version. DeleteAfter
    // removes both helper scripts once the installation ends, which is why neither appears in the
    // installed listing.
    Signed("Vexa_AU.cfg",
           Utf8ToCp1251(
               "[GlobalOptions]\r\n" + global + "[Kavrin_5x50]\r\nVerId=" + version +
               "\r\nDescription=Версия 0.1 (сборка 9)\r\nDownloadUrl=" + downloadUrl.value_or(Base() + "/pkg.upd") +
               "\r\nOriginalFileName=" + originalName + "\r\nChecksumCRC32=" + checksum.value_or(crc) +
               "\r\nExecAfter=after.sh\r\nDeleteAfter=before.sh;after.sh\r\n" + extra),
           descriptionComment.value_or("Vexa_AU.cfg " + version));
  }
  TSelfUpdateResult Check(bool silent) {
    // Whatever the result, every check must close its progress windows and leave behind neither
    // the info file nor the work folder.
    const TSelfUpdateResult result = SelfUpdateCheck(Base() + "/Vexa_AU.cfg", silent, env, host);
    EXPECT_EQ(host.openProgress, 0) << "every progress window is closed";
    EXPECT_FALSE(FileExists(Program(UpdateInfoFileName)));
    EXPECT_FALSE(fs::exists(Program(UpdateWorkFolderName)));
    return result;
  }
  // The program folder lies inside the test's folder, so that a name reaching out of it stays
  // inside the test's folder.
  std::string Program(const std::string& name = "") const {
    // For example, Program("help/x") gives root/prog/help/x, so "../outside.txt" from the program
    // folder lands on root's outside.txt.
    return root.File("prog") + (name.empty() ? "" : "/" + name);
  }
  std::vector<std::string> ProgramFiles() const {
    std::vector<std::string> files;
    // Only names are kept, in the snapshot's sorted order, so installed listings can be compared
    // as plain lists.
    for (const auto& [name, content] : Snapshot(Program())) files.push_back(name);
    return files;
  }

  test::TempDir root, site;
  test::UpdateSigner maker;
  std::unique_ptr<test::UpdateSite> server;
  std::string package;
  // DeleteBefore names an existing file and a missing one. The successful installation shows that
  // a missing name is tolerated.
  std::string global = "DeleteBefore=old.dll;missing.dll\r\nExecBefore=before.sh\r\n";
  std::string version = "0.1.0.9";
  // When unset, Describe uses the package on Base(), its real checksum, and a comment naming the
  // description file and version.
  std::optional<std::string> downloadUrl, checksum, descriptionComment;
  std::string originalName = "setup.sh";
  std::string extra;
  TSelfUpdateEnvironment env;
  UpdateHost host;
};

TEST_F(SelfUpdate, NoUpdateIsSilentAtStartUpAndSaidOnTheCommand) {
  // Three descriptions offer nothing: an older version, the same version without an address, and a
  // missing section. Each is signed with a comment naming neither file nor version, and no error
  // results.
  for (const std::string& section : {std::string("[Kavrin_5x50]\r\nVerId=0.0.9.99\r\nDownloadUrl=x\r\n"),
                                     std::string("[Kavrin_5x50]\r\nVerId=0.1.0.9\r\n"), std::string("[Other]\r\n")}) {
    SCOPED_TRACE(section);
    Signed("Vexa_AU.cfg", section);
    host.messages.clear();
    // Silent checks stay quiet. A requested check reports "none found" exactly once, and no offer
    // is ever made.
    EXPECT_EQ(Check(true), UpdateNothingInstalled);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(Check(false), UpdateNothingInstalled);
    EXPECT_EQ(host.messages, (std::vector<test::Message>{{"info", "Обновлений не найдено!", "Информация"}}));
    EXPECT_TRUE(host.offers.empty());
  }
  EXPECT_TRUE(FileExists(Program("Kavrin_5x50.~1"))) << "nothing an update's journal does not name is deleted";
  EXPECT_EQ(test::ReadBytes(Program("Kavrin_5x50")), "old program");
}

TEST_F(SelfUpdate, AFailedSearchIsAnErrorUnlessSilent) {
  // The site has no description yet, so the search fails. Silent mode returns the error result
  // without showing anything.
  EXPECT_EQ(Check(true), UpdateError);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(Check(false), UpdateError);
  ASSERT_EQ(host.messages.size(), 1u);
  // rfind with position 0 tests for a prefix: the fixed heading and two CRs, followed by whatever
  // cause the fetch reported.
  EXPECT_EQ(host.messages[0].text.rfind("Ошибка поиска обновлений!\r\r", 0), 0u) << host.messages[0].text;
}

TEST_F(SelfUpdate, InstallsThePackageAndWhatItUnpacks) {
  Describe();
  // Both the language-named text and the generic text exist, and the language-named one must win.
  test::WriteBytes(site.File("UpdDescr/UpdDescr_RUS_0.1.0.9.txt"), Utf8ToCp1251("Что нового"));
  test::WriteBytes(site.File("UpdDescr/UpdDescr_0.1.0.9.txt"), "generic");

  EXPECT_EQ(Check(true), UpdateInstalled);
  ASSERT_EQ(host.offers.size(), 1u);
  EXPECT_EQ(host.offers[0].CurrentVersion, "0.1.0.8");
  EXPECT_EQ(host.offers[0].NewVersion, "Версия 0.1 (сборка 9)");
  EXPECT_EQ(host.offers[0].DescriptionText, "Что нового");
  // Two windows open: the search with 5 steps and the installation with 14. The second is titled
  // with VerId, while the offer and the final warning show the Description text.
  EXPECT_EQ(host.progress, (std::vector<std::string>{"Поиск доступных обновлений.../5",
                                                     "Загрузка и установка обновления \"0.1.0.9\".../14"}));
  EXPECT_EQ(host.messages,
            (std::vector<test::Message>{{"warning",
                                         "Установка обновления \"Версия 0.1 (сборка 9)\" успешно выполнена.\r\r"
                                         "Для завершения установки необходимо перезапустить программу!",
                                         "Внимание!"}}));
  // old.dll is gone through DeleteBefore, and before.sh and after.sh through DeleteAfter.
  // "missing.dll" caused no error.
  EXPECT_EQ(ProgramFiles(), (std::vector<std::string>{"Kavrin_5x50", "Kavrin_5x50.~1", "after.txt", "before.txt",
                                                      "help", "help/Vexa_RUS.chm"}))
      << "no old file is left beside the new ones";
  EXPECT_EQ(test::ReadBytes(Program("Kavrin_5x50")), "new\n");
  EXPECT_EQ(test::ReadBytes(Program("before.txt")), "before\n") << "run before the copy, so it was copied";
  EXPECT_EQ(test::ReadBytes(Program("after.txt")), "after\n");
}

TEST_F(SelfUpdate, DescriptionTextFallsBackAlongItsNames) {
  Describe();
  // Declining keeps the program unchanged while the three checks walk the text names, deleting one
  // site text after each check.
  host.install = false;
  test::WriteBytes(site.File("UpdDescr/UpdDescr_1049_0.1.0.9.txt"), "by id");
  test::WriteBytes(site.File("UpdDescr/UpdDescr_0.1.0.9.txt"), "generic");
  EXPECT_EQ(Check(true), UpdateNothingInstalled);
  fs::remove(site.File("UpdDescr/UpdDescr_1049_0.1.0.9.txt"));
  Check(true);
  fs::remove(site.File("UpdDescr/UpdDescr_0.1.0.9.txt"));
  Check(true);
  ASSERT_EQ(host.offers.size(), 3u);
  EXPECT_EQ(host.offers[0].DescriptionText, "by id");
  EXPECT_EQ(host.offers[1].DescriptionText, "generic");
  // Once no text is found, a fixed placeholder is offered instead, and no error is raised.
  EXPECT_EQ(host.offers[2].DescriptionText, "< Описание обновления не доступно >");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(ProgramFiles(), (std::vector<std::string>{"Kavrin_5x50", "Kavrin_5x50.~1", "old.dll"}))
      << "declined: nothing changes";
}

TEST_F(SelfUpdate, AFailingPackageLeavesTheProgramAsItWas) {
  // Each case fails at a different point: a time-out, a nonzero exit, a package that unpacks
  // nothing (reported as no "*.*" in the work folder), and a program run after the copy.
  struct Case {
    std::string package;
    std::string error;
  };
  const std::string work = Program(UpdateWorkFolderName);
  const Case cases[] = {
      {"#!/bin/sh\nsleep 30\n",
       Format("Ожидание завершения процесса (файла) \"%s\" прервано в связи с превышением времени ожидания!",
              {work + "/setup.sh"})},
      {"#!/bin/sh\nexit 2\n", Format("Процесс (файл) \"%s\" завершился с кодом 2!", {work + "/setup.sh"})},
      {"#!/bin/sh\n", Format("Файл \"%s\" не найден!", {work + "/*.*"})},
      // Whatever it replaced goes back when a program it runs after the copy fails.
      {"#!/bin/sh\necho new > Kavrin_5x50\nprintf '#!/bin/sh\\nexit 1\\n' > after.sh\n",
       Format("Процесс (файл) \"%s\" завершился с кодом 1!", {work + "/after.sh"})},
  };
  // The short limit makes the sleeping package time out in 300 ms instead of waiting 30 s.
  env.ProcessTimeoutMs = 300;
  // One snapshot serves all cases, because each failure must restore the folder exactly.
  const auto before = Snapshot(Program());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Package(c.package);
    Describe();
    host.messages.clear();
    EXPECT_EQ(Check(true), UpdateError);
    EXPECT_EQ(host.messages,
              (std::vector<test::Message>{{"error", "Ошибка установки обновления!\r\r" + c.error, "Ошибка"}}));
    auto after = Snapshot(Program());
    after.emplace("Kavrin_5x50.~1", before.at("Kavrin_5x50.~1"));  // removed by the check itself
    EXPECT_EQ(after, before);
  }
}

// The maker's site as a hostile server would serve it: every fault is refused before anything is
// offered, and nothing is written.
TEST_F(SelfUpdate, AHostileDescriptionIsRefusedBeforeTheOffer) {
  // From here on, the description, its signature and the package are all fetched over https from
  // the test server.
  Serve();
  test::UpdateSigner stranger;
  const std::string address = server->Address();
  struct Case {
    std::string name;
    std::function<void()> fields;  // what the description says
    std::function<void()> serve;   // what the server does to it
    std::string error;             // empty: no update
  };
  // Passed as `fields` or `serve` where a case leaves the description or the served files as
  // Describe made them.
  auto none = [] {};
  const std::string unsafe = "Недопустимый адрес обновления \"%s\": обновления загружаются только по https.";
  const Case cases[] = {
      {"unsigned", none, [&] { fs::remove(site.File("Vexa_AU.cfg.minisig")); },
       "Подпись обновления не найдена: " + address + "/Vexa_AU.cfg.minisig (HTTP/1.1 404 Not Found)"},
      {"signed by another key", none,
       [&] { Signed("Vexa_AU.cfg", test::ReadBytes(site.File("Vexa_AU.cfg")), "timestamp:0", &stranger); },
       "Подпись обновления сделана другим ключом: " + address + "/Vexa_AU.cfg"},
      {"changed after signing", none,
       [&] {
         // Appending a line after signing keeps the old signature but changes the signed bytes.
         test::WriteBytes(site.File("Vexa_AU.cfg"), test::ReadBytes(site.File("Vexa_AU.cfg")) + "ExecBefore=x\r\n");
       },
       "Подпись обновления неверна: " + address + "/Vexa_AU.cfg"},
      {"an older version", [&] { version = "0.0.9.10"; }, none, ""},
      {"signed for another file", [&] { descriptionComment = "Other.cfg 0.1.0.9"; }, none,
       "Подпись описания обновления сделана не для файла \"Vexa_AU.cfg\" версии \"0.1.0.9\": " + address +
           "/Vexa_AU.cfg"},
      {"signed for another version", [&] { descriptionComment = "Vexa_AU.cfg 0.1.0.10"; }, none,
       "Подпись описания обновления сделана не для файла \"Vexa_AU.cfg\" версии \"0.1.0.9\": " + address +
           "/Vexa_AU.cfg"},
      {"a version that is none", [&] { version = "0.1.0.9/../../x"; }, none,
       "Недопустимый номер версии \"0.1.0.9/../../x\" в описании обновления!"},
      {"an http package", [&] { downloadUrl = "http://127.0.0.1:1/pkg.upd"; }, none,
       Format(unsafe, {"http://127.0.0.1:1/pkg.upd"})},
      {"a local package", [&] { downloadUrl = site.File("pkg.upd"); }, none, Format(unsafe, {site.File("pkg.upd")})},
      {"a package name with a folder", [&] { originalName = "../setup.sh"; }, none,
       "Недопустимое имя файла \"../setup.sh\" в описании обновления!"},
      {"a file outside to delete", [&] { global = "DeleteBefore=../outside.txt\r\n"; }, none,
       "Недопустимое имя файла \"../outside.txt\" в описании обновления!"},
      {"a program outside to run", [&] { extra = "ExecBefore=/bin/sh\r\n"; }, none,
       "Недопустимое имя файла \"/bin/sh\" в описании обновления!"},
  };
  const auto before = Snapshot(Program());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from Describe's defaults again, because the lambdas change fixture fields
    // that would otherwise carry into the next case.
    version = "0.1.0.9";
    downloadUrl.reset();
    descriptionComment.reset();
    originalName = "setup.sh";
    global = extra = "";
    host.messages.clear();
    c.fields();
    Describe();
    // Run after Describe, so that it alters the freshly signed files instead of being overwritten
    // by them.
    c.serve();
    // A requested check turns every fault into an error result, and the older version into "no
    // update".
    EXPECT_EQ(Check(false), c.error.empty() ? UpdateNothingInstalled : UpdateError);
    EXPECT_EQ(host.messages,
              (std::vector<test::Message>{
                  c.error.empty() ? test::Message{"info", "Обновлений не найдено!", "Информация"}
                                  : test::Message{"error", "Ошибка поиска обновлений!\r\r" + c.error, "Ошибка"}}));
    auto after = Snapshot(Program());
    after.emplace("Kavrin_5x50.~1", before.at("Kavrin_5x50.~1"));
    EXPECT_EQ(after, before);
  }
  EXPECT_TRUE(host.offers.empty());
  // No case ever requests the package, so every refusal here happens while the description is
  // read.
  for (const std::string& path : server->Requests()) EXPECT_NE(path, "/pkg.upd") << "no package was fetched";
  EXPECT_EQ(test::ReadBytes(root.File("outside.txt")), "keep");

  // An update source over plain http is not even asked.
  host.messages.clear();
  // The message quotes the address as unsafe, showing that the source is refused before anything
  // is fetched from it.
  EXPECT_EQ(SelfUpdateCheck("http://127.0.0.1:1/Vexa_AU.cfg", false, env, host), UpdateError);
  EXPECT_EQ(
      host.messages,
      (std::vector<test::Message>{
          {"error", "Ошибка поиска обновлений!\r\r" + Format(unsafe, {"http://127.0.0.1:1/Vexa_AU.cfg"}), "Ошибка"}}));
}

TEST_F(SelfUpdate, AFolderSourceIsCheckedTheSameWay) {
  Describe();
  // Only the package's signature is missing. The description still passes, and the fault surfaces
  // during installation.
  fs::remove(site.File("pkg.upd.minisig"));
  EXPECT_EQ(Check(false), UpdateError);
  // The offer is made first; the package is checked only after the user accepts.
  EXPECT_EQ(host.offers.size(), 1u);
  const std::string signature = site.File("pkg.upd.minisig");
  // For a folder source, the missing signature's cause is the file-not-found text, which names the
  // path a second time.
  EXPECT_EQ(host.messages, (std::vector<test::Message>{{"error",
                                                        Format("Ошибка установки обновления!\r\rПодпись обновления не "
                                                               "найдена: %s (Файл \"%s\" не найден!)",
                                                               {signature, signature}),
                                                        "Ошибка"}}));
  EXPECT_EQ(test::ReadBytes(Program("Kavrin_5x50")), "old program");
}

// A package the hostile server puts in place of the maker's, or one that would write outside
// the program folder: the installation fails and every file of the program is as it was.
TEST_F(SelfUpdate, AHostilePackageChangesNothing) {
  Serve();
  test::UpdateSigner stranger;
  const std::string address = server->Address();
  const std::string work = Program(UpdateWorkFolderName);
  // Rewrites the program file and adds f1.txt to f9.txt, so the copy runs through many files one
  // after another.
  const std::string newFiles = "echo new > Kavrin_5x50\nfor i in 1 2 3 4 5 6 7 8 9; do echo $i > f$i.txt; done\n";
  struct Case {
    std::string name;
    std::function<void()> serve;
    std::string error;
  };
  const Case cases[] = {
      {"unsigned", [&] { fs::remove(site.File("pkg.upd.minisig")); },
       "Подпись обновления не найдена: " + address + "/pkg.upd.minisig (HTTP/1.1 404 Not Found)"},
      {"signed by another key", [&] { Signed("pkg.upd", package, "Kavrin_5x50 0.1.0.9", &stranger); },
       "Подпись обновления сделана другим ключом: " + address + "/pkg.upd"},
      {"the maker's older package", [&] { Package(package, "Kavrin_5x50 0.1.0.7"); },
       "Подпись пакета обновления сделана не для программы \"Kavrin_5x50\" версии \"0.1.0.9\": " + address +
           "/pkg.upd"},
      {"the maker's package of another program", [&] { Package(package, "kavrin-cli 0.1.0.9"); },
       "Подпись пакета обновления сделана не для программы \"Kavrin_5x50\" версии \"0.1.0.9\": " + address +
           "/pkg.upd"},
      {"a symbolic link", [&] { Package("#!/bin/sh\n" + newFiles + "ln -s ../../outside.txt notes.txt\n"); },
       Format("Пакет обновления содержит символическую ссылку \"%s\"!", {work + "/notes.txt"})},
      {"a named pipe", [&] { Package("#!/bin/sh\n" + newFiles + "mkfifo pipe\n"); },
       Format("Пакет обновления содержит недопустимый файл \"%s\"!", {work + "/pipe"})},
      // The seventh write: the journal's, then the copies of Kavrin_5x50 and f1 to f5.
      {"a copy failing at the sixth file", [&] { Package("#!/bin/sh\n" + newFiles); },
       Format("No space left on device (%s)", {Program("f5.txt.~upd")})},
  };
  int copies = 0;
  // Arms a write fault only in the installation window at step 9, and only while the package ends
  // with the loop's "done\n". The test expects seven counted writes in total.
  host.onStep = [&](const std::string& window, int step) {
    // Step 9 of the installation ends the programs run before the copy.
    if (window.rfind("Загрузка и установка", 0) != 0 || step != 9 || !package.ends_with("done\n")) return;
    // A call with written == 0 starts a new write and is counted. The seventh start returns false.
    // Counting the journal, Kavrin_5x50 and f1 to f5, the seventh start is f5.txt's ".~upd" copy,
    // matching the expected message.
    SetWriteFaultHook([&](size_t written) { return written > 0 || ++copies < 7; });
  };
  // f1.txt exists beforehand, so a failed copy must put back an overwritten file, not just remove
  // new ones.
  test::WriteBytes(Program("f1.txt"), "old 1");
  const auto before = Snapshot(Program());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the good package. The case's `serve` then replaces it or its
    // signature.
    Package("#!/bin/sh\n" + newFiles);
    c.serve();
    Describe();
    host.messages.clear();
    EXPECT_EQ(Check(true), UpdateError);
    // Cleared after each case so that an armed fault cannot reach later cases or tests.
    SetWriteFaultHook(nullptr);
    EXPECT_EQ(host.messages,
              (std::vector<test::Message>{{"error", "Ошибка установки обновления!\r\r" + c.error, "Ошибка"}}));
    auto after = Snapshot(Program());
    after.emplace("Kavrin_5x50.~1", before.at("Kavrin_5x50.~1"));
    EXPECT_EQ(after, before);
  }
  EXPECT_EQ(copies, 7) << "the copy failed part-way";
  EXPECT_EQ(test::ReadBytes(root.File("outside.txt")), "keep");
}

// An installation stopped dead at any of its steps, or by SIGTERM while it copies: after the
// next start's settling the program folder is the old or the new version byte for byte, and
// the program starts.
class SelfUpdateKilled : public SelfUpdate {
 protected:
  void SetUp() override {
    SelfUpdate::SetUp();
    // The program is a script that prints its version, so SettledVersion can ask it which one is
    // installed.
    WriteProgram(Program("Kavrin_5x50"), "#!/bin/sh\necho old\n");
    // A file not named by the update must survive both the installation and the recovery.
    test::WriteBytes(Program("notes.~keep"), "not the update's");
    // Big enough that the copy takes a while, as a real package's does.
    Package("#!/bin/sh\nprintf '#!/bin/sh\\necho new\\n' > Kavrin_5x50\nchmod 755 Kavrin_5x50\n"
            "mkdir -p help && head -c 3000000 /dev/zero > help/Vexa_RUS.chm\necho 2 > old.dll\necho 3 > added.dll\n");
    global = "DeleteBefore=old.dll;obsolete.dll\r\n";
    test::WriteBytes(Program("obsolete.dll"), "obsolete");
    Describe();
    // Taken after Describe. The site is a separate folder, so the snapshot covers only the program
    // folder.
    before = Snapshot(Program());
  }
  static void WriteProgram(const std::string& path, const std::string& script) {
    test::WriteBytes(path, script);
    ::chmod(path.c_str(), 0755);
  }
  void Restore() {
    // Rebuilds the folder from `before`, so each run starts from the same bytes. The final chmod
    // makes the program script runnable again.
    fs::remove_all(Program());
    fs::create_directories(Program());
    for (const auto& [name, content] : before)
      if (content == "<folder>")
        fs::create_directories(Program(name));
      else
        test::WriteBytes(Program(name), content);
    ::chmod(Program("Kavrin_5x50").c_str(), 0755);
  }
  // The installation in a child process; `prepare` arms it. The child's wait status.
  int InstallInChild(const std::function<void()>& prepare) {
    const pid_t pid = ::fork();
    // The child runs the installation so that _exit or a signal can stop it mid-step without
    // ending the test. Changes the child makes to `host` are never seen by the parent.
    if (pid == 0) {
      // `prepare` arms the child's hooks before the check starts. The exit code is 0 only when the
      // update installed.
      prepare();
      ::_exit(SelfUpdateCheck(Base() + "/Vexa_AU.cfg", true, env, host) == UpdateInstalled ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
  // The folder as the next start leaves it, and what the program says it is.
  std::string SettledVersion() {
    // Runs what the next start does. The test expects an empty result from the recovery.
    EXPECT_EQ(RecoverFolderReplacement(Program()), "");
    const auto now = Snapshot(Program());
    EXPECT_TRUE(now == before || now == after) << ::testing::PrintToString(now);
    // Runs the program file and reads up to 15 bytes of its output. The zeroed buffer keeps the
    // text terminated.
    FILE* run = ::popen(Program("Kavrin_5x50").c_str(), "r");
    char said[16] = {};
    const size_t got = run ? std::fread(said, 1, sizeof said - 1, run) : 0;
    if (run) ::pclose(run);
    const std::string version(said, got);
    // The program's own answer must agree with the bytes found in the folder.
    EXPECT_EQ(version, now == after ? "new\n" : "old\n");
    return version;
  }

  // `before` is the folder before any installation. `after` is the folder after one complete
  // installation and is filled in by each test.
  std::map<std::string, std::string> before, after;
};

TEST_F(SelfUpdateKilled, AKillAtAnyStepLeavesTheOldOrTheNewVersion) {
  // A full installation first, to learn the new folder's exact bytes.
  ASSERT_EQ(InstallInChild([] {}), 0);
  after = Snapshot(Program());
  ASSERT_EQ(after.at("Kavrin_5x50"), "#!/bin/sh\necho new\n");
  EXPECT_EQ(after.at("notes.~keep"), "not the update's");
  EXPECT_EQ(after.count("obsolete.dll"), 0u);
  std::map<std::string, int> versions;
  // Stops the child at replacement step 1, 2 and so on. The loop ends at the first child that did
  // not exit with 9, meaning the installation had fewer steps than stopAt.
  for (int stopAt = 1; stopAt < 200; ++stopAt) {
    SCOPED_TRACE(stopAt);
    Restore();
    const int status = InstallInChild([stopAt] {
      // The counter lives in the lambda's own copy inside the child, so each child counts from
      // zero.
      SetReplacementStepHook([steps = 0, stopAt](const std::string&, const std::string&) mutable {
        if (++steps == stopAt) ::_exit(9);
      });
    });
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 9) break;
    ++versions[SettledVersion()];
  }
  // At least ten stops must roll back and at least two must keep the new version, so both sides of
  // the commit are exercised.
  EXPECT_GE(versions["old\n"], 10) << "stopped before the commit: rolled back";
  EXPECT_GE(versions["new\n"], 2) << "stopped after the commit: the new version";
}

TEST_F(SelfUpdateKilled, SigtermDuringTheCopyLeavesTheOldVersion) {
  ASSERT_EQ(InstallInChild([] {}), 0);
  after = Snapshot(Program());
  Restore();
  // A terminating signal with its default action, in the middle of the big file's copy.
  const int status = InstallInChild([] {
    // The write hook is armed only after the "replaced" step. It returns true, so no write fails;
    // instead, SIGTERM is raised once a write passes 1 MiB (1048576 bytes).
    SetReplacementStepHook([](const std::string& step, const std::string&) {
      if (step != "replaced") return;
      SetWriteFaultHook([](size_t written) {
        if (written > (1 << 20)) ::raise(SIGTERM);
        return true;
      });
    });
  });
  // With its default action, SIGTERM ends the child, so no handler gets to clean up.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(fs::exists(Program(ReplacementJournalName))) << "killed while the change was open";
  EXPECT_EQ(SettledVersion(), "old\n");
}

// The package from the maker's site: wrong twice, right the third time.
TEST_F(SelfUpdate, ChecksumMismatchesAreRetriedUpToThreeTimes) {
  Serve();
  const std::string good = "#!/bin/sh\necho new > Kavrin_5x50\n";
  // With goodFrom 3, downloads one and two are altered and the third is right, so the update
  // installs. With goodFrom 4, all three are wrong and the installation fails.
  for (const int goodFrom : {3, 4}) {
    SCOPED_TRACE(goodFrom);
    Package(good);
    Describe();
    // Each download is signed by the maker, but only the good one has the description's checksum.
    std::atomic<int> downloads = 0;
    server->BeforeServe = [&](const std::string& path) {
      // The altered package is signed by the maker, so only its checksum differs from the
      // description's.
      if (path == "/pkg.upd") Package(++downloads >= goodFrom ? good : good + "#");
    };
    host.messages.clear();
    const TSelfUpdateResult result = Check(true);
    server->BeforeServe = nullptr;
    // Exactly three downloads in both cases: a success on the third stops the retries, and three
    // failures end them.
    EXPECT_EQ(downloads, 3);
    if (goodFrom == 3) {
      EXPECT_EQ(result, UpdateInstalled);
      EXPECT_EQ(test::ReadBytes(Program("Kavrin_5x50")), "new\n");
    } else {
      EXPECT_EQ(result, UpdateError);
      EXPECT_EQ(host.messages, (std::vector<test::Message>{{"error",
                                                            "Ошибка установки обновления!\r\rНеверная контрольная "
                                                            "сумма скачанного файла.",
                                                            "Ошибка"}}));
    }
  }
  std::vector<std::string> requests = server->Requests();
  // After the first two requests, the three description text names are fetched in their fallback
  // order.
  EXPECT_EQ(std::vector<std::string>(requests.begin() + 2, requests.begin() + 5),
            (std::vector<std::string>{"/UpdDescr/UpdDescr_RUS_0.1.0.9.txt", "/UpdDescr/UpdDescr_1049_0.1.0.9.txt",
                                      "/UpdDescr/UpdDescr_0.1.0.9.txt"}));
}

// Runs the check as a user who may not write the program folder: root may write anywhere, so
// root runs it in a child process that has given up its rights.
bool RunUnprivileged(const std::function<bool()>& check) {
  // A non-root user is already barred by the folder's permissions and runs the check directly.
  if (::geteuid() != 0) return check();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The group is set before the user, since after setuid the process could no longer change its
    // group. If either call fails, the child reports failure.
    const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(dropped && check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // True only when the child exited normally with 0, meaning the rights were dropped and `check`
  // held.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SelfUpdate, AProgramThePackageManagerInstalledLeavesUpdatesToIt) {
  Describe();
  // The program folder as the package manager leaves it: readable by all, writable by no user.
  fs::permissions(root.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(Program(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(Program(), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_TRUE(RunUnprivileged([&] {
    // The unwritable folder turns the check into a single information message, with no search
    // progress and no offer.
    return !ProgramFolderWritable(Program(), "Kavrin_5x50") &&
           SelfUpdateCheck(Base() + "/Vexa_AU.cfg", false, env, host) == UpdateNothingInstalled &&
           host.offers.empty() &&
           host.messages == std::vector<test::Message>{{"info",
                                                        "Программа установлена системным менеджером пакетов: "
                                                        "обновления устанавливаются через него.",
                                                        "Информация"}};
  }));
  // Write access is restored so that the remaining checks and the temporary folder's removal can
  // proceed.
  fs::permissions(Program(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(FileExists(Program("Kavrin_5x50.~1"))) << "nothing was touched";
  EXPECT_TRUE(ProgramFolderWritable(Program(), "Kavrin_5x50"));
}

}  // namespace
}  // namespace kavrin
