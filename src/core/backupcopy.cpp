#include "core/backupcopy.h"

#include "core/fileio.h"

namespace kavrin {

std::string BackupCopyPath(const std::string& path) { return path + BackupCopySuffix; }

void KeepBackupCopy(const std::string& path) {
  if (!FileExists(path)) return;
  WriteFileAtomic(BackupCopyPath(path), ReadFileBytes(path));
}

}  // namespace kavrin
