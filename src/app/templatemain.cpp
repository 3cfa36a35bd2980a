#include "app/templatemain.h"

#include <atomic>
#include <memory>

#include "app/scenarioahead.h"
#include "core/fileio.h"
#include "core/format.h"
#include "stakes/systemplay.h"

namespace kavrin {

TTemplateMain::TTemplateMain(UiHost& host, std::string dataDir, const TArchivePageReader* archivePages)
    : TAreaContext(host, dataDir), Draws(*this, JoinPath(dataDir, ArchiveFileName), archivePages) {
  // A backtest's passes computed ahead run on a copy of this whole object.
  Scenarios.MakeAhead = [this](int tests, TScenarios::TWhileWaiting whileWaiting) {
    std::unique_ptr<TScenarios::TAhead> ahead;
    if (TScenarioAhead::Applies(*this))
      ahead = std::make_unique<TScenarioAhead>(
          *this, tests,
          [](TTemplateMain& copy, const std::atomic<bool>& cancel) { copy.Scenarios.RunAheadPass(cancel); },
          std::move(whileWaiting));
    return ahead;
  };
}

void TTemplateMain::RemoveLeftoverTempFiles() {
  kavrin::RemoveLeftoverTempFiles(DataDir());
  kavrin::RemoveLeftoverTempFiles(DataPath(FullSetFolder));
  kavrin::RemoveLeftoverTempFiles(DataPath(SystemsFolderName));
}

// ---- settings ----

void TTemplateMain::LoadViewSettings() {
  Guarded("Ошибка загрузки параметров программы!", [&] {
    TIniFile ini(DataPath(ViewSettingsFileName));
    kavrin::LoadViewSettings(ini, View);
    firstRunPending_ = !View.PrefetchsInit;
  });
}

void TTemplateMain::SaveViewSettingsAtExit() {
  Guarded("Ошибка сохранения параметров программы!", [&] {
    TIniFile ini(DataPath(ViewSettingsFileName));
    StoreViewSettingsAtExit(ini, View);
    ini.UpdateFile();
  });
}

// ---- what the areas tell the application object ----

void TTemplateMain::RefreshViews(bool force) {
  if (RefreshSuspended) return;
  Statistics.Calculate(force);
  DrawViews.Refresh(force);
}

void TTemplateMain::AddDrawGraphValues(TDetailsView& view, int index) {
  // The values the draw had when it was drawn: its own index, whatever the analysis offset.
  Statistics.AddGraphValues(view,
                            [&](TCustomGraphStat& graph) { return graph.DrawValue(index, index, View.SortedDraws); });
}

void TTemplateMain::DrawsDownloaded() {
  Stakes.CheckAndCommit();
  Stakes.RefreshView(true, true);
}

void TTemplateMain::StakeChecked(const TStakeData& stake) { Ratings.AddStake(stake); }

void TTemplateMain::StakesCheckCommitted() { Ratings.Sort(Ratings.SortOrder().Column, Ratings.SortOrder().Direction); }

void TTemplateMain::StakesCommitDue() { Ratings.Save(); }

void TTemplateMain::StakesCleared() { Ratings.RefreshExecute(); }

bool TTemplateMain::RunStopRequested() const { return Scenarios.RunState().StopRequested; }

}  // namespace kavrin
