#include "online/folderreplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "core/errors.h"
#include "core/fileio.h"
#include "core/format.h"
#include "core/inputbounds.h"
#include "online/selfupdate.h"

namespace kavrin {
namespace {

namespace fs = std::filesystem;

constexpr char OldCopySuffix[] = ".~old";
constexpr char StagingSuffix[] = ".~upd";
constexpr char JournalHeader[] = "KAVRIN-UPDATE-JOURNAL 1";
constexpr char CommittedLine[] = "committed";

ReplacementStepHook& StepHook() {
  static ReplacementStepHook hook;
  return hook;
}

void Step(const char* step, const std::string& path) {
  if (StepHook()) StepHook()(step, path);
}

class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

[[noreturn]] void ThrowErrno(const std::string& path) {
  throw KavrinError(std::string(std::strerror(errno)) + " (" + path + ")");
}

[[noreturn]] void CopyFailed(const std::string& source, const std::string& target, const std::string& reason) {
  throw KavrinError(Format("Не удалось скопировать файл \"%s\" в \"%s\": %s", {source, target, reason}));
}

// Copies the bytes and the permission bits of a regular file to a new file; neither end is
// reached through a symbolic link. The new file is complete on disk when this returns.
void CopyRegularFile(const std::string& source, const std::string& target) {
  // Not blocking, so that a named pipe is refused rather than waited on.
  TDescriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (in.Get() < 0 && errno == ELOOP)
    throw KavrinError(Format("Пакет обновления содержит символическую ссылку \"%s\"!", {source}));
  if (in.Get() < 0 || ::fstat(in.Get(), &info) != 0) CopyFailed(source, target, std::strerror(errno));
  if (!S_ISREG(info.st_mode))
    throw KavrinError(Format("Пакет обновления содержит недопустимый файл \"%s\"!", {source}));
  TDescriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (out.Get() < 0) CopyFailed(source, target, std::strerror(errno));
  try {
    char buffer[1 << 16];
    size_t written = 0;
    for (;;) {
      const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) CopyFailed(source, target, std::strerror(errno));
      if (got == 0) break;
      for (ssize_t put = 0; put < got;) {
        CheckWriteFault(written, target);
        const ssize_t n = ::write(out.Get(), buffer + put, static_cast<size_t>(got - put));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) CopyFailed(source, target, std::strerror(errno));
        put += n;
        written += static_cast<size_t>(n);
      }
    }
    if (::fchmod(out.Get(), info.st_mode & 07777) != 0 || ::fsync(out.Get()) != 0 || ::close(out.Release()) != 0)
      CopyFailed(source, target, std::strerror(errno));
  } catch (...) {
    ::unlink(target.c_str());
    throw;
  }
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat x {
  }, y{};
  return ::lstat(a.c_str(), &x) == 0 && ::lstat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Makes the renames and links inside the folder durable before the next step relies on them.
void SyncFolder(const std::string& folder) {
  TDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());
}

std::string ParentOf(const std::string& path) { return fs::path(path).parent_path().string(); }

// The path of `name` in the folder; none of its folders that exist may be a symbolic link.
std::string PathIn(const std::string& folder, const std::string& name) {
  const fs::path relative(name);
  std::string path = folder;
  for (auto part = relative.begin(); part != relative.end(); ++part) {
    if (part->empty()) continue;
    path = JoinPath(path, part->string());
    if (std::next(part) == relative.end()) break;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
      throw KavrinError(Format("Путь \"%s\" проходит через символическую ссылку \"%s\"!", {name, path}));
  }
  return path;
}

// What a journal holds: the paths changed, in the order they were named, the folders made and
// the staging folders.
struct TJournalEntry {
  std::string Name;
  bool Existed = false;
};
struct TJournal {
  std::vector<TJournalEntry> Files;
  std::vector<std::string> Folders;
  std::vector<std::string> Staging;
  bool Committed = false;
};

// One line a path, fields separated by tabs: "file", "old" (its old copy kept under the third
// field) or "new" (added by the change), the path, the staging name, the old copy's name.
std::string JournalText(const TJournal& journal) {
  std::string text = std::string(JournalHeader) + "\n";
  for (const std::string& name : journal.Staging) text += "staging\t" + name + "\n";
  for (const std::string& name : journal.Folders) text += "folder\t" + name + "\n";
  for (const TJournalEntry& file : journal.Files)
    text += Format("file\t%s\t%s\t%s\t%s\n", {file.Existed ? "old" : "new", file.Name, file.Name + StagingSuffix,
                                              file.Existed ? file.Name + OldCopySuffix : std::string()});
  if (journal.Committed) text += std::string(CommittedLine) + "\n";
  return text;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// The journal read whole; nullopt when any line of it is not what the program writes.
std::optional<TJournal> ParseJournal(const std::string& text) {
  TJournal journal;
  size_t start = 0;
  bool header = false, ended = false;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos || ended) return std::nullopt;
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::vector<std::string> f = Fields(line);
    auto valid = [](const std::string& name) { return ValidUpdateFileName(name, true); };
    if (!header) {
      if (line != JournalHeader) return std::nullopt;
      header = true;
    } else if (line == CommittedLine) {
      journal.Committed = ended = true;
    } else if (f.size() == 2 && (f[0] == "staging" || f[0] == "folder") && valid(f[1])) {
      (f[0] == "staging" ? journal.Staging : journal.Folders).push_back(f[1]);
    } else if (f.size() == 5 && f[0] == "file" && (f[1] == "old" || f[1] == "new") && valid(f[2]) &&
               f[3] == f[2] + StagingSuffix && f[4] == (f[1] == "old" ? f[2] + OldCopySuffix : std::string())) {
      journal.Files.push_back({f[2], f[1] == "old"});
    } else {
      return std::nullopt;
    }
  }
  if (!header) return std::nullopt;
  return journal;
}

// Does what the journal says is left to do: for a committed change, remove the old copies; for
// any other, put every old copy back and take away what the change added. Then the staging
// files go, and the journal once everything was done. The texts of what failed, one a line.
std::string Settle(const std::string& folder, const TJournal& journal) {
  std::string failures;
  auto failed = [&](const std::string& what, const std::string& path) {
    failures += Format("%s \"%s\": %s\n", {what, path, std::strerror(errno)});
  };
  std::set<std::string> touched{folder};
  for (auto file = journal.Files.rbegin(); file != journal.Files.rend(); ++file) {
    std::string path;
    try {
      path = PathIn(folder, file->Name);
    } catch (const KavrinError& e) {
      failures += std::string(e.what()) + "\n";
      continue;
    }
    touched.insert(ParentOf(path));
    const std::string staging = path + StagingSuffix, old = path + OldCopySuffix;
    if (Exists(staging) && ::unlink(staging.c_str()) != 0) failed("Не удалось удалить файл", staging);
    if (journal.Committed) {
      std::error_code error;
      if (file->Existed) fs::remove_all(old, error);
      if (error) failures += Format("Не удалось удалить \"%s\": %s\n", {old, error.message()});
    } else if (file->Existed) {
      if (!Exists(old)) continue;  // never set aside: the old file is still in its place
      // A rename over the same file (the old copy linked, the new one not yet in place) leaves
      // both names.
      if (::rename(old.c_str(), path.c_str()) != 0)
        failed("Не удалось восстановить файл", path);
      else if (Exists(old) && SameFile(old, path) && ::unlink(old.c_str()) != 0)
        failed("Не удалось удалить файл", old);
    } else if (Exists(path) && !IsFolder(path) && ::unlink(path.c_str()) != 0) {
      failed("Не удалось удалить файл", path);
    }
  }
  if (!journal.Committed)
    for (auto name = journal.Folders.rbegin(); name != journal.Folders.rend(); ++name)
      ::rmdir(JoinPath(folder, *name).c_str());  // a folder that is not empty holds what is not the change's
  for (const std::string& name : journal.Staging) {
    std::error_code error;
    fs::remove_all(JoinPath(folder, name), error);
  }
  for (const std::string& path : touched) SyncFolder(path);
  if (!failures.empty()) {
    failures.pop_back();
    return failures;
  }
  const std::string journalPath = JoinPath(folder, ReplacementJournalName);
  if (::unlink(journalPath.c_str()) != 0 && errno != ENOENT)
    return Format("%s (%s)", {std::strerror(errno), journalPath});
  SyncFolder(folder);
  return {};
}

}  // namespace

void SetReplacementStepHook(ReplacementStepHook hook) { StepHook() = std::move(hook); }

struct TFolderReplacement::TState {
  TJournal Journal;
};

TFolderReplacement::TFolderReplacement(std::string folder)
    : folder_(std::move(folder)), state_(std::make_unique<TState>()) {}

TFolderReplacement::~TFolderReplacement() {
  if (!finished_) RollBack();
}

void TFolderReplacement::WriteJournal() {
  WriteFileAtomic(JoinPath(folder_, ReplacementJournalName), JournalText(state_->Journal));
  started_ = true;
  Step("journal", JoinPath(folder_, ReplacementJournalName));
}

void TFolderReplacement::Stage(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (!ValidUpdateFileName(name, true))
      throw KavrinError(Format("Недопустимое имя файла \"%s\" в обновлении!", {name}));
    state_->Journal.Staging.push_back(name);
  }
  WriteJournal();
}

void TFolderReplacement::Announce(const std::vector<std::string>& names) {
  TJournal& journal = state_->Journal;
  bool added = false;
  for (const std::string& name : names) {
    const bool named = std::any_of(journal.Files.begin(), journal.Files.end(),
                                   [&](const TJournalEntry& file) { return file.Name == name; });
    if (named) continue;
    const bool staged = std::any_of(journal.Staging.begin(), journal.Staging.end(), [&](const std::string& folder) {
      return name == folder || name.rfind(folder + "/", 0) == 0;
    });
    auto ownSuffix = [&](const char* suffix) {
      return name.size() >= std::strlen(suffix) &&
             name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0;
    };
    if (!ValidUpdateFileName(name, true) || staged || name == ReplacementJournalName || ownSuffix(OldCopySuffix) ||
        ownSuffix(StagingSuffix))
      throw KavrinError(Format("Недопустимое имя файла \"%s\" в обновлении!", {name}));
    const std::string path = PathIn(folder_, name);
    // Names of the change's own that are taken already: nothing of the user's is overwritten.
    for (const std::string& own : {path + StagingSuffix, path + OldCopySuffix})
      if (Exists(own)) throw KavrinError(Format("Файл \"%s\" мешает обновлению: удалите или переименуйте его.", {own}));
    journal.Files.push_back({name, Exists(path)});
    added = true;
  }
  if (added) WriteJournal();
}

void TFolderReplacement::MakeFolders(const std::string& name) {
  const fs::path parent = fs::path(name).parent_path();
  fs::path relative;
  for (const fs::path& part : parent) {
    relative /= part;
    const std::string folder = PathIn(folder_, relative.string());
    if (Exists(folder)) continue;
    state_->Journal.Folders.push_back(relative.string());
    WriteJournal();
    if (::mkdir(folder.c_str(), 0777) != 0) ThrowErrno(folder);
    SyncFolder(ParentOf(folder));
    Step("folder", folder);
  }
}

bool TFolderReplacement::Existed(const std::string& name) const {
  for (const TJournalEntry& file : state_->Journal.Files)
    if (file.Name == name) return file.Existed;
  return false;
}

void TFolderReplacement::Replace(const std::string& name, const std::string& source) {
  Announce({name});
  MakeFolders(name);
  const std::string target = PathIn(folder_, name);
  const std::string staging = target + StagingSuffix, old = target + OldCopySuffix;
  CopyRegularFile(source, staging);
  SyncFolder(ParentOf(target));
  Step("staged", staging);
  if (Existed(name) && !Exists(old) && Exists(target)) {
    // The old file's second name; a file system without hard links gets a copy.
    if (::link(target.c_str(), old.c_str()) != 0) {
      if (errno == EEXIST) ThrowErrno(old);
      CopyRegularFile(target, old);
    }
    SyncFolder(ParentOf(target));
    Step("kept", old);
  }
  if (::rename(staging.c_str(), target.c_str()) != 0) CopyFailed(source, target, std::strerror(errno));
  SyncFolder(ParentOf(target));
  Step("replaced", target);
}

void TFolderReplacement::Remove(const std::string& name) {
  Announce({name});
  const std::string target = PathIn(folder_, name);
  if (!Exists(target)) return;
  const std::string old = target + OldCopySuffix;
  if (Existed(name) && !Exists(old)) {
    if (::rename(target.c_str(), old.c_str()) != 0) ThrowErrno(target);
  } else {
    // What the change itself put there.
    std::error_code error;
    fs::remove_all(target, error);
    if (error) throw KavrinError(error.message() + " (" + target + ")");
  }
  SyncFolder(ParentOf(target));
  Step("removed", target);
}

void TFolderReplacement::Commit() {
  if (started_) {
    state_->Journal.Committed = true;
    WriteJournal();
    Step("committed", JoinPath(folder_, ReplacementJournalName));
    // An old copy that stays is removed at the next start.
    Settle(folder_, state_->Journal);
    Step("cleaned", folder_);
  }
  finished_ = true;
}

std::string TFolderReplacement::RollBack() {
  finished_ = true;
  return started_ ? Settle(folder_, state_->Journal) : std::string();
}

std::string RecoverFolderReplacement(const std::string& folder) {
  const std::string path = JoinPath(folder, ReplacementJournalName);
  if (!Exists(path)) return {};
  std::string text;
  try {
    text = ReadBoundedFile(path, UpdateJournalBounds);
  } catch (const KavrinError& e) {
    return e.what();
  }
  const std::optional<TJournal> journal = ParseJournal(text);
  if (!journal) return Format("Журнал обновления \"%s\" поврежден: файлы программы не изменены.", {path});
  return Settle(folder, *journal);
}

}  // namespace kavrin
