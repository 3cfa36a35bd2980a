#pragma once
// The scenarios area of the application object: the scenario's lines and their working file,
// scenario files, the editing commands, rating rows turned into lines, the run log, and the runs
// themselves (prediction and test, with passes computed ahead on a second core). The lines and the
// run's state change only through its operations; the window reads them and sets the selection.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/areacontext.h"
#include "app/combinations.h"
#include "app/draws.h"
#include "app/ratings.h"
#include "app/stakes.h"
#include "app/statistics.h"
#include "app/systems.h"
#include "core/loadstate.h"
#include "scenarios/runlog.h"
#include "scenarios/scenariofile.h"
#include "stakes/chancetable.h"

namespace kavrin {

class TScenarioAhead;

class TScenarios {
 public:
  TScenarios(TAreaContext& context, TDraws& draws, TStatistics& statistics, TCombinations& combs, TStakes& stakes,
             TRatings& ratings, TSystems& systems)
      : ctx_(context),
        draws_(draws),
        statistics_(statistics),
        combs_(combs),
        stakes_(stakes),
        ratings_(ratings),
        systems_(systems) {}
  TScenarios(const TScenarios&) = delete;
  TScenarios& operator=(const TScenarios&) = delete;

  // ---- the lines and their files ----
  // The scenario's lines, an empty one being a separator. Every change goes through the
  // operations below, which keep the working file in step with it.
  const TScenarioLines& Lines() const { return lines_; }
  // Selected rows of the scenario view, ascending; the window keeps them current.
  std::vector<int> Selection;
  // The scenario tab's first status panel, "Строк: %d".
  const std::string& LinesStatus() const { return linesStatus_; }
  // Appends a line, saves; returns its index.
  int AppendLine(const std::string& text);
  // Both throw KavrinError "Запись со индексом %d в файле данных не найдена!" for an index
  // outside the scenario; the replacement is saved.
  void ReplaceLine(int index, const std::string& text);
  std::string GetLine(int index) const;
  // Reads a scenario file into the scenario (appended after a separator, or replacing it);
  // false after the read failure was shown, the scenario unchanged. Does not save.
  bool LoadFile(const std::string& path, bool append);
  // Writes the scenario; false after the failure was shown.
  bool SaveFile(const std::string& path);
  // Start-up: the working file, when it exists.
  void AutoLoad();
  bool AutoSave();
  // Replaces the whole scenario, writing the working file first: a failed write (thrown as
  // KavrinError) changes nothing.
  void ReplaceAll(const TScenarioLines& lines);
  void RefreshView();
  // The cells of a view row: comment, options, filters 1 to 7 normalised; empty for a separator
  // or a row the scenario does not have.
  std::array<std::string, 9> RowText(int row) const;
  // Start-up, before the working file is read: no lines and an idle run.
  void Reset();

  // ---- file and editing commands ----
  bool OpenUpdate() const { return ctx_.Idle(); }
  void OpenExecute();
  bool SaveUpdate() const { return ctx_.Idle() && !lines_.empty(); }
  void SaveExecute();
  bool AddUpdate() const { return ctx_.Idle(); }
  void AddExecute();
  bool EmptyUpdate() const { return ctx_.Idle() && !lines_.empty(); }
  void EmptyExecute();
  bool LoadUpdate() const { return ctx_.Idle(); }
  void LoadExecute();
  bool CloneUpdate() const;
  void CloneExecute();
  bool EditUpdate() const { return CloneUpdate(); }
  void EditExecute();
  bool DelUpdate() const { return ctx_.Idle() && !Selection.empty(); }
  void DelExecute();
  bool ClrUpdate() const { return ctx_.Idle() && !lines_.empty(); }
  void ClrExecute();
  bool UpUpdate() const;
  void UpExecute();
  bool DownUpdate() const;
  void DownExecute();
  // Selected rating rows become scenario lines.
  bool RatingsToScriptUpdate() const;
  void RatingsToScriptExecute();

  // ---- the run log, on while View.ScriptLogEnabled ----
  const TScriptLog& RunLog() const { return log_; }
  // The present time of the log's file names and lines; tests fix it.
  void SetLogClock(std::function<TDateTime()> clock) { log_.Clock = std::move(clock); }
  bool LogToggleUpdate() const { return ctx_.Idle() && !run_.Running; }
  bool LogToggleChecked() const;
  void LogToggleExecute();
  bool LogsDeleteUpdate() const { return LogToggleUpdate(); }
  void LogsDeleteExecute();
  // At the start of every run.
  void LogStart();
  // One line, with the time prefix when asked; nothing while the log is off. The first failure
  // of a run is shown and ends the run's logging.
  void LogWrite(const std::string& text, bool withTime);
  // At the end of every run: the log file is opened for the user when there is one.
  void LogFinish();

  // ---- runs: prediction and test (scenariorun.cpp) ----
  // The scenario tab's status bar as a run leaves it: "Цикл: %d", "Строка: %d", "Ставок: %d" and
  // the text panel. The window shows it whenever the run lets it process its events.
  struct TStatusBar {
    std::string Cycle = "Цикл: 0", Line = "Строка: 0", Stakes = "Ставок: 0", Text;
  };
  struct TRunState {
    bool Running = false;
    // Set by ScriptStop, by the stake mode STOP and by any failure; every loop of a run ends on it.
    bool StopRequested = false;
    int Cycle = 0;                    // 1 for a prediction, 1..N in a test, 0 when idle
    TStakes::TScenarioStakes Stakes;  // the run's stake context and counter
    TStatusBar Status;
    // The first stakes-file record the last run may have written (0 once it emptied the file).
    int64_t FirstRecord = 0;
    // While a backtest waits for a pass computed ahead, it serves the window's events between
    // slices of the wait; set during those calls, which are no steps of the run.
    bool WaitingAhead = false;
    // A backtest's pass knows the draw it stakes for: each line variant that staked records
    // whether that draw's combination was in its list, pass by pass (emptied by every run).
    bool Backtest = false;
    std::vector<TSurvivalRecord> Survival;
  };
  const TRunState& RunState() const { return run_; }
  // The start and the end of a run as the window and the close query see them: running at the
  // cycle, no stop requested, no stakes made yet; then idle again.
  void BeginRun(int cycle);
  void EndRun();
  // What the stop command and the close query do once the user agreed: every loop of the run
  // ends at its next check.
  void RequestStop() { run_.StopRequested = true; }

  bool RunUpdate() const;
  // Whether every line of the scenario can run (ScenarioProblem); false after showing the first
  // that cannot. Runs and tests check this before anything is staked, rated or logged.
  bool LinesCanRun();
  // Prediction: the scenario once, for the draw after the analysis offset.
  void RunExecute();
  bool TestUpdate() const { return RunUpdate(); }
  // Asks for the number of tests, then TestRun, then shows the survival of the drawn
  // combinations ("Итоги теста").
  void TestExecute();
  // Test: the scenario at the offsets tests, tests - 1, ..., 1 (at most the archive's draws - 1),
  // then back to the offset it had unless a stop ended it.
  void TestRun(int tests);
  // Backtests compute later passes ahead on a second core (scenarioahead.h) when the scenario
  // allows it; off, every pass is computed on the calling thread alone. Both leave the same
  // results. Off by default: since number removals are enumerated and long filters run on both
  // cores by themselves, the lists the worker copies for the calling thread cost more than the
  // work they save (bench/README.md).
  bool TestAhead = false;
  // The passes a backtest's worker computes ahead, as the run takes them pass by pass.
  class TAhead {
   public:
    virtual ~TAhead() = default;
    // Before the run's pass `cycle`: the results recorded for it, or nullptr when the run computes
    // it itself. After the pass, EndPass releases what the feed still holds.
    virtual TCombsFeed* BeginPass(int cycle) = 0;
    virtual void EndPass(int cycle) = 0;
  };
  // Called again and again while the run waits for a pass computed ahead; true gives up the wait.
  using TWhileWaiting = std::function<bool()>;
  // The worker for a backtest of `tests` passes, on a copy of the application object, which
  // wires it (scenarioahead.h); nullptr when the scenario's passes cannot be computed ahead.
  std::function<std::unique_ptr<TAhead>(int tests, TWhileWaiting whileWaiting)> MakeAhead;
  // One pass as the worker runs it on its copy; `cancel` set stops it as soon as possible.
  void RunAheadPass(const std::atomic<bool>& cancel);
  // A fixed seed for the stake modes that choose at random, for runs that must compare equal;
  // unset, each run takes a fresh one.
  std::optional<uint32_t> RandomSeed;
  bool StopUpdate() const { return run_.Running && !run_.StopRequested; }
  void StopExecute();

 private:
  // The scenario file last opened or saved, where the file choosers start next time (also after
  // a restart).
  void RememberFile(const std::string& path);
  // The ahead machinery runs passes on a copy of the application object: it gives the copy the
  // scenario and clears and reads the copy's stop request around each pass.
  friend class TScenarioAhead;
  // One run's walk over the lines (scenariorun.cpp).
  class TRunner;

  // Steps shared by both runs: the start before the passes and the end after them, also after
  // a failure.
  template <typename Passes>
  void Run(int cycle, Passes&& passes);
  // Progress of a run: cycle, line (0 outside a line), stakes and the text, then the window's events.
  void RunStatus(int line, const std::string& text);
  void DeleteLines(const std::vector<int>& rows);

  TAreaContext& ctx_;
  TDraws& draws_;
  TStatistics& statistics_;
  TCombinations& combs_;
  TStakes& stakes_;
  TRatings& ratings_;
  TSystems& systems_;
  TScenarioLines lines_;
  TLoadState fileState_;  // the working file's
  std::string linesStatus_;
  TScriptLog log_;
  bool logFailed_ = false;
  TRunState run_;
};

}  // namespace kavrin
