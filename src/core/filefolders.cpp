#include "core/filefolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace kavrin {
namespace {

std::string KindKey(const std::string& ext) {
  std::string key = ext.empty() ? "*" : ext;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::string FileChooserStartPath(const TIniFile& viewSettings, const std::string& ext, const std::string& path,
                                 const std::string& dataDir) {
  const std::filesystem::path given(path);
  if (given.has_parent_path() && IsFolder(given.parent_path().string())) return path;
  std::string folder = viewSettings.ReadString(FileFoldersSection, KindKey(ext), "");
  if (!IsFolder(folder)) folder = dataDir;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + given.filename().string();
}

void RememberFileChooserFolder(TIniFile& viewSettings, const std::string& ext, const std::string& chosen) {
  const std::string folder = std::filesystem::path(chosen).parent_path().string();
  if (!folder.empty()) viewSettings.WriteString(FileFoldersSection, KindKey(ext), folder);
}

}  // namespace kavrin
