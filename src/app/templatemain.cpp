#include "app/templatemain.h"

#include <optional>

#include "core/errors.h"
#include "core/fileio.h"
#include "core/format.h"
#include "stakes/systemplay.h"

namespace kavrin {

namespace {

constexpr char NetworkWaitText[] = "Обмен данными с сервером...";

}  // namespace

TTemplateMain::TTemplateMain(UiHost& host, std::string dataDir)
    : Draws(*this, JoinPath(dataDir, ArchiveFileName)), host_(host), dataDir_(std::move(dataDir)) {
  // Every client is made from these settings, so every request keeps the window alive and can
  // be stopped.
  Network.Http.KeepGoing = [this] { return KeepNetworkGoing(); };
}

std::string TTemplateMain::DataPath(const std::string& fileName) const { return JoinPath(dataDir_, fileName); }

void TTemplateMain::RemoveLeftoverTempFiles() {
  kavrin::RemoveLeftoverTempFiles(dataDir_);
  kavrin::RemoveLeftoverTempFiles(DataPath(FullSetFolder));
  kavrin::RemoveLeftoverTempFiles(DataPath(SystemsFolderName));
}

void TTemplateMain::SetStatus(int panel, const std::string& text) {
  std::string& current = status_.at(panel);
  if (current == text) return;
  current = text;
  host_.SetStatus(panel, text);
  if (panel == PanelOperation) host_.ProcessEvents();
}

void TTemplateMain::SetWaitText(const std::string& text) {
  if (waitText_.empty() && !text.empty()) waitStop_ = false;
  waitText_ = text;
  host_.SetWaitText(text);
}

bool TTemplateMain::KeepNetworkGoing() {
  // The operation's text says what is waited for; an operation without one (the update check)
  // still shows that the program waits for a server.
  if (waitText_.empty() && busy_ > 0) {
    const std::string& operation = StatusText(PanelOperation);
    SetWaitText(operation.empty() ? std::string(NetworkWaitText) : operation);
    ownWaitDepth_ = busy_;
  }
  host_.ProcessEvents();
  return !waitStop_;
}

void TTemplateMain::CloseOwnWait() {
  ownWaitDepth_ = 0;
  SetWaitText("");
}

void TTemplateMain::TMainProgress::Status(const std::string& text) { main_.SetOperationText(text); }
void TTemplateMain::TMainProgress::Error(const std::string& text) { main_.host_.ShowError(text); }
void TTemplateMain::TMainProgress::ProgressStart(const std::string& text, int steps) {
  main_.host_.ProgressStart(text, steps);
}
void TTemplateMain::TMainProgress::ProgressStep(int step) { main_.host_.ProgressStep(step); }
void TTemplateMain::TMainProgress::ProgressEnd() { main_.host_.ProgressEnd(); }
void TTemplateMain::TMainProgress::ProcessEvents() { main_.host_.ProcessEvents(); }
bool TTemplateMain::TMainProgress::StopRequested() const { return main_.Scenarios.RunState().StopRequested; }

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

namespace {

template <typename Member>
void StoreOne(TTemplateMain& main, Member member) {
  main.Guarded("Ошибка сохранения параметров программы!", [&] {
    TIniFile ini(main.DataPath(ViewSettingsFileName));
    StoreViewSetting(ini, main.View, member);
    ini.UpdateFile();
  });
}

}  // namespace

void TTemplateMain::StoreViewSetting(TViewSwitch member) { StoreOne(*this, member); }
void TTemplateMain::StoreViewSetting(TViewNumber member) { StoreOne(*this, member); }

void TTemplateMain::LoadConfig() {
  TOperation operation(*this, "Загрузка файла конфигурации...");
  Guarded("Ошибка чтения файла конфигурации!", [&] {
    TIniFile ini(DataPath(ConfigFileName));
    LoadGenerateConfig(ini, Generate);
    LoadMainConfig(ini, Config);
    LoadShreddingConfig(ini, Shredding);
    LoadProxyConfig(ini, Proxy);
    ProxyStored = true;
    LoadNetworkConfig(ini, Network);
  });
}

namespace {

// Each group of keys is written by its own operation into the file as it stands now.
template <typename Store>
bool SaveConfigGroup(TTemplateMain& main, Store&& store, bool withStatus = true) {
  std::optional<TTemplateMain::TOperation> operation;
  if (withStatus)
    operation.emplace(main, "Сохранение файла конфигурации...");
  else
    operation.emplace(main);
  return main.Guarded("Ошибка записи в файл конфигурации!", [&] {
    TIniFile ini(main.DataPath(ConfigFileName));
    store(ini);
    // It holds the proxy password and the user's e-mail address.
    ini.UpdateFile(PrivateFileMode);
  });
}

}  // namespace

bool TTemplateMain::SaveMainConfig() {
  return SaveConfigGroup(*this, [&](TIniFile& ini) { StoreMainConfig(ini, Config); });
}
bool TTemplateMain::SaveGenerateConfig() {
  return SaveConfigGroup(*this, [&](TIniFile& ini) { StoreGenerateConfig(ini, Generate); });
}
bool TTemplateMain::SaveShreddingConfig() {
  return SaveConfigGroup(*this, [&](TIniFile& ini) { StoreShreddingConfig(ini, Shredding); });
}
bool TTemplateMain::SaveProxyConfig(bool withStatus) {
  const bool ok = SaveConfigGroup(*this, [&](TIniFile& ini) { StoreProxyConfig(ini, Proxy); }, withStatus);
  if (ok) ProxyStored = true;
  return ok;
}

void TTemplateMain::RefreshViews(bool force) {
  if (RefreshSuspended) return;
  Statistics.Calculate(force);
  DrawViews.Refresh(force);
}

int TTemplateMain::DownloadRange(int, int) { return 0; }

}  // namespace kavrin
