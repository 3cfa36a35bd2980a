#pragma once
// Puts combinations into the application object's list the way a user can: through a list file.
#include <string>
#include <vector>

#include "app/templatemain.h"
#include "combs/listfile.h"

namespace kavrin::test {

// Writes `combs` to the list file `path` and opens it: the list is then exactly `combs`, with no
// undo copy and no history. False after the open failed.
inline bool OpenCombsList(TTemplateMain& main, const std::string& path, const std::vector<TComb>& combs) {
  TCombList list;
  for (const TComb& comb : combs) list.Append(comb);
  WriteListFile(path, list);
  return main.Combs.OpenFile(path);
}

}  // namespace kavrin::test
