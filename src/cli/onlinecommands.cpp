#include "cli/onlinecommands.h"

#include <climits>
#include <map>

#include "app/templatemain.h"
#include "cli/cliargs.h"
#include "cli/consolehost.h"
#include "cli/tableoutput.h"
#include "core/cp1251.h"
#include "core/fileio.h"
#include "core/format.h"
#include "core/inifile.h"
#include "core/inputbounds.h"
#include "online/scriptview.h"
#include "scenarios/scenariofile.h"
#include "stakes/systemplay.h"
#include "systems/systemcatalog.h"
#include "wheels/wheel.h"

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

// ---- publishing as the user of [NETWORK] ----

std::string RequiredOption(CliArgs& args, const std::string& name, const std::string& command) {
  std::optional<std::string> value = args.TakeOption(name);
  if (!value) throw CliUsageError(command + " needs " + name);
  return *value;
}

// What the user publishes belongs to their e-mail address: without one nothing is sent (the
// window asks for it; the CLI takes it from the configuration only).
bool HasUserMail(TTemplateMain& main) {
  if (!Trim(main.Network.UserMail).empty()) return true;
  main.Host().ShowError("В разделе [NETWORK] файла Kavrin_5x50.ini не указан адрес электронной почты (UserMail): "
                        "опубликованное принадлежит этому адресу.");
  return false;
}

// The system file read whole, as `systems check` reads it, then given to the system dialog's
// rules as the window's user would type it; the new id.
void SystemsPublish(TOnlineContext& c) {
  const int nums = c.args.TakeInt("--numbers", SystemNumsMin, NumberMax).value_or(0);
  if (nums == 0) throw CliUsageError("systems publish needs --numbers N");
  const std::string title = RequiredOption(c.args, "--title", "systems publish");
  // The system dialog wants a description; on the command line it is optional and the title
  // stands for it, as a title is all a one-line publication says of itself.
  const std::string description = c.args.TakeOption("--description").value_or(title);
  const std::vector<std::string> positionals = c.args.Positionals();
  if (positionals.size() != 1) throw CliUsageError("expected the system file");
  if (!HasUserMail(c.main)) return;
  TSystemDialogFields fields;
  TSystemData data;
  data.Info.Author = c.main.Network.UserName;
  data.Info.Owner = c.main.Network.UserMail;
  if (!c.main.Guarded("Ошибка добавления системы!", [&] {
        const std::vector<std::string> lines =
            WheelLines(ParseWheel(Cp1251ToUtf8(ReadBoundedFile(positionals.front(), SystemFileBounds)), nums));
        fields = SystemDialogPrefill(data);
        fields.Title = title;
        fields.Description = description;
        for (const std::string& line : lines) fields.CombsText += line + "\r\n";
        NormaliseSystemCombs(fields);
        // N is what the user states: the positions a system uses need not reach it.
        fields.NumsText = std::to_string(nums);
      }))
    return;
  if (const std::optional<TSystemDialogError> error = ValidateSystemDialog(fields)) {
    c.main.Host().ShowError(error->Message);
    return;
  }
  const int32_t id = c.main.Systems.PublishData(SystemFromDialog(data, fields));
  if (id >= 0) c.out << id << "\n";
}

void SystemsDelete(TOnlineContext& c) {
  const int id = IdArgument(c.args, "the system id");
  TSystems& systems = c.main.Systems;
  systems.Refresh();
  const std::vector<TSystemRow>& rows = systems.Rows();
  for (size_t index = 0; index < rows.size(); ++index)
    if (rows[index].Info.Id == id) {
      systems.DeleteRow(static_cast<int>(index));
      return;
    }
  c.main.Host().ShowError(Format("Система #%d не найдена в каталоге систем!", {id}));
}

// The scenario file read whole as scenario lines before anything is sent; the new id.
void CatalogPublish(TOnlineContext& c) {
  const std::string title = RequiredOption(c.args, "--title", "catalog publish");
  const std::string description = c.args.TakeOption("--description").value_or("");
  const std::vector<std::string> positionals = c.args.Positionals();
  if (positionals.size() != 1) throw CliUsageError("expected the scenario file");
  if (!HasUserMail(c.main)) return;
  TScenarioLines lines;
  if (!c.main.Guarded("Ошибка публикации online-сценария!", [&] {
        lines = CatalogScenarioLines(ScenarioText(ReadScenarioFile(positionals.front())), c.main.Stats);
      }))
    return;
  TScriptData data = NewScriptData(c.main.Network.UserName, c.main.View.Language);
  data.Title = title;
  data.Description = description;
  TOnline& online = c.main.Online;
  std::optional<TScriptDialogError> error;
  if (!c.main.Guarded("Ошибка проверки уникальности online-сценария!", [&] { error = online.CheckProperties(data); }))
    return;
  if (error) {
    c.main.Host().ShowError(error->Message);
    return;
  }
  const int32_t id = online.PublishLines(ScriptFromDialog(data), lines);
  if (id > 0) c.out << id << "\n";
}

// Selects the catalog row of the scenario; false after the message.
bool SelectScenario(TOnlineContext& c, int id) {
  TOnline& online = c.main.Online;
  LoadCatalog(c.main);
  online.Selected = -1;
  for (size_t index = 0; index < online.Rows().size(); ++index)
    if (online.Rows()[index].Id == id) online.Selected = static_cast<int>(index);
  if (online.Selected >= 0) return true;
  c.main.Host().ShowError(Format("Сценарий #%d не найден в online-каталоге!", {id}));
  return false;
}

void CatalogRate(TOnlineContext& c) {
  const std::string notes = c.args.TakeOption("--notes").value_or("");
  const std::vector<std::string> positionals = c.args.Positionals();
  if (positionals.size() != 2) throw CliUsageError("expected the scenario id and the rating 1..5");
  const int id = ParseIntArgument(positionals[0], "the scenario id", 1, INT_MAX);
  const int value = ParseIntArgument(positionals[1], "the rating", 1, ScriptRatingMax);
  if (SelectScenario(c, id)) c.main.Online.RateSelected(value, notes);
}

void CatalogDelete(TOnlineContext& c) {
  const int id = IdArgument(c.args, "the scenario id");
  if (!SelectScenario(c, id)) return;
  if (!c.main.Online.ScriptLibraryDeleteUpdate()) {
    c.main.Host().ShowError(Format("Сценарий #%d не является Вашим сценарием этой программы!", {id}));
    return;
  }
  c.main.Online.DeleteSelected();
}

}  // namespace

void OnlineCommand(TTemplateMain& main, const std::string& name, CliArgs& args, TCliOutput& out) {
  static const std::map<std::string, void (*)(TOnlineContext&)> commands = {
      {"systems local", SystemsLocal},   {"systems list", SystemsList},         {"systems download", SystemsDownload},
      {"catalog list", CatalogList},     {"catalog download", CatalogDownload}, {"systems publish", SystemsPublish},
      {"systems delete", SystemsDelete}, {"catalog publish", CatalogPublish},   {"catalog rate", CatalogRate},
      {"catalog delete", CatalogDelete},
  };
  TOnlineContext context{main, args, out};
  commands.at(name)(context);
}

}  // namespace kavrin
