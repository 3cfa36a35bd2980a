#include "cli/onlinecommands.h"

#include <climits>
#include <map>

#include "app/templatemain.h"
#include "cli/cliargs.h"
#include "cli/consolehost.h"
#include "cli/tableoutput.h"
#include "core/fileio.h"
#include "core/format.h"
#include "online/scriptview.h"
#include "stakes/systemplay.h"
#include "systems/systemcatalog.h"

namespace kavrin {
namespace {

struct TOnlineContext {
  TTemplateMain& main;
  CliArgs& args;
  TCliOutput& out;
};

void NoPositionals(const CliArgs& args) {
  auto positionals = args.Positionals();
  if (!positionals.empty()) throw CliUsageError("unexpected argument " + positionals.front());
}

int IdArgument(const CliArgs& args, const std::string& what) {
  const std::vector<std::string> positionals = args.Positionals();
  if (positionals.size() != 1) throw CliUsageError("expected " + what);
  return ParseIntArgument(positionals.front(), what, 1, INT_MAX);
}

void SystemsLocal(TOnlineContext& c) {
  NoPositionals(c.args);
  PrintRow(c.out, LocalSystemsColumnHeaders);
  std::vector<TLocalSystem> systems;
  c.main.Guarded("Ошибка загрузки комбинаций системы!",
                 [&] { systems = LocalSystems(c.main.DataPath(SystemsFolderName)); });
  for (const TLocalSystem& system : systems) PrintRow(c.out, LocalSystemCells(system));
}

void SystemsList(TOnlineContext& c) {
  NoPositionals(c.args);
  c.main.Systems.Refresh();
  PrintRow(c.out, SystemsColumnHeaders);
  for (const TSystemRow& row : c.main.Systems.Rows()) PrintRow(c.out, SystemRowCells(row));
}

// The catalog's row of the system first, for what the download checks against.
void SystemsDownload(TOnlineContext& c) {
  const int id = IdArgument(c.args, "the system id");
  TSystems& systems = c.main.Systems;
  systems.Refresh();
  const std::vector<TSystemRow>& rows = systems.Rows();
  for (size_t index = 0; index < rows.size(); ++index) {
    if (rows[index].Info.Id != id) continue;
    const TSystemInfo info = rows[index].Info;
    const std::string folder = c.main.DataPath(SystemsFolderName);
    switch (systems.DownloadRow(static_cast<int>(index))) {
      case TSystems::TRowDownload::Done: c.out << SystemLocalPath(folder, info) << "\n"; break;
      case TSystems::TRowDownload::Kept:
        for (const std::string& name : OtherSystemFiles(folder, info))
          KeptWithoutYes(c.main.Host(), JoinPath(folder, name));
        break;
      case TSystems::TRowDownload::Failed: break;
    }
    return;
  }
  c.main.Host().ShowError(Format("Система #%d не найдена в каталоге систем!", {id}));
}

// The catalog as the panel shows it; the panel's switch is turned on for this run only.
void LoadCatalog(TTemplateMain& main) {
  main.View.ScriptLibraryOn = true;
  main.Online.ScriptLibraryLoad();
}

void CatalogList(TOnlineContext& c) {
  NoPositionals(c.args);
  LoadCatalog(c.main);
  PrintRow(c.out, ScriptsColumnHeaders);
  for (const TScriptInfo& row : c.main.Online.Rows()) PrintRow(c.out, ScriptRowCells(row));
}

// Prints the lines taken; without --yes a working scenario with lines is kept, and the command fails.
void CatalogDownload(TOnlineContext& c) {
  const int id = IdArgument(c.args, "the scenario id");
  TOnline& online = c.main.Online;
  LoadCatalog(c.main);
  const std::vector<TScriptInfo>& rows = online.Rows();
  online.Selected = -1;
  for (size_t index = 0; index < rows.size(); ++index)
    if (rows[index].Id == id) online.Selected = static_cast<int>(index);
  if (online.Selected < 0) {
    c.main.Host().ShowError(Format("Сценарий #%d не найден в online-каталоге!", {id}));
    return;
  }
  if (!online.ScriptLibraryDownloadUpdate()) {
    c.main.Host().ShowError(Format("Сценарий #%d предназначен для другой программы!", {id}));
    return;
  }
  switch (online.DownloadSelected()) {
    case TOnline::TDownload::Done:
      for (const std::string& line : c.main.Scenarios.Lines()) c.out << line << "\n";
      break;
    case TOnline::TDownload::Kept: KeptWithoutYes(c.main.Host(), c.main.DataPath(ScriptWorkingFileName)); break;
    case TOnline::TDownload::Failed: break;
  }
}

}  // namespace

void OnlineCommand(TTemplateMain& main, const std::string& name, CliArgs& args, TCliOutput& out) {
  static const std::map<std::string, void (*)(TOnlineContext&)> commands = {
      {"systems local", SystemsLocal}, {"systems list", SystemsList},         {"systems download", SystemsDownload},
      {"catalog list", CatalogList},   {"catalog download", CatalogDownload},
  };
  TOnlineContext context{main, args, out};
  commands.at(name)(context);
}

}  // namespace kavrin
