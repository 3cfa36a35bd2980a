// The scenario page with the demonstration scenario and a catalog panel of made-up rows (served by
// a local stand-in of the scenarios service), and the page's dialogs.
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <filesystem>

#include "app/appidentity.h"
#include "core/fileio.h"
#include "core/format.h"
#include "gui/main/mainwindow.h"
#include "gui/script/filterdialog.h"
#include "gui/script/linedialog.h"
#include "gui/script/propertiesdialog.h"
#include "gui/script/scripttab.h"
#include "online/languages.h"
#include "shots.h"
#include "standin/web_standin.h"
#include "systems/service.h"

using namespace kavrin;
using namespace kavrin::gui;

namespace {

constexpr char UserMail[] = "ivan@example.org";

// A row of the scenarios service's catalog reply.
std::string CatalogRow(int id, const char* title, const char* author, bool mine, bool pub, const char* rating,
                       int count, int yours, int downloads, const char* description) {
  return Format(
      "<row><id>%d</id><key_cl_name>%s</key_cl_name><key_cl_mail>%s</key_cl_mail><key_cl_lcid>%d</key_cl_lcid>"
      "<app_name>%s</app_name><app_ver>1.0.0.12</app_ver><app_guid>%s</app_guid><uniapps>%d</uniapps>"
      "<publics>%d</publics><created>2025-12-%.2d 12:00:00</created>"
      "<last_download>2026-03-%.2d 06:00:00</last_download><rating_avg>%s</rating_avg><rating_cnt>%d</rating_cnt>"
      "<rating_you>%d</rating_you><downloads>%d</downloads><title>%s</title><descr>%s</descr></row>",
      {id, author, mine ? UserMail : "other@example.org", RussianLanguageId, ProgramFileName, ApplicationId,
       id % 2 == 0 ? 1 : 0, pub ? 1 : 0, id - 10, id - 10, rating, count, yours, downloads, Base64Encode(title),
       Base64Encode(description)});
}

const kavrin::shots::Shots shots("script", [](MainWindow& window) {
  TTemplateMain& main = window.Main();
  main.Scenarios.LoadFile(main.DataPath("demo.lsc"), false);
  main.Scenarios.Selection = {1};
  // The catalog panel over a local stand-in of the scenarios service.
  QTemporaryDir site;
  std::filesystem::create_directories(site.filePath(QStringLiteral("service")).toStdString());
  WriteFileAtomic(
      site.filePath(QStringLiteral("service/scr_getlist.xml")).toStdString(),
      "<result>" + CatalogRow(11, "Суммы и чётность", "Иван", true, true, "4.5", 12, 5, 140, "Три фильтра по суммам") +
          CatalogRow(12, "Горячие числа", "Мария", false, true, "3.25", 4, 0, 37, "Оставляет числа с глубиной от 10") +
          CatalogRow(15, "Личный тест", "Иван", true, false, "0", 0, 0, 2, "") +
          CatalogRow(18, "Без повторов", "Пётр", false, true, "2.0", 1, -1, 9, "Скрыт пользователем") + "</result>");
  standin::WebStandIn server(site.path().toStdString());
  main.Network.ScriptsSite = server.Address() + "/";
  main.Network.UserMail = UserMail;
  main.View.ScriptLibraryOn = true;
  main.Online.ScriptLibraryLoad();
  main.Online.Selected = 0;
  main.ViewChanged(TView::ScriptCatalog);
  window.Tabs()->setCurrentIndex(PageScript);
  window.UpdateCommandStates();
  kavrin::shots::Save(window, QStringLiteral("script-tab"));
  window.show();

  TScriptLineDialogFields fields = LineDialogFields(main.Scenarios.Lines()[1], 0);
  LineDialog line(&window, QStringLiteral("Редактирование строки"), fields);
  kavrin::shots::Save(line, QStringLiteral("script-line-dialog"));

  const TFilterItem filter = FilterDialogStart(FilterItemFromText(ScriptLineFilter(main.Scenarios.Lines()[1], 1), main.Stats),
                                               {}, main.Statistics.Page().WindowLength, main.Stats.Config.Weights);
  FilterDialog filterDialog(&window, filter, main.Statistics.Page().Kinds, main.Stats, {});
  kavrin::shots::Save(filterDialog, QStringLiteral("script-filter-dialog"));

  TScriptData data = NewScriptData("Иван", RussianLanguageId);
  data.Title = "Суммы и чётность";
  data.Description = "Три фильтра по суммам, чётности и разностям.\nСтавки: случайная из оставшихся.";
  ScriptPropertiesDialog properties(&window, data, true, {});
  kavrin::shots::Save(properties, QStringLiteral("script-properties-dialog"));

  ScriptRatesWindow rates(&window, {{"Мария", "5", "2025-12-01 18:20:11", ProgramFileName, "1.0.0.12", "Хороший"},
                                    {"Пётр", "3", "2025-12-03 09:02:45", ProgramFileName, "1.0.0.11", ""}});
  kavrin::shots::Save(rates, QStringLiteral("script-rates-window"));
  main.View.ScriptLibraryOn = false;
  main.Online.ScriptLibraryLoad();
});

}  // namespace
