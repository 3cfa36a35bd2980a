// kavrin-cli's systems and catalog commands against a local stand-in of the maker's services.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/appidentity.h"
#include "cli/cli_run.h"
#include "core/config.h"
#include "core/fileio.h"
#include "core/format.h"
#include "scenarios/scenariofile.h"
#include "standin/web_standin.h"
#include "systems/service.h"
#include "test_paths.h"

namespace kavrin {
namespace {

std::string Row(const std::string& inner) { return "<row>" + inner + "</row>"; }
std::string Result(const std::string& rows) { return "<result>" + rows + "</result>"; }

std::string SystemRow(int id, int nums, int combinations, const std::string& created = "2024-01-31 22:30:00") {
  return Row(Format("<id>%d</id><nums>%d</nums><olap>0</olap><csize>%d</csize><title>%s</title><author>Пётр</author>"
                    "<created>%s</created><downloads>3</downloads>",
                    {id, nums, combinations, Base64Encode(Format("Система %d", {id})), created}));
}

std::string ScriptRow(int id, const std::string& guid) {
  return Row(Format("<id>%d</id><key_cl_name>Анна</key_cl_name><app_name>App</app_name><app_ver>1.0</app_ver>"
                    "<app_guid>%s</app_guid><rating_avg>4.5</rating_avg><title>%s</title>",
                    {id, guid, Base64Encode(Format("Сценарий %d", {id}))}));
}

class CliOnline : public ::testing::Test {
 protected:
  CliOnline() {
    std::filesystem::create_directories(site.File("service"));
    test::WriteBytes(data.File(ConfigFileName), "[NETWORK]\r\nSystemsSite=" + server.Address() + "\r\nScriptsSite=" +
                                                    server.Address() + "\r\nUserMail=ivan@example.org\r\n");
  }
  void Reply(const std::string& name, const std::string& body) {
    test::WriteBytes(site.File("service/" + name + ".xml"), body);
  }
  test::CliRun Run(const std::vector<std::string>& args) { return test::RunCliIn(data, args); }
  std::string SystemFile(const std::string& name) const { return data.File("Systems/" + name); }

  test::TempDir data, site;
  standin::WebStandIn server{site.Path()};
};

TEST_F(CliOnline, SystemsAreListedDownloadedAndShownAsLocalFiles) {
  Reply("sys_getlist", Result(SystemRow(42, 6, 2) + SystemRow(43, 60, 1)));
  Reply("sys_getdata-42", Result(Row("<clist>" + Base64Encode("01 02 03 04 05\r\n02 03 04 05 06\r\n") + "</clist>")));

  const test::CliRun list = Run({"systems", "list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(
      list.out,
      "Название\tАвтор\tЧисла\tБлок\tКомбинаций\tДата создания\tСтатус\tЗагрузок\tПоследняя\tКомментарии\tСсылка\n"
      "Система 42\tПётр\t06\t0\t2\t" +
          DateTimeToViewText(ServiceTimeToLocal("2024-01-31 22:30:00")) + "\t\t3\t\t\t\n");
  EXPECT_EQ(list.err, "warning: Строки ответа сервера с некорректными данными пропущены (1): "
                      "строка 2 (id 43): поле <nums> вне допустимых пределов 6..50\n");

  const test::CliRun download = Run({"systems", "download", "42"});
  EXPECT_EQ(download.status, 0) << download.err;
  EXPECT_EQ(download.out, SystemFile("5-06-0_0042.dat") + "\n");
  EXPECT_EQ(test::ReadBytes(SystemFile("5-06-0_0042.dat")), "01 02 03 04 05\r\n02 03 04 05 06\r\n");

  const test::CliRun local = Run({"systems", "local"});
  EXPECT_EQ(local.status, 0);
  EXPECT_EQ(local.out, "Файл\tЧисла\tБлок\tКомбинаций\n5-06-0_0042.dat\t06\t0\t2\n");

  // A newer version is marked, not fetched; its download keeps the old file's copy.
  Reply("sys_getlist", Result(SystemRow(42, 6, 1, "2024-02-01 10:00:00")));
  EXPECT_NE(Run({"systems", "list"}).out.find("\tДоступна новая версия\t"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(SystemFile("5-06-0_0042.dat")), "01 02 03 04 05\r\n02 03 04 05 06\r\n");
  Reply("sys_getdata-42", Result(Row("<clist>" + Base64Encode("01 02 03 04 07\r\n") + "</clist>")));
  const test::CliRun garbage = Run({"systems", "download", "42"});
  EXPECT_EQ(garbage.status, 1);
  EXPECT_EQ(garbage.err, "error: Ошибка загрузки системы #42! Строка 1 системы: позиция вне диапазона от 1 до 6!\n");
  EXPECT_EQ(garbage.out, "");
  EXPECT_EQ(test::ReadBytes(SystemFile("5-06-0_0042.dat")), "01 02 03 04 05\r\n02 03 04 05 06\r\n");
  Reply("sys_getdata-42", Result(Row("<clist>" + Base64Encode("01 02 03 04 06\r\n") + "</clist>")));
  EXPECT_EQ(Run({"systems", "download", "42"}).status, 0);
  EXPECT_EQ(test::ReadBytes(SystemFile("5-06-0_0042.dat")), "01 02 03 04 06\r\n");
  EXPECT_EQ(test::ReadBytes(SystemFile("5-06-0_0042.dat.bak")), "01 02 03 04 05\r\n02 03 04 05 06\r\n");
  EXPECT_EQ(Run({"systems", "local"}).out, "Файл\tЧисла\tБлок\tКомбинаций\n5-06-0_0042.dat\t06\t0\t1\n");

  // Another system for the same N replaces the local one only with --yes; without, the command
  // names what it kept and fails.
  Reply("sys_getlist", Result(SystemRow(42, 6, 1, "2024-02-01 10:00:00") + SystemRow(44, 6, 1)));
  Reply("sys_getdata-44", Result(Row("<clist>" + Base64Encode("01 02 03 04 05\r\n") + "</clist>")));
  const test::CliRun keeps = Run({"systems", "download", "44"});
  EXPECT_EQ(keeps.status, 1);
  EXPECT_EQ(keeps.out, "");
  EXPECT_EQ(keeps.err, "error: kept " + SystemFile("5-06-0_0042.dat") + ": replacing it needs --yes\n");
  EXPECT_EQ(test::ReadBytes(SystemFile("5-06-0_0042.dat")), "01 02 03 04 06\r\n");
  EXPECT_FALSE(FileExists(SystemFile("5-06-0_0044.dat")));
  const test::CliRun replaces = Run({"--yes", "systems", "download", "44"});
  EXPECT_EQ(replaces.status, 0) << replaces.err;
  EXPECT_EQ(replaces.out, SystemFile("5-06-0_0044.dat") + "\n");
  EXPECT_FALSE(FileExists(SystemFile("5-06-0_0042.dat")));
  EXPECT_EQ(test::ReadBytes(SystemFile("5-06-0_0042.dat.bak")), "01 02 03 04 06\r\n");

  const test::CliRun missing = Run({"systems", "download", "7"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "error: Система #7 не найдена в каталоге систем!\n");
  EXPECT_EQ(Run({"systems", "download", "x"}).status, 2);
  EXPECT_EQ(Run({"systems", "local", "extra"}).status, 2);
}

TEST_F(CliOnline, ACatalogScenarioReplacesTheWorkingOneOnlyWhenTheUserAgrees) {
  Reply("scr_getlist", Result(ScriptRow(5, ApplicationId) + ScriptRow(6, "{other}")));
  Reply("scr_getdata-5",
        Result(Row("<script>" + Base64Encode("FULL:0#RAND| | | | | | | |из каталога\r\n") + "</script>")));
  const std::string working = data.File(ScriptWorkingFileName);

  const test::CliRun list = Run({"catalog", "list"});
  EXPECT_EQ(list.status, 0);
  const std::vector<std::string> lines = test::OutputLines(list.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Тип\tНазвание\tАвтор\tПрограмма\tВерсия\tЯзык\tСоздан\tРейтинг\tОценок\tВаша оценка\tЗагрузок\t"
                      "Последняя\tКомментарии");
  EXPECT_EQ(lines[1], "Общий\tСценарий 5\tАнна\tApp\t1.0\tRUS\t\t4.500\t0\t\t0\t\t");

  const test::CliRun first = Run({"catalog", "download", "5"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "FULL:0#RAND| | | | | | | |из каталога\n");
  EXPECT_FALSE(FileExists(working + ".bak")) << "an empty scenario has nothing to keep";

  SaveScenarioFile(working, {"EXCL:1#EXT| | | | | | | |мой"});
  const test::CliRun no = Run({"catalog", "download", "5"});
  EXPECT_EQ(no.status, 1);
  EXPECT_EQ(no.out, "");
  EXPECT_EQ(no.err, "error: kept " + working + ": replacing it needs --yes\n");
  EXPECT_EQ(ReadScenarioFile(working), TScenarioLines{"EXCL:1#EXT| | | | | | | |мой"});
  EXPECT_FALSE(FileExists(working + ".bak"));

  const test::CliRun yes = Run({"--yes", "catalog", "download", "5"});
  EXPECT_EQ(yes.status, 0);
  EXPECT_EQ(yes.out, "FULL:0#RAND| | | | | | | |из каталога\n");
  EXPECT_EQ(ReadScenarioFile(working + ".bak"), TScenarioLines{"EXCL:1#EXT| | | | | | | |мой"});

  const test::CliRun other = Run({"--yes", "catalog", "download", "6"});
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(other.err, "error: Сценарий #6 предназначен для другой программы!\n");
  EXPECT_EQ(Run({"catalog", "download", "9"}).err, "error: Сценарий #9 не найден в online-каталоге!\n");

  Reply("scr_getdata-5", Result(Row("<script>" + Base64Encode(std::string("FULL:0#EXT\r\n\0", 13)) + "</script>")));
  const test::CliRun hostile = Run({"--yes", "catalog", "download", "5"});
  EXPECT_EQ(hostile.status, 1);
  EXPECT_EQ(hostile.err, "error: Ошибка загрузки online-сценария! Текст сценария содержит управляющие символы!\n");
  EXPECT_EQ(ReadScenarioFile(working), TScenarioLines{"FULL:0#RAND| | | | | | | |из каталога"});
}

// The stand-in as a demonstration runs it, over its own folder: its catalog scenario is taken
// whole.
TEST(CliOnlineDemo, TheStandInCatalogWorksEndToEnd) {
  test::TempDir data;
  standin::WebStandIn server(KAVRIN_STANDIN_DEMO_DIR);
  test::WriteBytes(data.File(ConfigFileName), "[NETWORK]\r\nScriptsSite=" + server.Address() + "\r\n");
  const test::CliRun list = test::RunCliIn(data, {"catalog", "list"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(test::OutputLines(list.out).size(), 2u) << list.out;
  const test::CliRun download = test::RunCliIn(data, {"catalog", "download", "1"});
  EXPECT_EQ(download.status, 0) << download.err;
  EXPECT_EQ(download.out, "EXCL:1#RAND| | | | | | | |Демо\n");
}

}  // namespace
}  // namespace kavrin
