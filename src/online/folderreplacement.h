#pragma once
// Changing the files of a folder as one step: each file replaced or removed is first renamed
// aside (NAME.~old, beside it, which also works for a running program), so that a failure
// part-way puts every one of them back, and only the end of the whole change deletes them.
// Nothing is ever written or renamed through a symbolic link.
#include <set>
#include <string>
#include <vector>

namespace kavrin {

class TFolderReplacement {
 public:
  explicit TFolderReplacement(std::string folder) : folder_(std::move(folder)) {}
  // Not committed: rolls back.
  ~TFolderReplacement();
  TFolderReplacement(const TFolderReplacement&) = delete;
  TFolderReplacement& operator=(const TFolderReplacement&) = delete;

  // Puts a copy of the regular file `source` at the relative path `name` of the folder, making
  // the folders it needs. A source that is a symbolic link or no regular file, or a path that
  // passes through a symbolic link inside the folder, is refused. Throws KavrinError.
  void Replace(const std::string& name, const std::string& source);
  // Takes the file (or folder) `name` out of the folder, when it is there. Throws KavrinError.
  void Remove(const std::string& name);
  // The change is complete: the old files are deleted.
  void Commit();
  // Puts back every file replaced or removed and takes away what was added; the texts of what
  // could not be put back, one a line, empty when everything was.
  std::string RollBack();

 private:
  enum class TStep { MovedAside, Created, MadeFolder };
  struct TDone {
    TStep Step;
    std::string Path;
  };
  // The path of `name` in the folder, its missing folders made when `makeFolders`.
  std::string Target(const std::string& name, bool makeFolders);
  // Clears the path: the file that was there before the change is renamed aside, one the change
  // put there itself is deleted.
  void Vacate(const std::string& path);

  std::string folder_;
  std::vector<TDone> done_;
  std::set<std::string> touched_;
  bool finished_ = false;
};

}  // namespace kavrin
