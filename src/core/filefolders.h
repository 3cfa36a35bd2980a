#pragma once
// Where the program's file choosers open: each kind of file (told by its extension) opens in the
// folder last used for it, remembered in the view-settings file, or else in the data folder;
// never in whatever folder the program happened to be started from.
#include <string>

#include "core/inifile.h"

namespace kavrin {

inline constexpr char FileFoldersSection[] = "FileFolders";

// The path a chooser for files of extension `ext` starts at: `path` when its folder exists; else
// `path`'s file name (if any) in the folder last used for `ext` while that still exists, or in
// `dataDir`. A result ending in "/" names a folder without a file.
std::string FileChooserStartPath(const TIniFile& viewSettings, const std::string& ext, const std::string& path,
                                 const std::string& dataDir);
// Remembers the folder of `chosen` as the last one used for files of extension `ext`.
void RememberFileChooserFolder(TIniFile& viewSettings, const std::string& ext, const std::string& chosen);

}  // namespace kavrin
