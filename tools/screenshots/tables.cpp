// Shots of the regular stakes page, the systems page and their dialogs, over a few rows made
// for the picture (the systems catalog is served by a local stand-in of the service).
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <filesystem>

#include "core/fileio.h"
#include "core/format.h"
#include "gui/main/mainwindow.h"
#include "gui/systems/systemdialog.h"
#include "gui/systems/wheeldialog.h"
#include "gui/tables/regulardialog.h"
#include "shots.h"
#include "stakes/systemplay.h"
#include "standin/web_standin.h"
#include "systems/service.h"
#include "systems/systemcatalog.h"

using namespace kavrin;
using namespace kavrin::gui;

namespace {

// A row of the systems service's catalog reply.
std::string SystemRow(int id, int nums, int block, int combinations, const char* title, const char* author,
                      const char* owner, const char* description, const char* created, const char* lastDownload,
                      int downloads) {
  // Title and description are Base64-encoded, and every other field goes in as is. The argument
  // order follows the tags: block fills olap, combinations fills csize, and owner fills cl_mail.
  return Format("<row><id>%d</id><nums>%d</nums><olap>%d</olap><csize>%d</csize><title>%s</title><descr>%s</descr>"
                "<author>%s</author><cl_mail>%s</cl_mail><created>%s</created><downloads>%d</downloads>"
                "<last_download>%s</last_download></row>",
                {id, nums, block, combinations, Base64Encode(title), Base64Encode(description), author, owner, created,
                 downloads, lastDownload});
}

void TakeTables(MainWindow& window) {
  TTemplateMain& main = window.Main();
  // The file is written first so that Tables.Load reads exactly these three rows.
  WriteTablesFile(main.DataPath(TablesFileName),
                  {{"Сдвиг на 10", 0, {1, 2, 3, 4, 5}, {31, 32, 33, 34, 35}, 10, 3},
                   {"Прошлый тираж минус один", 1, {1, 2, 3, 4, 5}, {6, 9, 17, 28, 41}, -1, 12},
                   {"Регулярная ставка (4)", 0, {1, 2, 3, 4, 9}, {1, 2, 3, 4, 9}, 7, 0}});
  main.Tables.Load();
  // Selection {1} highlights the second row.
  main.Tables.Selection = {1};
  QTabWidget* tabs = window.Tabs();
  tabs->setCurrentIndex(PageTables);
  shots::Save(window, QStringLiteral("tables-tab"));
  window.show();

  TTableStakeData rule = RegularTemplate({{5, {1, 2, 3, 4, 9}}});
  RegularDialog regular(&window, RegularDialogPrefill(rule, 1), 1, main.Tables.Rows());
  shots::Save(regular, QStringLiteral("regular-dialog"));

  // The same mail becomes the owner of system 43 below, so that row matches the current user.
  const std::string mail = "ivan@example.org";
  main.Network.UserMail = mail;
  main.View.SystemsEnabled = true;
  // The catalog comes from a local stand-in of the systems service; system 42 has a local copy.
  QTemporaryDir site;
  std::filesystem::create_directories(site.filePath(QStringLiteral("service")).toStdString());
  WriteFileAtomic(
      site.filePath(QStringLiteral("service/sys_getlist.xml")).toStdString(),
      "<result>" +
          SystemRow(42, 12, 3, 22, "Колесо на 12 чисел", "Пётр", "petr@example.org", "Гарантия 3 из 3",
                    "2024-01-31 22:30:00", "2024-03-02 10:30:00", 118) +
          SystemRow(43, 9, 0, 12, "Девятка", "Иван", mail.c_str(), "Своя система на девять чисел", "2024-03-11 22:30:00",
                    "2024-04-11 10:30:00", 7) +
          SystemRow(44, 15, 2, 40, "Большое колесо", "", "", "Без владельца", "2023-07-15 22:30:00", "", 0) + "</result>");
  // These fields repeat the catalog row of system 42, so the local copy matches the listed system.
  TSystemInfo local;
  local.Id = 42;
  local.Nums = 12;
  local.Block = 3;
  local.Combinations = 22;
  local.Created = ServiceTimeToLocal("2024-01-31 22:30:00");
  std::string combs;
  for (int line = 0; line < local.Combinations; ++line) {
    const int first = 1 + line % 8;
    combs += Format("%.2d %.2d %.2d %.2d %.2d\r\n", {first, first + 1, first + 2, first + 3, first + 4});
  }
  WriteSystemFile(main.DataPath(SystemsFolderName), local, combs);
  // The server lives until the function returns, so it outlasts Refresh and both dialogs.
  standin::WebStandIn server(site.path().toStdString());
  main.Network.SystemsSite = server.Address();
  main.Systems.Refresh();
  main.Systems.Selection = {1};
  // Visibility is applied after SystemsEnabled is set, so the systems tab appears.
  main.Host().ApplyTabVisibility(main.View, true);
  main.Host().ViewChanged(TView::Systems);
  tabs->setCurrentIndex(PageSystems);
  shots::Save(window, QStringLiteral("systems-tab"));
  window.show();

  // This needs at least two catalog rows. Combinations is set to 5 to match the five lines given.
  TSystemData data{main.Systems.Rows()[1].Info,
                   "01 02 03 04 05\r\n01 02 03 06 07\r\n01 04 05 08 09\r\n02 03 06 08 09\r\n04 05 06 07 08"};
  data.Info.Combinations = 5;
  SystemDialog editable(&window, SystemDialogPrefill(data), true, {});
  shots::Save(editable, QStringLiteral("system-dialog"));
  // The read-only dialog shows row 0, system 42, with two lines.
  SystemDialog readOnly(&window, SystemDialogPrefill({main.Systems.Rows()[0].Info, "01 02 03 04 05\r\n01 02 06 07 08"}),
                        false, {});
  shots::Save(readOnly, QStringLiteral("system-dialog-readonly"));

  // The generator dialog at its own size after a short search, as the user sees the result; the
  // check window of the catalog's downloaded system.
  TWheelSession generated(main, main.Systems);
  TWheelRequest request;
  request.Numbers = 12;
  request.Kind = {3, 3};
  request.Seconds = 3;
  // Generate runs the search with the 3-second limit before the dialog opens, so the dialog shows
  // its result.
  generated.Generate(request, {});
  WheelDialog generator(&window, generated, true, {});
  shots::Save(generator, QStringLiteral("system-generator"));
  TWheelSession checked(main, main.Systems);
  // The 22 lines written to the local file are parsed as a 12-number wheel under row 0's title.
  checked.Take(ParseWheel(combs, 12), main.Systems.Rows()[0].Info.Title);
  WheelDialog check(&window, checked, false, {});
  shots::Save(check, QStringLiteral("system-check"));
}

const shots::Shots registered("tables", TakeTables);

}  // namespace
