#pragma once
// The copy a user's file leaves beside itself before something from outside replaces it: the
// file's own name followed by ".bak" (Kavrin_5x50.lss.bak, Systems/5-12-3_0042.dat.bak). One
// level: a newer copy takes the place of an older one.
#include <string>

namespace kavrin {

inline constexpr char BackupCopySuffix[] = ".bak";

std::string BackupCopyPath(const std::string& path);

// Copies the file whole to BackupCopyPath(path) (atomically: the older copy stays whole until
// the new one is complete); nothing when the file does not exist. Throws KavrinError when the
// copy cannot be made, so that the caller replaces nothing.
void KeepBackupCopy(const std::string& path);

}  // namespace kavrin
