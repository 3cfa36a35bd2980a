// The scenario catalog panel's commands against the local stand-in of the maker's catalog.
#include <atomic>

#include "app/appidentity.h"
#include "core/fileio.h"
#include "core/format.h"
#include "online/scriptview.h"
#include "online_fixture.h"

namespace kavrin {
namespace {

using test::Result;
using test::Row;

std::string ScriptRow(int id, const std::string& mail, const std::string& guid, int universal, int yours) {
  // The title is sent Base64-encoded. universal fills uniapps, and yours fills rating_you, the
  // caller's own rating.
  return Row(Format("<id>%d</id><key_cl_name>Автор</key_cl_name><key_cl_mail>%s</key_cl_mail>"
                    "<key_cl_lcid>1049</key_cl_lcid><app_name>App</app_name><app_ver>1.0.0.1</app_ver>"
                    "<app_guid>%s</app_guid><uniapps>%d</uniapps><publics>1</publics><rating_you>%d</rating_you>"
                    "<title>%s</title>",
                    {id, mail, guid, universal, yours, Base64Encode(Format("Сценарий %d", {id}))}));
}

class ScriptLibrary : public test::OnlineTest {
 protected:
  void SetUp() override {
    // Row 12 counts as the user's even though its mail differs from row 13's only in letter case,
    // so mails are compared without regard to case.
    Reply("scr_getlist", Result(ScriptRow(11, "someone@example.org", "{other}", 0, 0) +
                                ScriptRow(12, "IVAN@example.org", ApplicationId, 0, -1) +
                                ScriptRow(13, "ivan@example.org", "{other}", 0, 3)));
    // Loads the catalog once, so ListRequests starts at 1 in every test.
    main.Online.ScriptLibraryLoad();
    ASSERT_TRUE(host.messages.empty());
  }
  int ListRequests() const {
    int count = 0;
    // Counts only list requests, leaving out ratings, downloads and uploads.
    for (const std::string& target : PostTargets()) count += target == "/scripts/scr_getlist.php";
    return count;
  }
  std::vector<int32_t> RowIds() const {
    std::vector<int32_t> ids;
    for (const TScriptInfo& row : main.Online.Rows()) ids.push_back(row.Id);
    return ids;
  }
};

TEST_F(ScriptLibrary, TheCatalogIsLoadedWithTheStoredFilterAndKeepsTheSelection) {
  EXPECT_EQ(RowIds(), (std::vector<int32_t>{11, 12, 13}));
  THttpForm list{{"fltid", "1"}};
  const THttpForm identity = IdentityFields();
  list.insert(list.end(), identity.begin(), identity.end());
  // The filter id comes first, followed by the identity fields.
  EXPECT_EQ(Posts().back().Fields, list) << "the default filter";

  main.Online.Selected = 2;
  // Changing the filter reloads with fltid -1. The reply still holds three rows, so index 2 stays
  // selected.
  main.Online.ScriptLibraryFilterChange(0);
  EXPECT_EQ(Posts().back().Fields[0], (std::pair<std::string, std::string>{"fltid", "-1"}));
  EXPECT_EQ(main.Online.Selected, 2);
  Reply("scr_getlist", Result(ScriptRow(13, "", "{x}", 1, 0)));
  // The new reply holds only 13, so the selection follows the id to index 0.
  main.Online.ScriptLibraryRefreshExecute();
  EXPECT_EQ(main.Online.Selected, 0) << "found again at its new place";

  // Hides the panel: its rows are cleared and refreshing is disabled.
  main.Online.ScriptLibraryExecute();
  EXPECT_FALSE(main.Online.ScriptLibraryChecked());
  EXPECT_TRUE(main.Online.Rows().empty());
  EXPECT_FALSE(main.Online.ScriptLibraryRefreshUpdate());
  // Setup, the filter change and the refresh make three. Hiding adds none.
  EXPECT_EQ(ListRequests(), 3) << "a hidden panel asks for nothing";
  // The loading status is the second to last entry in the status log.
  EXPECT_EQ(host.statusLog.end()[-2], "6:Загрузка online-каталога сценариев...");
}

TEST_F(ScriptLibrary, CommandStatesFollowTheSelectedRow) {
  main.Scenarios.ReplaceAll({"line"});
  struct Case {
    int row;
    bool download, replace, removeRating, hideChecked;
  };
  // 11: another's scenario for another application; 12: mine for this one, hidden;
  // 13: mine for another application, rated 3.
  const Case cases[] = {{0, false, false, false, false}, {1, true, true, true, true}, {2, false, false, true, false}};
  for (const Case& c : cases) {
    main.Online.Selected = c.row;
    EXPECT_EQ(main.Online.ScriptLibraryDownloadUpdate(), c.download) << c.row;
    EXPECT_EQ(main.Online.ScriptLibraryReplaceUpdate(), c.replace) << c.row;
    EXPECT_EQ(main.Online.ScriptLibraryDeleteUpdate(), c.replace) << c.row;
    EXPECT_EQ(main.Online.ScriptLibraryRateUpdate(0), c.removeRating) << c.row;
    EXPECT_EQ(main.Online.ScriptLibraryRateChecked(-1), c.hideChecked) << c.row;
    // Rating 5 is enabled on each row.
    EXPECT_TRUE(main.Online.ScriptLibraryRateUpdate(5));
  }
  EXPECT_TRUE(main.Online.ScriptLibraryRateChecked(3));
  EXPECT_EQ(ScriptRowCells(main.Online.Rows()[1])[9], "Скрытый");
  // With no scenario lines there is nothing to publish, so replace and upload are disabled.
  main.Scenarios.ReplaceAll({});
  main.Online.Selected = 1;
  EXPECT_FALSE(main.Online.ScriptLibraryReplaceUpdate());
  EXPECT_FALSE(main.Online.ScriptLibraryUploadUpdate());
}

TEST_F(ScriptLibrary, ARatingIsSentWithItsCommentAndAFailureKeepsTheCatalog) {
  main.Online.Selected = 0;
  Reply("scr_setrate", Result(Row("<res_code>-2</res_code>")));
  host.textInputs = {std::string("Хорошо \"весьма\"")};
  // Asks for a comment first. A res_code of -2 is reported and the catalog is not reloaded.
  main.Online.ScriptLibraryRateExecute(4);
  EXPECT_EQ(host.textPrompts, std::vector<std::string>{"Комментарий|Вы можете оставить свой комментарий:|"});
  EXPECT_EQ(host.Errors(), std::vector<std::string>{"Ошибка сохранения оценки online-сценария!\r\rКод возврата: -2"});
  EXPECT_EQ(ListRequests(), 1) << "no reload after a failure";
  // Double quotes in the comment are sent escaped with a backslash.
  THttpForm rate{{"scr_id", "11"}, {"rate_value", "4"}, {"rate_notes", "Хорошо \\\"весьма\\\""}};
  const THttpForm identity = IdentityFields();
  rate.insert(rate.end(), identity.begin(), identity.end());
  EXPECT_EQ(Posts().back().Fields, rate);

  // A cancelled comment sends nothing: the count stays at the load plus the first rating.
  host.textInputs = {std::nullopt};
  main.Online.ScriptLibraryRateExecute(5);
  EXPECT_EQ(PostTargets().back(), "/scripts/scr_setrate.php");
  EXPECT_EQ(Posts().size(), 2u) << "a cancelled comment sends nothing";

  Reply("scr_setrate", Result(Row("<res_code>1</res_code>")));
  // Hiding (-1) asks for no comment and sends an empty note. A res_code of 1 reloads the catalog
  // and keeps the selection.
  main.Online.ScriptLibraryRateExecute(-1);
  EXPECT_EQ(host.textPrompts.size(), 2u) << "hiding asks for no comment";
  EXPECT_EQ(Posts()[2].Fields[1], (std::pair<std::string, std::string>{"rate_value", "-1"}));
  EXPECT_EQ(Posts()[2].Fields[2], (std::pair<std::string, std::string>{"rate_notes", ""}));
  EXPECT_EQ(ListRequests(), 2) << "reloaded after the rating";
  EXPECT_EQ(main.Online.Selected, 0);
}

TEST_F(ScriptLibrary, PublishingWithATakenTitleKeepsTheDialogOpen) {
  main.Scenarios.ReplaceAll({"EXCL:1#RAND| | | | | | |c", ""});
  std::atomic<int> titleChecks = 0;
  // Runs before each request is served. The first title check answers taken, and every later check
  // answers free.
  server.BeforeServe = [&](const standin::Request& request) {
    if (request.Target == "/scripts/scr_chktitle.php")
      Reply("scr_chktitle", Result(Row(++titleChecks == 1 ? "<ret_code>1</ret_code>" : "<ret_code>0</ret_code>")));
  };
  Reply("scr_putscript", Result(Row("<id_scripts>31</id_scripts>")));
  TScriptData typed = NewScriptData("Иван", 1049);
  typed.Title = "Занятое";
  typed.Description = "Описание";
  typed.Universal = true;
  TScriptData second = typed;
  second.Title = "  Свободное ";
  // The second input answers the dialog after the first title is refused. One prefill shows the
  // dialog opened only once.
  host.scriptInputs = {typed, second};

  main.Online.ScriptLibraryUploadExecute();
  ASSERT_EQ(host.scriptPrefills.size(), 1u);
  EXPECT_EQ(host.scriptPrefills[0].first, NewScriptData("Иван", 1049));
  EXPECT_TRUE(host.scriptPrefills[0].second);
  EXPECT_EQ(host.Errors(), std::vector<std::string>{"Сценарий с таким названием уже существует!\rВыберите другое "
                                                    "название."});
  const std::vector<standin::Request> posts = Posts();
  ASSERT_EQ(posts.size(), 4u);
  // The load, two title checks and the upload make four posts. The second title is sent trimmed.
  EXPECT_EQ(posts[1].Fields, (THttpForm{{"scr_id", "-1"}, {"scr_title", "Занятое"}}));
  EXPECT_EQ(posts[2].Fields, (THttpForm{{"scr_id", "-1"}, {"scr_title", "Свободное"}}));
  THttpForm put{{"del_mode", "0"},          {"scr_id", "-1"},         {"scr_uniapps", "1"},
                {"scr_publics", "1"},       {"scr_title", "Свободное"}, {"scr_descr", "Описание"},
                {"scr_script", "EXCL:1#RAND| | | | | | |c\\r\\n\\r\\n"}};
  const THttpForm identity = IdentityFields();
  put.insert(put.end(), identity.begin(), identity.end());
  EXPECT_EQ(posts[3].Target, "/scripts/scr_putscript.php");
  EXPECT_EQ(posts[3].Fields, put);

  // The new row is appended with the id from the reply and becomes the selection.
  EXPECT_EQ(RowIds(), (std::vector<int32_t>{11, 12, 13, 31}));
  EXPECT_EQ(main.Online.Selected, 3);
  const TScriptInfo& row = main.Online.Rows()[3];
  EXPECT_EQ(row.Title, "Свободное");
  EXPECT_EQ(row.AppName, ProgramFileName);
  EXPECT_EQ(row.AppVersion, ApplicationVersion());
  EXPECT_TRUE(row.Mine && row.Usable && row.Replaceable && row.Universal);
}

TEST_F(ScriptLibrary, DownloadingAsksBeforeItReplacesLinesAndKeepsTheirCopy) {
  main.Statistics.Init();
  const std::string working = data.File(ScriptWorkingFileName);
  const std::string text = "FULL:0#RAND|TMF1#SUMS:200#CMV:2#SF:1| | | | | | |Я\r\n\r\nCURR:0#ALL\r\n";
  const TScenarioLines downloaded{"FULL:0#RAND|TMF1#SUMS:200#CMV:2#SF:1| | | | | | |Я", "", "CURR:0#ALL"};
  Reply("scr_getdata-12", Result(Row("<script>" + Base64Encode(text) + "</script>")));
  main.Online.Selected = 1;

  // Separators only: nothing to lose, nothing asked.
  main.Scenarios.ReplaceAll({"", " "});
  main.Online.ScriptLibraryDownloadExecute();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(main.Scenarios.Lines(), downloaded);
  // The working file is rewritten at once. Its bytes differ from the UTF-8 text wherever the line
  // has non-ASCII characters.
  EXPECT_EQ(test::ReadBytes(working), "FULL:0#RAND|TMF1#SUMS:200#CMV:2#SF:1| | | | | | |\xDF\r\n\r\nCURR:0#ALL\r\n");
  EXPECT_EQ(Posts().back().Fields, (THttpForm{{"scr_id", "12"}}));
  EXPECT_FALSE(FileExists(working + ".bak"));

  // The user's lines: the question names the scenario, No (the default) keeps it.
  main.Scenarios.ReplaceAll({"EXCL:2#EXT| | | | | | | |мой", ""});
  // No answer is queued, so the default No leaves the lines and writes no backup.
  main.Online.ScriptLibraryDownloadExecute();
  const test::Message question{"question",
                               "Строки текущего сценария \"Kavrin_5x50.lss\" (строк: 2) будут заменены сценарием "
                               "\"Сценарий 12\" из online-каталога.\rЗаменяемый файл будет сохранён как "
                               "\"Kavrin_5x50.lss.bak\".\r\rПродолжить?",
                               "Подтверждение"};
  EXPECT_EQ(host.messages, std::vector<test::Message>{question});
  EXPECT_EQ(main.Scenarios.Lines(), (TScenarioLines{"EXCL:2#EXT| | | | | | | |мой", ""}));
  EXPECT_FALSE(FileExists(working + ".bak"));

  // After Yes, the old lines go to the .bak file and the downloaded ones replace them.
  host.answers = {true};
  main.Online.ScriptLibraryDownloadExecute();
  EXPECT_EQ(main.Scenarios.Lines(), downloaded);
  EXPECT_EQ(test::ReadBytes(working + ".bak"), "EXCL:2#EXT| | | | | | | |\xEC\xEE\xE9\r\n\r\n");
  EXPECT_FALSE(main.Busy());
}

TEST_F(ScriptLibrary, ADownloadThatIsNoScenarioReplacesNothing) {
  main.Scenarios.ReplaceAll({"FULL:0#EXT| | | | | | | |мой"});
  main.Online.Selected = 1;
  std::string tooLong;
  // 10001 lines, one more than the limit.
  for (int i = 0; i <= 10000; ++i) tooLong += "FULL:0#ALL\r\n";
  const std::pair<std::string, std::string> cases[] = {
      {"", "Сервер не передал текст сценария."},
      {std::string("FULL:0#EXT\0\r\n", 13), "Текст сценария содержит управляющие символы!"},
      {"FULL:0#EXT|\x1b]0;x\x07| | | | | | |c", "Текст сценария содержит управляющие символы!"},
      {tooLong, "Сценарий длиннее 10000 строк!"},
      {"<html>502</html>", "Строка 1 не является строкой сценария: неизвестный начальный список комбинаций!"},
  };
  for (const auto& [text, error] : cases) {
    Reply("scr_getdata-12", Result(Row("<script>" + Base64Encode(text) + "</script>")));
    // Yes is queued, yet each text is refused before any question is asked.
    host.answers = {true};
    main.Online.ScriptLibraryDownloadExecute();
    EXPECT_EQ(host.messages.back(), (test::Message{"error", "Ошибка загрузки online-сценария!\r\r" + error, "Ошибка"}));
    EXPECT_EQ(main.Scenarios.Lines(), TScenarioLines{"FULL:0#EXT| | | | | | | |мой"}) << "nothing lost";
    EXPECT_FALSE(FileExists(data.File(ScriptWorkingFileName) + ".bak"));
  }
  EXPECT_EQ(host.messages.size(), std::size(cases)) << "no question before a refused text";
}

TEST_F(ScriptLibrary, ReplacingAndDeletingTheUsersScenario) {
  main.Scenarios.ReplaceAll({"new"});
  main.Online.Selected = 1;
  Reply("scr_chktitle", Result(Row("<ret_code>0</ret_code>")));
  Reply("scr_putscript", Result(Row("<id_scripts>40</id_scripts>")));
  TScriptData typed{12, "Иван", 1049, false, false, "Новое", "Другое"};
  host.scriptInputs = {typed};
  // The dialog is prefilled with the row's title. The reply's id 40 replaces 12 in the same row.
  main.Online.ScriptLibraryReplaceExecute();
  EXPECT_EQ(host.scriptPrefills[0].first.Title, "Сценарий 12");
  EXPECT_EQ(main.Online.Rows()[1].Id, 40);
  EXPECT_EQ(main.Online.Rows()[1].Title, "Новое");
  EXPECT_FALSE(main.Online.Rows()[1].Public);
  EXPECT_EQ(Posts().back().Fields[1], (std::pair<std::string, std::string>{"scr_id", "12"}));

  host.answers = {true};
  // Deleting asks first, then posts del_mode 1 with the row's current id 40 and drops the row.
  Reply("scr_putscript", Result(Row("<id_scripts>0</id_scripts>")));
  main.Online.ScriptLibraryDeleteExecute();
  EXPECT_EQ(host.messages.back(),
            (test::Message{"question", "Вы действительно хотите удалить сценарий \"Новое\"?", "Подтверждение"}));
  EXPECT_EQ(RowIds(), (std::vector<int32_t>{11, 13}));
  const THttpForm deletion = Posts().back().Fields;
  EXPECT_EQ(deletion[0], (std::pair<std::string, std::string>{"del_mode", "1"}));
  EXPECT_EQ(deletion[1], (std::pair<std::string, std::string>{"scr_id", "40"}));
  EXPECT_EQ(deletion[6].first, "appid");
  EXPECT_TRUE(host.Errors().empty());
}

TEST_F(ScriptLibrary, TheRatingsWindowOpensOnlyForAResult) {
  main.Online.Selected = 0;
  // An empty reply opens no window.
  Reply("scr_getrates", "");
  main.Online.ScriptLibraryRatesExecute();
  EXPECT_TRUE(host.rateWindows.empty());
  // With a reply for script 11 in place, the window opens with one rate.
  Reply("scr_getrates-11", Result(Row("<key_cl_name>Анна</key_cl_name><rate>5</rate><notes>Да</notes>")));
  main.Online.ScriptLibraryRatesExecute();
  ASSERT_EQ(host.rateWindows.size(), 1u);
  EXPECT_EQ(host.rateWindows[0], (std::vector<TScriptRate>{{"Анна", "5", "", "", "", "Да"}}));

  std::filesystem::remove(site.File("service/scr_getrates-11.xml"));
  std::filesystem::remove(site.File("service/scr_getrates.xml"));
  // With both reply files removed the request gets 404: an error, and still only one window.
  main.Online.ScriptLibraryRatesExecute();
  EXPECT_EQ(host.Errors(), std::vector<std::string>{"Ошибка просмотра оценок online-сценария!\r\rHTTP/1.1 404 Not Found"});
  EXPECT_EQ(host.rateWindows.size(), 1u);
}

}  // namespace
}  // namespace kavrin
