#pragma once
// TTemplateMain: the whole program without widgets. It owns the data from start-up to
// shut-down and carries every user command as a pair XxxUpdate() (may it run now?) and
// XxxExecute() (do it). It reaches the user only through UiHost.
//
// Each area with state of its own (rating, regular stakes, systems, online services, stakes,
// statistics page, draws, draw views, scenarios) is an object of its own, constructed with the
// application object as its context: host, busy counter, status, progress, settings and the other
// areas. The area keeps its state private and carries its commands; the command table binds each
// command to its area's pair, and the window and the tests reach the area as a public member
// (main.Draws.AddExecute()).
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/appidentity.h"
#include "app/combinations.h"
#include "app/datadir.h"
#include "app/draws.h"
#include "app/drawviews.h"
#include "app/online.h"
#include "app/ratings.h"
#include "app/scenarios.h"
#include "app/stakes.h"
#include "app/startup.h"
#include "app/statistics.h"
#include "app/systems.h"
#include "app/tables.h"
#include "app/uihost.h"
#include "core/archive.h"
#include "core/config.h"
#include "core/fileio.h"
#include "core/format.h"
#include "core/http.h"
#include "core/netconfig.h"
#include "core/progress.h"
#include "core/proxylist.h"
#include "core/viewsettings.h"
#include "stats/fullset.h"
#include "stats/statlist.h"
#include "systems/service.h"

namespace kavrin {

class TTemplateMain {
 public:
  TTemplateMain(UiHost& host, std::string dataDir);
  virtual ~TTemplateMain() = default;
  TTemplateMain(const TTemplateMain&) = delete;
  TTemplateMain& operator=(const TTemplateMain&) = delete;

  UiHost& Host() { return host_; }
  const std::string& DataDir() const { return dataDir_; }
  std::string DataPath(const std::string& fileName) const;
  // Start-up, once the stakes file's lock is held: the atomic writer's temporary files that an
  // interrupted run left in the data folder, the full-set folder and the systems folder go.
  void RemoveLeftoverTempFiles();

  // ---- busy counter, status bar, progress and the error guard ----
  // A long operation for its lifetime: the busy counter raised (every command is disabled while
  // it is above zero) and, when given, its text in the operation panel. On every exit,
  // exceptions included, the text is cleared (or, for a step inside another operation, the
  // outer operation's text put back) and the counter lowered.
  class TOperation {
   public:
    enum TEnd { ClearText, RestoreText };
    explicit TOperation(TTemplateMain& main) : main_(main), showsText_(false) { ++main_.busy_; }
    TOperation(TTemplateMain& main, const std::string& text, TEnd end = ClearText)
        : main_(main), after_(end == RestoreText ? main.StatusText(PanelOperation) : std::string()) {
      ++main_.busy_;
      main_.SetOperationText(text);
    }
    ~TOperation() {
      if (showsText_) main_.SetOperationText(after_);
      // A wait window that a request of this operation opened goes with it.
      if (main_.ownWaitDepth_ == main_.busy_) main_.CloseOwnWait();
      --main_.busy_;
    }
    TOperation(const TOperation&) = delete;
    TOperation& operator=(const TOperation&) = delete;

   private:
    TTemplateMain& main_;
    std::string after_;
    bool showsText_ = true;
  };
  bool Busy() const { return busy_ > 0; }
  // Shows the text in its panel; a changed operation text lets the window process its events.
  void SetStatus(int panel, const std::string& text);
  void SetOperationText(const std::string& text) { SetStatus(PanelOperation, text); }
  const std::string& StatusText(int panel) const { return status_.at(panel); }
  // The one reporter of long operations: status to the operation panel, errors to the error
  // box, the progress window and events to the host, the stop request of a scenario run.
  TProgress& Progress() { return progress_; }
  // Tells the window that a view's data changed.
  void ViewChanged(TView view) { host_.ViewChanged(view); }
  // After a tab's switch: the tabs shown as the settings now say, a tab just switched on in front.
  void TabSwitched(const std::string& caption, bool shown) {
    host_.ApplyTabVisibility(View, true);
    if (shown) host_.ShowTab(caption);
  }

  // ---- the wait window of network work and the user's stop ----
  // Shows the small wait window with the text, or closes it with "". Opening it forgets an
  // earlier stop. A request that waits longer than a moment in an operation without a wait
  // window of its own opens one with the operation's text, closed when that operation ends.
  void SetWaitText(const std::string& text);
  // The wait window's stop (its button or Escape): the request that waits ends at once with
  // HttpStoppedMessage and the operation that showed the window ends without asking to retry.
  void RequestWaitStop() { waitStop_ = true; }
  bool WaitStopRequested() const { return waitStop_; }

  // Runs `work`; a failure is shown as the prefix followed by "\r\r" and its text, or as its
  // text alone when the prefix is empty. False after a failure.
  template <typename Work>
  bool Guarded(std::string_view prefix, Work&& work) {
    try {
      work();
      return true;
    } catch (const std::exception& e) {
      host_.ShowError(prefix.empty() ? std::string(e.what()) : std::string(prefix) + "\r\r" + e.what());
      return false;
    }
  }

  // ---- start-up and shut-down (lifecycle.cpp) ----
  // The switches of this run, set before phase 1.
  TStartSwitches Switches;
  // A window runs the update check, the start-up download and the first-run dialog, and loads
  // the online catalogs; kavrin-cli reaches the network only when its command asks.
  bool Interactive = true;
  // The operating system as start-up and restart use it; tests substitute it.
  std::unique_ptr<TProcessServices> Processes = SystemProcessServices();
  // The program's own folder and file: the help file's place and what a restart starts.
  std::string ProgramFolder = ProgramDir();
  std::string ProgramFile = JoinPath(ProgramDir(), ProgramFileName);
  // Phase 1, while the window is created: settings only. False when phase 2 must not follow
  // (a failure was shown, or the program must quit).
  bool StartPhase1();
  // Phase 2, once the window is shown: the data. False when the program must quit (the
  // switches ask for it, another instance holds the data folder, a restart was started).
  bool StartPhase2();
  bool QuitRequested() const { return quitRequested_; }
  // The close request: false (the window stays) when a running scenario is not to be stopped, or
  // while a request waits (that request is stopped; the user closes again once it has ended).
  bool CloseQuery();
  // What the destruction of the window stores and releases. A run that never held the data
  // folder's lock writes nothing.
  void ShutDown();
  // Starts the program file with the single argument "restart" in the program folder and asks
  // the host to quit; a failure is raised and this instance goes on.
  void Restart();

  bool ExitProgramUpdate() const { return !Busy(); }
  void ExitProgramExecute();
  bool GetHelpUpdate() const;
  void GetHelpExecute();
  bool AboutUpdate() const { return !Busy(); }
  void AboutExecute();
  // The link commands of LinkCommands(), by name.
  bool LinkUpdate() const { return !Busy(); }
  void LinkExecute(const std::string& name);
  // "Автозагрузка при запуске программы": 0 ask, 1 download, 2 nothing.
  bool AutoDownloadUpdate() const { return !Busy(); }
  bool AutoDownloadChecked(int mode) const { return View.DownloadDrawsOnStart == mode; }
  void AutoDownloadExecute(int mode);

  // ---- settings: the view-settings file and the configuration file ----
  TViewSettings View;
  // The statistic registry carries the configuration that results depend on; these name it.
  TStatList Stats;
  TConfigData& Config = Stats.Config;
  TGenerateConfig& Generate = Stats.Generate;
  TShreddingConfig& Shredding = Stats.Shredding;
  TProxy Proxy;

  // Reads the view-settings file; a first run's marker is written only once the data folder's
  // lock is held (phase 2).
  void LoadViewSettings();
  void SaveViewSettingsAtExit();
  // Stores one view setting at once, as the switch commands do.
  void StoreViewSetting(TViewSwitch member);
  void StoreViewSetting(TViewNumber member);
  void LoadConfig();
  bool SaveMainConfig();
  bool SaveGenerateConfig();
  bool SaveShreddingConfig();
  bool SaveProxyConfig(bool withStatus = true);

  // ---- the draws: archive, its list's commands, import/export, download and proxies (draws.h) ----
  TDraws Draws;
  bool RefreshSuspended = false;
  // Recomputes the analysis views; does nothing while refresh is suspended.
  virtual void RefreshViews(bool force);
  // Reads draws first..last from the operator's archive and appends them to the archive in
  // memory (not saved); returns how many. Failures are raised. The generic window has no draw
  // source and appends nothing.
  virtual int DownloadRange(int first, int last);

  // The draw card, number schema, weekday statistics and analysis graphs.
  TDrawViews DrawViews{*this};

  // ---- the statistics page, its method list, favourites and full-set files (statistics.h) ----
  TStatistics Statistics{*this};
  // "Параметры" and "Формулы шинковки": the dialogs, then the statistics area's ConfigConfirm /
  // ShreddingConfirm.
  bool EditConfigUpdate() const { return !Busy(); }
  void EditConfigExecute();
  bool EditShreddingUpdate() const { return !Busy(); }
  void EditShreddingExecute();

  // ---- the combination lists: list, undo copy, start-list buffer, history (combinations.h) ----
  TCombinations Combs{*this};

  // ---- stakes: the stakes file, stake creation and logs (stakes.h) ----
  TStakes Stakes{*this};

  // ---- the rating (ratings.h) ----
  TRatings Ratings{*this};

  // ---- regular stakes (tables.h) ----
  TTables Tables{*this};

  // ---- systems: system play and the systems tab (systems.h) ----
  TSystems Systems{*this};

  // ---- network settings: the sites, the HTTP settings, the proxy file state ----
  TNetworkConfig Network;
  bool ProxyStored = true;  // Proxy holds what the PROXY section of the configuration file holds

  // ---- the maker's online services: the scenario catalog and the self-update (online.h) ----
  TOnline Online{*this};

  // ---- scenarios: lines, files, editing, run log, prediction and test runs (scenarios.h) ----
  TScenarios Scenarios{*this};

 private:
  class TMainProgress : public TProgress {
   public:
    explicit TMainProgress(TTemplateMain& main) : main_(main) {}
    void Status(const std::string& text) override;
    void Error(const std::string& text) override;
    void ProgressStart(const std::string& text, int steps) override;
    void ProgressStep(int step) override;
    void ProgressEnd() override;
    void ProcessEvents() override;
    bool StopRequested() const override;

   private:
    TTemplateMain& main_;
  };

  // Network.Http.KeepGoing: the window's events, and the wait window's stop.
  bool KeepNetworkGoing();
  void CloseOwnWait();
  std::string waitText_;
  bool waitStop_ = false;
  int ownWaitDepth_ = 0;  // the busy depth of the operation whose request opened the wait window

  // Start-up steps that need the lock of the data folder, and the first-run settings they write.
  bool LockDataFolder();
  int CheckUpdateAtStart();
  void StartDownload();
  void ShowFirstRunDialog();
  bool quitRequested_ = false;
  bool ownsDataFolder_ = false;     // the stakes file's lock was taken: shut-down may write
  bool firstRunPending_ = false;  // PrefetchsInit is to be written once the lock is held

  UiHost& host_;
  std::string dataDir_;
  int busy_ = 0;
  std::array<std::string, StatusPanelCount> status_;
  TMainProgress progress_{*this};
};

}  // namespace kavrin
