#pragma once
// Changing the files of a folder as one step that survives a crash or a kill. Before anything is
// changed, a journal in the folder ("SelfUpdate.journal", written whole and synced to disk) names
// every path the change touches, whether it was there before and where its old copy goes
// (NAME.~old beside it), and the staging names it uses (NAME.~upd, the working folder). A file
// is replaced so that its name always holds a whole file, the old or the new one: the new bytes
// are written and synced under the staging name, the old file gets its second name (a hard
// link, or a copy where the file system has none), and only then is the new file renamed over
// it. The journal is marked committed after the last step, and the old copies are removed only
// after that. A change that did not end (a failure, a kill, a power cut) is rolled back from the
// journal, at the latest at the next start of the program. Nothing the journal does not name is
// ever deleted, and nothing is written or renamed through a symbolic link.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kavrin {

inline constexpr char ReplacementJournalName[] = "SelfUpdate.journal";

// The change of a folder's files. Its destructor rolls back what was not committed.
class TFolderReplacement {
 public:
  explicit TFolderReplacement(std::string folder);
  ~TFolderReplacement();
  TFolderReplacement(const TFolderReplacement&) = delete;
  TFolderReplacement& operator=(const TFolderReplacement&) = delete;

  // Names the staging files and folders (relative to the folder) that go with the change when it
  // ends or is rolled back, before they are made. Throws KavrinError.
  void Stage(const std::vector<std::string>& names);
  // Names the relative paths the next steps will replace or remove, so that the journal holds
  // the whole plan before the first of them; a step names its own path anyway. Throws
  // KavrinError, for a path through a symbolic link too.
  void Announce(const std::vector<std::string>& names);
  // Puts a copy of the regular file `source` at the relative path `name` of the folder, making
  // the folders it needs. A source that is a symbolic link or no regular file, or a path that
  // passes through a symbolic link inside the folder, is refused. Throws KavrinError.
  void Replace(const std::string& name, const std::string& source);
  // Takes the file (or folder) `name` out of the folder, when it is there. Throws KavrinError.
  void Remove(const std::string& name);
  // The change is complete: the journal is marked committed, then the old copies and the
  // staging folders are deleted and the journal with them. Throws KavrinError when the mark
  // cannot be written (the change is then rolled back by the destructor).
  void Commit();
  // Puts back every file replaced or removed and takes away what was added and staged; the
  // texts of what could not be put back, one a line, empty when everything was.
  std::string RollBack();

 private:
  struct TState;
  // Writes the journal whole, synced, before the step that needs it.
  void WriteJournal();
  // Makes the missing folders of `name`'s path, each named in the journal first.
  void MakeFolders(const std::string& name);
  // Whether the journal says the path was there before the change.
  bool Existed(const std::string& name) const;

  std::string folder_;
  std::unique_ptr<TState> state_;
  bool started_ = false;  // the journal exists
  bool finished_ = false;
};

// What a journal left in the folder says to do, done first thing at every start of the program
// (and before every update check): an uncommitted change is rolled back and its staging files
// and folders removed; a committed one's old copies are removed. The journal goes once that is
// done. Returns the texts of what could not be done, one a line (the journal then stays for the
// next start), empty when nothing was to do or everything was done. A journal that cannot be
// read whole is left as it is and named in the text.
std::string RecoverFolderReplacement(const std::string& folder);
inline constexpr char ReplacementRecoveryError[] =
    "Ошибка восстановления файлов программы после прерванного обновления!";

// Test seam: when set, called after each step that changes the folder or the journal, with the
// step's kind and path ("journal", "staged", "kept", "replaced", "removed", "folder",
// "committed", "cleaned"), so that a test can stop the process at any of them.
using ReplacementStepHook = std::function<void(const std::string& step, const std::string& path)>;
void SetReplacementStepHook(ReplacementStepHook hook);

}  // namespace kavrin
