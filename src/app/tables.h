#pragma once
// The regular stakes area of the application object ("Регуляры"; Tables in the code): the rules
// and their file, read and written only while their tab is shown, the view's selection, and the
// commands that add rules, stake by them and test them over past draws. The rules change only
// through its operations, which save the file after every change.
#include <vector>

#include "app/stakes.h"
#include "core/loadstate.h"
#include "stakes/regulars.h"

namespace kavrin {

class TTemplateMain;

class TTables {
 public:
  explicit TTables(TTemplateMain& main) : main_(main) {}
  TTables(const TTables&) = delete;
  TTables& operator=(const TTables&) = delete;

  const TTableStakesArray& Rows() const { return rows_; }
  // Selected rows of the regular stakes view (the window keeps them current).
  std::vector<int> Selection;

  void Load();
  void Save();
  // Appends rules the regular stake dialog accepted, then saves.
  void Add(const TTableStakesArray& rules);
  // Shut-down: the rules are let go with the data folder.
  void Clear() { rows_.clear(); }

  // ---- commands ----
  bool TabTablesUpdate() const { return Idle(); }
  bool TabTablesChecked() const;
  void TabTablesExecute();
  bool TablesAddUpdate() const;
  void TablesAddExecute();
  bool TablesDelUpdate() const { return TablesAddUpdate() && !Selection.empty(); }
  void TablesDelExecute();
  bool TablesStakeAddUpdate() const { return TablesDelUpdate(); }
  void TablesStakeAddExecute();
  // The stake of the rule at `row` for the next draw through the stake dialog's `edit`; the rule
  // advances only when the dialog is accepted. False when cancelled or refused.
  bool StakeAdd(int row, const TStakes::TStakeEdit& edit);
  bool TablesStakeTestUpdate() const { return TablesDelUpdate(); }
  void TablesStakeTestExecute();
  // The test after the number of tests was entered: stakes for the last `tests` draws.
  void TablesStakeTestRun(int tests);

 private:
  bool Idle() const;

  TTemplateMain& main_;
  TTableStakesArray rows_;
  TLoadState fileState_;
};

}  // namespace kavrin
