#include "online/folderreplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/errors.h"
#include "core/fileio.h"
#include "core/format.h"

namespace kavrin {
namespace {

namespace fs = std::filesystem;

constexpr char AsideSuffix[] = ".~old";
constexpr char CopySuffix[] = ".~upd";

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
  if (!S_ISREG(info.st_mode)) throw KavrinError(Format("Пакет обновления содержит недопустимый файл \"%s\"!", {source}));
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
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

TFolderReplacement::~TFolderReplacement() {
  if (!finished_) RollBack();
}

std::string TFolderReplacement::Target(const std::string& name, bool makeFolders) {
  const fs::path relative(name);
  std::string path = folder_;
  for (auto part = relative.begin(); part != relative.end(); ++part) {
    if (part->empty()) continue;
    path = JoinPath(path, part->string());
    if (std::next(part) == relative.end()) break;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status))
      throw KavrinError(Format("Путь \"%s\" проходит через символическую ссылку \"%s\"!", {name, path}));
    if (fs::exists(status) || !makeFolders) continue;
    fs::create_directory(path, error);
    if (error) throw KavrinError(error.message() + " (" + path + ")");
    done_.push_back({TStep::MadeFolder, path});
  }
  return path;
}

void TFolderReplacement::Vacate(const std::string& path) {
  std::error_code error;
  if (!touched_.insert(path).second) {
    fs::remove(path, error);
    if (error) throw KavrinError(error.message() + " (" + path + ")");
    return;
  }
  if (!Exists(path)) return;
  const std::string aside = path + AsideSuffix;
  fs::remove_all(aside, error);  // a leftover of a change that never ended
  fs::rename(path, aside, error);
  if (error) throw KavrinError(error.message() + " (" + path + ")");
  done_.push_back({TStep::MovedAside, path});
}

void TFolderReplacement::Replace(const std::string& name, const std::string& source) {
  const std::string target = Target(name, true);
  const std::string copy = target + CopySuffix;
  std::error_code error;
  fs::remove(copy, error);
  CopyRegularFile(source, copy);
  try {
    Vacate(target);
    fs::rename(copy, target, error);
    if (error) CopyFailed(source, target, error.message());
  } catch (...) {
    fs::remove(copy, error);
    throw;
  }
  done_.push_back({TStep::Created, target});
}

void TFolderReplacement::Remove(const std::string& name) { Vacate(Target(name, false)); }

void TFolderReplacement::Commit() {
  finished_ = true;
  for (const TDone& done : done_) {
    std::error_code ignored;  // an old file that stays is removed by the next update check
    if (done.Step == TStep::MovedAside) fs::remove_all(done.Path + AsideSuffix, ignored);
  }
  done_.clear();
}

std::string TFolderReplacement::RollBack() {
  finished_ = true;
  std::string failures;
  for (auto done = done_.rbegin(); done != done_.rend(); ++done) {
    std::error_code error;
    switch (done->Step) {
      case TStep::Created:
      case TStep::MadeFolder:
        fs::remove(done->Path, error);
        break;
      case TStep::MovedAside:
        fs::rename(done->Path + AsideSuffix, done->Path, error);
        if (error)
          failures += Format("Не удалось восстановить файл \"%s\": %s\n", {done->Path, error.message()});
        break;
    }
  }
  done_.clear();
  if (!failures.empty()) failures.pop_back();
  return failures;
}

}  // namespace kavrin
