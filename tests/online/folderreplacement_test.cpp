// Changing a folder's files as one step: everything goes back on failure or after a kill at any
// step, nothing passes through a symbolic link, nothing the journal does not name is deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "core/errors.h"
#include "online/folderreplacement.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files[entry.path().lexically_relative(folder).string()] =
        entry.is_symlink()        ? "-> " + fs::read_symlink(entry.path()).string()
        : entry.is_regular_file() ? test::ReadBytes(entry.path().string())
                                  : "<folder>";
  return files;
}

class FolderReplacement : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.File("sub"));
    test::WriteBytes(folder.File("a.txt"), "old a");
    test::WriteBytes(folder.File("sub/b.txt"), "old b");
    test::WriteBytes(folder.File("c.txt"), "old c");
    fs::create_directories(staged.File("sub"));
    fs::create_directories(staged.File("new"));
    test::WriteBytes(staged.File("a.txt"), "new a");
    test::WriteBytes(staged.File("sub/b.txt"), "new b");
    test::WriteBytes(staged.File("new/d.sh"), "new d");
    ::chmod(staged.File("new/d.sh").c_str(), 0750);
  }
  // Every kind of step: replacing, adding in a new folder, removing an old file and one the
  // change made itself.
  void Change(TFolderReplacement& change) {
    change.Replace("a.txt", staged.File("a.txt"));
    change.Replace("sub/b.txt", staged.File("sub/b.txt"));
    change.Replace("new/d.sh", staged.File("new/d.sh"));
    change.Remove("c.txt");
    change.Remove("a.txt");
    change.Remove("missing.txt");
  }
  test::TempDir folder, staged;
};

TEST_F(FolderReplacement, AChangeNotCompletedPutsEveryFileBack) {
  const auto before = Files(folder.Path());
  {
    TFolderReplacement change(folder.Path());
    Change(change);
    EXPECT_EQ(test::ReadBytes(folder.File("sub/b.txt")), "new b");
  }
  EXPECT_EQ(Files(folder.Path()), before) << "rolled back when it went out of scope";
  TFolderReplacement change(folder.Path());
  Change(change);
  EXPECT_EQ(change.RollBack(), "");
  EXPECT_EQ(Files(folder.Path()), before) << "the journal is gone too";
}

TEST_F(FolderReplacement, ACommittedChangeKeepsNoOldFile) {
  TFolderReplacement change(folder.Path());
  Change(change);
  change.Commit();
  EXPECT_EQ(Files(folder.Path()),
            (std::map<std::string, std::string>{
                {"new", "<folder>"}, {"new/d.sh", "new d"}, {"sub", "<folder>"}, {"sub/b.txt", "new b"}}));
  EXPECT_EQ(fs::status(folder.File("new/d.sh")).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec)
      << "a program stays a program";
}

TEST_F(FolderReplacement, NothingPassesThroughASymbolicLink) {
  test::TempDir outside;
  test::WriteBytes(outside.File("y.txt"), "keep");
  fs::create_directory_symlink(outside.Path(), folder.File("link"));
  fs::create_symlink(outside.File("y.txt"), staged.File("z.txt"));
  ASSERT_EQ(::mkfifo(staged.File("pipe").c_str(), 0600), 0);
  const auto before = Files(folder.Path());
  TFolderReplacement change(folder.Path());
  change.Replace("a.txt", staged.File("a.txt"));
  auto refusal = [](const std::function<void()>& step) {
    try {
      step();
      return std::string();
    } catch (const KavrinError& e) {
      return std::string(e.what());
    }
  };
  EXPECT_EQ(refusal([&] { change.Replace("link/x.txt", staged.File("a.txt")); }),
            "Путь \"link/x.txt\" проходит через символическую ссылку \"" + folder.File("link") + "\"!");
  EXPECT_EQ(refusal([&] { change.Remove("link/y.txt"); }),
            "Путь \"link/y.txt\" проходит через символическую ссылку \"" + folder.File("link") + "\"!");
  EXPECT_EQ(refusal([&] { change.Replace("z.txt", staged.File("z.txt")); }),
            "Пакет обновления содержит символическую ссылку \"" + staged.File("z.txt") + "\"!");
  EXPECT_EQ(refusal([&] { change.Replace("pipe", staged.File("pipe")); }),
            "Пакет обновления содержит недопустимый файл \"" + staged.File("pipe") + "\"!");
  EXPECT_EQ(change.RollBack(), "");
  EXPECT_EQ(Files(folder.Path()), before);
  EXPECT_EQ(Files(outside.Path()), (std::map<std::string, std::string>{{"y.txt", "keep"}}));
}

// The change made in a child process that stops dead (as a kill would) right after its
// `stopAt`-th step; false when it ended before that.
bool ChangeKilledAt(int stopAt, const std::function<void()>& change) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int steps = 0;
    SetReplacementStepHook([&](const std::string&, const std::string&) {
      if (++steps == stopAt) ::_exit(9);
    });
    change();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 9;
}

TEST_F(FolderReplacement, AKillAtAnyStepIsSettledAtTheNextStart) {
  test::WriteBytes(folder.File("notes.~keep"), "mine");
  test::WriteBytes(folder.File("older.txt.~old"), "mine too");
  const auto before = Files(folder.Path());
  auto change = [&] {
    TFolderReplacement replacement(folder.Path());
    replacement.Stage({"staging"});
    fs::create_directories(folder.File("staging"));
    replacement.Announce({"a.txt", "sub/b.txt", "new/d.sh", "c.txt"});
    Change(replacement);
    replacement.Commit();
  };
  ASSERT_FALSE(ChangeKilledAt(0, change));
  const auto after = Files(folder.Path());
  int killed = 0;
  for (int step = 1; step < 100; ++step) {
    SCOPED_TRACE(step);
    fs::remove_all(folder.Path());
    fs::create_directories(folder.Path());
    for (const auto& [name, content] : before)
      if (content == "<folder>")
        fs::create_directories(folder.File(name));
      else
        test::WriteBytes(folder.File(name), content);
    if (!ChangeKilledAt(step, change)) break;
    ++killed;
    EXPECT_EQ(RecoverFolderReplacement(folder.Path()), "");
    const auto now = Files(folder.Path());
    EXPECT_TRUE(now == before || now == after) << ::testing::PrintToString(now);
    EXPECT_EQ(RecoverFolderReplacement(folder.Path()), "") << "nothing is left to do";
    EXPECT_EQ(Files(folder.Path()), now);
  }
  EXPECT_GE(killed, 15) << "every kind of step was stopped at";
  EXPECT_EQ(after.at("notes.~keep"), "mine");
  EXPECT_EQ(after.at("older.txt.~old"), "mine too");
}

TEST_F(FolderReplacement, NamesOfItsOwnThatAreTakenOrADamagedJournalChangeNothing) {
  test::WriteBytes(folder.File("a.txt.~old"), "the user's");
  const auto before = Files(folder.Path());
  {
    TFolderReplacement change(folder.Path());
    try {
      change.Replace("a.txt", staged.File("a.txt"));
      ADD_FAILURE() << "the old copy's name was taken over";
    } catch (const KavrinError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Файл \"" + folder.File("a.txt.~old") + "\" мешает обновлению: удалите или переименуйте его.");
    }
  }
  EXPECT_EQ(Files(folder.Path()), before);

  const std::string journal = folder.File(ReplacementJournalName);
  for (const std::string& text :
       {std::string("KAVRIN-UPDATE-JOURNAL 1\nfile\told\t../x\t../x.~upd\t../x.~old\n"),
        std::string("KAVRIN-UPDATE-JOURNAL 1\nstaging\tsub"), std::string("file\tnew\ta.txt\ta.txt.~upd\t\n")}) {
    test::WriteBytes(journal, text);
    EXPECT_EQ(RecoverFolderReplacement(folder.Path()),
              "Журнал обновления \"" + journal + "\" поврежден: файлы программы не изменены.");
    EXPECT_EQ(test::ReadBytes(journal), text);
    fs::remove(journal);
    EXPECT_EQ(Files(folder.Path()), before);
  }
}

}  // namespace
}  // namespace kavrin
