#pragma once
// The combinations area of the application object: the list on screen, its undo copy, the
// scenario start-list buffer and the filter history, with the list's commands and the filters
// that narrow it. The lists change only through its operations, which keep the count panel, the
// selection and the views in step; the window reads the lists and sets the selection.
#include <functional>
#include <string>

#include "app/areacontext.h"
#include "app/draws.h"
#include "app/statistics.h"
#include "combs/combsfeed.h"
#include "combs/combsstore.h"
#include "combs/numberselection.h"
#include "combs/rowselection.h"
#include "core/config.h"
#include "stats/customstat.h"

namespace kavrin {

class TCombinations {
 public:
  TCombinations(TAreaContext& context, TDraws& draws, TStatistics& statistics)
      : ctx_(context), draws_(draws), statistics_(statistics) {}
  TCombinations(const TCombinations&) = delete;
  TCombinations& operator=(const TCombinations&) = delete;

  const TCombList& List() const { return store_.CombsList; }
  // The copy taken before the last changing operation; empty: no undo.
  const TCombList& UndoList() const { return store_.CombsUndoList; }
  const TFilterHistory& History() const { return store_.History; }
  const TBufferKey& BufferKey() const { return store_.BufferKey(); }
  // Selected rows of the combination list, kept within the list; the window keeps them current.
  TRowSelection Selection;
  // While a backtest pass runs with results computed ahead: generation and the filter by values
  // take their lists from it (or, on the copy that computes them, record them there).
  TCombsFeed* Feed = nullptr;

  // Reserves the full set in each list (counts unchanged), so that no operation grows them.
  void ReserveFullSet() { store_.ReserveFullSet(); }
  // Start-up and shut-down: the three lists emptied.
  void Clear();
  // Replaces the list with the generation mode's combinations, or with the list file named by
  // the parameters in mode 4 (a read error keeps what was read). With progress: busy state and
  // status text, then no history, no undo and no buffer, and the count shown. False after a
  // failure was shown.
  bool Generate(const TGenerateConfig& params, bool progress);
  // Copies the list into the undo copy; false after a failure was shown (the copy is then not
  // the list, and the caller must not go on).
  bool TakeUndoCopy(bool withStatus);
  // The same for an operation that rebuilds the whole list from the copy next: the storages trade
  // places, so the list must be rebuilt before anything reads it.
  bool TakeUndoForRebuild(bool withStatus);
  // Puts the undo copy back (one level); the history stays as it is.
  void Undo(bool withStatus);
  // A scenario line starts and ends with no undo: its steps are not for the user to take back.
  void ForgetUndo() { store_.CombsUndoList.Clear(); }
  // A scenario filter that emptied the list is taken back: the undo, and its own history row.
  void UndoEmptied();
  // Rebuilds the list from the undo copy without the combinations of the last N draws at the
  // analysis offset, and appends the history row "Последние тиражи".
  void RemoveLastDraws(int lastDraws);
  // Rebuilds the list from the undo copy (taken by the caller just before) with the combinations
  // that carry one of `selected` (Include) or none of them (Exclude), as `stat` tests them at the
  // analysis offset, and appends the history row. No selected value leaves the list as it is;
  // an empty undo copy leaves the list empty and adds no row. False after a failure was shown
  // (the list is then unchanged).
  bool Filter(TCustomStat& stat, const TStatDrawArray& selected, TFilterMode mode, const std::string& caption,
              const std::string& valuesText);
  // The filter by numbers of the card, schema and weekday views: `collect` gives the selected
  // numbers (its failure is shown and nothing changes), then the undo copy, then the filter by
  // the draw numbers statistic; `caption` is the view's tab caption.
  void FilterNumbers(TFilterMode mode, const std::string& caption, const std::function<TSelectedNumbers()>& collect);
  void BufferStore(int drawsOffset, int excluded);
  bool BufferLoad(int drawsOffset, int excluded);
  void BufferInvalidate() { store_.BufferInvalidate(); }
  // After every change of the list: the count panel, and the selection kept within the list.
  void Refresh();
  // The list-file commands after the file was chosen; false after a failure was shown.
  bool OpenFile(const std::string& path);
  bool SaveFile(const std::string& path);

  // ---- commands ----
  bool GenUpdate() const { return ctx_.Idle(); }
  void GenExecute();
  bool OpenUpdate() const { return ctx_.Idle(); }
  void OpenExecute();
  bool SaveUpdate() const { return ctx_.Idle() && !List().Empty(); }
  void SaveExecute();
  bool CopyUpdate() const { return ctx_.Idle() && !List().Empty(); }
  void CopyExecute();
  bool PasteUpdate() const;
  void PasteExecute();
  bool SelectAllUpdate() const { return ctx_.Idle() && !List().Empty(); }
  void SelectAllExecute();
  bool CheckNumsUpdate() const { return ctx_.Idle(); }
  void CheckNumsExecute();
  bool FindInDrawsUpdate() const { return ctx_.Idle() && !Selection.Empty(); }
  void FindInDrawsExecute();
  bool InfoUpdate() const { return ctx_.Idle() && !Selection.Empty(); }
  void InfoExecute();
  // "Выделять каналы в списке комбинаций".
  bool ViewColorUpdate() const { return ctx_.Idle(); }
  bool ViewColorChecked() const;
  void ViewColorExecute();
  bool DelExistsUpdate() const;
  void DelExistsExecute();
  bool DelSelectedUpdate() const { return ctx_.Idle() && !List().Empty() && !Selection.Empty(); }
  void DelSelectedExecute();
  bool UndoUpdate() const { return ctx_.Idle() && !UndoList().Empty(); }
  void UndoExecute();
  // The filter by values: the selected rows of the statistics table, tested by the method chosen
  // in the statistics kind list.
  bool StatFilterUpdate() const;
  void StatFilterExecute(TFilterMode mode);

 private:
  // What an undo does to the history: nothing, the undone step's row taken away, or the row of
  // an automatic undo added.
  enum class TUndoRow { Kept, Dropped, Added };
  void Undo(bool withStatus, TUndoRow row);
  // Computes `list` unless the feed holds its result; a computed list is handed to the feed.
  template <typename Compute>
  void ComputeOrTake(const std::string& key, TCombList& list, Compute&& compute) {
    if (Feed && Feed->Take(key, list)) return;
    compute();
    if (Feed) Feed->Put(key, list);
  }

  TAreaContext& ctx_;
  TDraws& draws_;
  TStatistics& statistics_;
  TCombsStore store_;
};

}  // namespace kavrin
