// The systems tab's commands against the local stand-in of the maker's systems service.
#include <sys/stat.h>

#include "app/appidentity.h"
#include "core/fileio.h"
#include "core/format.h"
#include "online_fixture.h"
#include "stakes/systemplay.h"

namespace kavrin {
namespace {

using test::Result;
using test::Row;

// Builds one catalog row in the service's XML. The block size goes into <olap> and the combination
// count into <csize>. The title is the Base64 of a text made from the id, and the author is made
// from the id too, so each row's text differs by id. The owner text goes into <cl_mail> and the
// creation stamp into <created>.
std::string SystemRow(int id, int nums, int block, int combinations, const std::string& owner,
                      const std::string& created = "2024-01-31 22:30:00") {
  return Row(Format("<id>%d</id><nums>%d</nums><olap>%d</olap><csize>%d</csize><title>%s</title>"
                    "<descr></descr><author>Автор %d</author><cl_mail>%s</cl_mail><created>%s</created>",
                    {id, nums, block, combinations, Base64Encode(Format("Система %d", {id})), id, owner, created}));
}

// Wraps a combination text in the shape of a sys_getdata reply: one row whose <clist> holds the
// text Base64-encoded as given. Tests can therefore pick LF or CRLF line ends; the first test
// shows LF input stored as CRLF lines on disk.
std::string CombsReply(const std::string& text) { return Result(Row("<clist>" + Base64Encode(text) + "</clist>")); }

// Adds helpers that find downloaded system files under the data folder and list the catalog rows
// the application shows.
class SystemsCommands : public test::OnlineTest {
 protected:
  std::string Folder() const { return data.File(SystemsFolderName); }
  // The path the application uses for a system with this number count, block and id. Per the
  // replace question below, (12, 3, 42) names the file "5-12-3_0042.dat".
  std::string LocalFile(int nums, int block, int id) const { return Folder() + "/" + SystemFileName(nums, block, id); }
  // Ids are taken in the order of Rows(), so comparing against a vector checks both which rows
  // survived and their order.
  std::vector<int32_t> RowIds() const {
    std::vector<int32_t> ids;
    for (const TSystemRow& row : main.Systems.Rows()) ids.push_back(row.Info.Id);
    return ids;
  }
};

// Row 7's owner differs from the user's address only in letter case, yet it counts as Own, so the
// owner match ignores case. Row 42 has an older local copy, so it is Downloaded and its sixth cell
// reports a newer version.
TEST_F(SystemsCommands, RefreshListsTheCatalogKeepsTheSelectionAndMarksNewerVersions) {
  Reply("sys_getlist",
        Result(SystemRow(42, 12, 3, 2, "other@example.org") + SystemRow(7, 9, 0, 1, "IVAN@example.org")));
  Reply("sys_getdata-42", CombsReply("01 02 03 04 05\n01 02 03 04 06\n"));
  // An old version of system 42 is on the computer.
  std::filesystem::create_directories(Folder());
  // The local copy has combinations that differ from the served data, which is why it is not
  // counted as current.
  test::WriteBytes(LocalFile(12, 3, 42), "01 02 03 04 07\r\n08 09 10 11 12\r\n");

  // Refresh posts exactly once, as checked below, so marking row 42 as outdated needs no download
  // of its data.
  main.Systems.Refresh();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(RowIds(), (std::vector<int32_t>{42, 7}));
  EXPECT_TRUE(main.Systems.Rows()[0].Downloaded);
  EXPECT_EQ(SystemRowCells(main.Systems.Rows()[0])[6], "Доступна новая версия");
  EXPECT_FALSE(main.Systems.Rows()[1].Downloaded);
  EXPECT_EQ(SystemRowState(main.Systems.Rows()[1], main.Network.UserMail), TSystemRowState::Own);
  EXPECT_EQ(test::ReadBytes(LocalFile(12, 3, 42)), "01 02 03 04 07\r\n08 09 10 11 12\r\n")
      << "the local copy stays until the user downloads the new version";

  std::vector<standin::Request> posts = Posts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Target, "/scripts/sys_getlist.php");
  // The list request sends its own fields first and the identity fields after them. Fields are
  // compared in order, so reordering them fails the test.
  THttpForm list{{"comblen", "5"}, {"maxnums", "50"}};
  const THttpForm identity = IdentityFields();
  list.insert(list.end(), identity.begin(), identity.end());
  EXPECT_EQ(posts[0].Fields, list);
  // The first two identity fields are appid and appver, as IdentityFields builds them, and they
  // must match the application's own constants.
  EXPECT_EQ(identity[0].second, ApplicationId);
  EXPECT_EQ(identity[1].second, ApplicationVersion());

  // The user's download replaces the copy, keeping the old one beside it.
  main.Systems.Selection = {0};
  // A download posts only sys_id. The served LF text is written with CRLF line ends, and the
  // previous file is kept as .bak.
  main.Systems.DownloadExecute();
  EXPECT_EQ(Posts().back().Fields, (THttpForm{{"sys_id", "42"}}));
  EXPECT_EQ(test::ReadBytes(LocalFile(12, 3, 42)), "01 02 03 04 05\r\n01 02 03 04 06\r\n");
  EXPECT_EQ(test::ReadBytes(LocalFile(12, 3, 42) + ".bak"), "01 02 03 04 07\r\n08 09 10 11 12\r\n");
  EXPECT_EQ(SystemRowCells(main.Systems.Rows()[0])[6], "Загружена");

  // The same catalog again: the copy is current, and system 7 stays selected where it went.
  Reply("sys_getlist", Result(SystemRow(3, 6, 0, 1, "") + SystemRow(7, 9, 0, 1, "IVAN@example.org") +
                              SystemRow(42, 12, 3, 2, "other@example.org")));
  // System 7 sits at index 1 in both the old and the new list. The selection stays on index 1 and
  // so still points at system 7.
  main.Systems.Selection = {1};
  main.Systems.Refresh();
  // Three posts in all: two list requests and one download. The second refresh fetches no data,
  // even though row 42 is now current.
  EXPECT_EQ(Posts().size(), 3u);
  EXPECT_EQ(SystemRowCells(main.Systems.Rows()[2])[6], "Загружена");
  EXPECT_EQ(main.Systems.Selection, std::vector<int>{1});
  // A finished refresh leaves no operation status text and no busy state.
  EXPECT_EQ(main.StatusText(PanelOperation), "");
  EXPECT_FALSE(main.Busy());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SystemsCommands, NoCatalogShowsThePlaceholderAndBadRowsAreLeftOutWithOneWarning) {
  // A reply without a <result> element counts as no catalog. It shows no message, only a single
  // placeholder row, and Delete is disabled for it.
  Reply("sys_getlist", "<html>maintenance</html>");
  main.Systems.Refresh();
  EXPECT_TRUE(host.messages.empty());
  ASSERT_EQ(main.Systems.Rows().size(), 1u);
  EXPECT_EQ(SystemRowCells(main.Systems.Rows()[0])[0], "Список систем не доступен!");
  EXPECT_FALSE(main.Systems.DelUpdate());

  // Five rows. Row 43's nums of 60 is above 6..50, the second 42 repeats an id, and 44's owner
  // holds control characters. These three rows are dropped and reported together in one warning,
  // with row numbers counted from 1. Rows 42 and 45 are kept.
  Reply("sys_getlist", Result(SystemRow(42, 12, 3, 2, "") + SystemRow(43, 60, 0, 1, "") + SystemRow(42, 9, 0, 1, "") +
                              SystemRow(44, 6, 0, 1,
                                        "a\x1b]0;owned\x07"
                                        "b") +
                              SystemRow(45, 6, 0, 1, "")));
  main.Systems.Refresh();
  EXPECT_EQ(RowIds(), (std::vector<int32_t>{42, 45}));
  EXPECT_EQ(host.messages, (std::vector<test::Message>{{"warning",
                                                        "Строки ответа сервера с некорректными данными пропущены (3):\r"
                                                        "строка 2 (id 43): поле <nums> вне допустимых пределов 6..50\r"
                                                        "строка 3 (id 42): повторяет id предыдущей строки\r"
                                                        "строка 4 (id 44): поле <cl_mail> содержит управляющие символы",
                                                        "Внимание!"}}));

  host.messages.clear();
  // The second <row> is never closed. The error names row 2, and the row parsed before it is still
  // listed.
  Reply("sys_getlist", "<result>" + SystemRow(42, 12, 3, 2, "") + "<row><id>43</id></result>");
  main.Systems.Refresh();
  EXPECT_EQ(RowIds(), std::vector<int32_t>{42});
  EXPECT_EQ(host.Errors(), std::vector<std::string>{"Ошибка загрузки списка систем!\r\rОтвет сервера оборван: "
                                                    "строка 2 без закрывающего тега </row>!"});

  std::filesystem::remove(site.File("service/sys_getlist.xml"));
  main.Systems.Refresh();
  EXPECT_EQ(host.Errors().back(), "Ошибка загрузки списка систем!\r\rHTTP/1.1 404 Not Found");
  EXPECT_TRUE(main.Systems.Rows().empty());
}

TEST_F(SystemsCommands, ADownloadThatIsNoSystemReplacesNothing) {
  Reply("sys_getlist", Result(SystemRow(42, 12, 3, 2, "") + SystemRow(43, 12, 0, 1, "")));
  std::filesystem::create_directories(Folder());
  test::WriteBytes(LocalFile(12, 3, 42), "01 02 03 04 05\r\n01 02 03 04 06\r\n");
  main.Systems.Refresh();
  // Three bad bodies: a position of 99 outside 1..12; bytes led by NULs, so the length of 10 is
  // given explicitly; and a combination that repeats a number. Each one must leave the existing
  // file untouched and create no .bak, so the data is checked before the old copy is moved aside.
  const std::string garbage[] = {"01 02 03 04 05\r\n01 02 03 04 99", std::string("\0\0\0\0\r\n\x1b[2J", 10),
                                 "01 01 02 03 04\r\n01 02 03 04 05"};
  for (const std::string& combs : garbage) {
    Reply("sys_getdata-42", CombsReply(combs));
    main.Systems.Selection = {0};
    main.Systems.DownloadExecute();
    EXPECT_EQ(test::ReadBytes(LocalFile(12, 3, 42)), "01 02 03 04 05\r\n01 02 03 04 06\r\n");
    EXPECT_FALSE(FileExists(LocalFile(12, 3, 42) + ".bak"));
  }
  // Each attempt gives one error. The first names the line of the system and the allowed range.
  EXPECT_EQ(host.Errors().size(), 3u);
  EXPECT_EQ(host.Errors()[0], "Ошибка загрузки системы #42!\r\rСтрока 2 системы: позиция вне диапазона от 1 до 12!");

  // Another system for 12 numbers that is no system leaves the first one in place.
  Reply("sys_getdata-43", CombsReply("01 02 03 04 13"));
  // System 43 also uses 12 numbers, but its 13 is out of range. Its failed download neither writes
  // its file nor disturbs 42, which stays downloaded.
  main.Systems.Selection = {1};
  main.Systems.DownloadExecute();
  EXPECT_TRUE(FileExists(LocalFile(12, 3, 42)));
  EXPECT_FALSE(FileExists(LocalFile(12, 0, 43)));
  EXPECT_TRUE(main.Systems.Rows()[0].Downloaded);
}

TEST_F(SystemsCommands, DownloadingKeepsOneSystemPerNumberCount) {
  Reply("sys_getlist", Result(SystemRow(42, 12, 3, 2, "") + SystemRow(43, 12, 0, 1, "") + SystemRow(7, 9, 0, 1, "") +
                              SystemRow(8, 10, 0, 3, "")));
  Reply("sys_getdata-42", CombsReply("01 02 03 04 05\r\n01 02 03 04 06"));
  Reply("sys_getdata-43", CombsReply("01 02 03 04 12"));
  Reply("sys_getdata-7", CombsReply("01 02 03 04 09"));
  Reply("sys_getdata-8", CombsReply("01 02 03 04 10"));
  main.Systems.Refresh();
  main.Systems.Selection = {0};
  main.Systems.DownloadExecute();
  EXPECT_TRUE(main.Systems.Rows()[0].Downloaded);
  EXPECT_TRUE(FileExists(LocalFile(12, 3, 42)));
  // A successful download does not clear the selection.
  EXPECT_EQ(main.Systems.Selection, std::vector<int>{0}) << "the first selected row stays selected";

  // Another system for 12 numbers replaces the first only when the user agrees (No is the
  // default): answered No, nothing is fetched and nothing changes.
  main.Systems.Selection = {1};
  main.Systems.DownloadExecute();
  ASSERT_FALSE(host.messages.empty());
  // The question names the current file and the backup path that would hold it.
  EXPECT_EQ(host.messages.back(),
            (test::Message{"question",
                           "Для 12 чисел уже загружена система \"5-12-3_0042.dat\". Заменить её системой \"Система "
                           "43\"? Прежняя система сохранится в файле \"" +
                               LocalFile(12, 3, 42) + ".bak\".",
                           "Подтверждение"}));
  EXPECT_TRUE(FileExists(LocalFile(12, 3, 42)));
  EXPECT_FALSE(FileExists(LocalFile(12, 0, 43)));
  EXPECT_TRUE(main.Systems.Rows()[0].Downloaded);

  // One Yes answer serves the whole selection. Only row 43 conflicts, over 12 numbers; rows 7 and
  // 8 have no file yet. Row 8 announces 3 combinations but delivers 1, so it fails with a count
  // mismatch.
  host.answers = {true};
  main.Systems.Selection = {1, 3, 2};
  main.Systems.DownloadExecute();
  EXPECT_FALSE(main.Systems.Rows()[0].Downloaded);
  // Replacing 42 removes it under its own name and clears its Downloaded mark. One file per number
  // count remains, as FindSystemFile confirms below.
  EXPECT_FALSE(FileExists(LocalFile(12, 3, 42)));
  EXPECT_TRUE(main.Systems.Rows()[1].Downloaded);
  EXPECT_TRUE(main.Systems.Rows()[2].Downloaded);
  EXPECT_FALSE(main.Systems.Rows()[3].Downloaded);
  EXPECT_FALSE(FileExists(LocalFile(10, 0, 8)));
  EXPECT_EQ(host.Errors(), std::vector<std::string>{"Ошибка загрузки системы #8!\r\rКоличество скачанных комбинаций "
                                                    "( 1 ) отличается от ожидаемого значения ( 3 )"});
  // Row 1, the first selected, stays selected along with row 3, which failed. Row 2 succeeded and
  // is dropped.
  EXPECT_EQ(main.Systems.Selection, (std::vector<int>{1, 3})) << "a failed row stays selected, others are deselected";
  EXPECT_EQ(FindSystemFile(Folder(), 12), LocalFile(12, 0, 43));
  EXPECT_TRUE(std::find(host.statusLog.begin(), host.statusLog.end(), "6:Загрузка \"Система 43\"...") !=
              host.statusLog.end());
}

// NumsText is left empty, so the number count comes from the combinations. In the add test, two
// lines over 1..6 give 6, while one line over 1..5 is refused. The quoted description checks
// escaping in the post.
TSystemDialogFields Typed(const std::string& title, const std::string& combs) {
  TSystemDialogFields f;
  f.Title = title;
  f.Author = "Иван И.";
  f.Description = "Моя \"лучшая\" система";
  f.Url = "http://example.org/s";
  f.BlockText = "0";
  f.CombsText = combs;
  return f;
}

TEST_F(SystemsCommands, AddPublishesTheUsersSystemAndSelectsIt) {
  // An empty reply gives the placeholder row, and the added row takes its place.
  Reply("sys_getlist", "");
  main.Systems.Refresh();
  // The reply has two rows, -1 and 99. The new row ends up with id 99.
  Reply("sys_putdata", Result(Row("<id_systems>-1</id_systems>") + Row("<id_systems>99</id_systems>")));
  // The first input fails validation inside EditSystem and shows its error. The same dialog call
  // then takes the second input, so only one prefill is recorded.
  host.systemInputs = {Typed("Пять", "1 2 3 4 5"), Typed("Шесть", "1 2 3 4 5\r\n2 3 4 5 6")};

  main.Systems.AddExecute();
  ASSERT_EQ(host.systemPrefills.size(), 1u);
  EXPECT_TRUE(host.systemPrefills[0].second);
  // The dialog's author is prefilled from the stored user name.
  EXPECT_EQ(host.systemPrefills[0].first.Author, "Иван");
  EXPECT_EQ(host.Errors(), std::vector<std::string>{"Указано недопустмое количество используемых чисел!"});
  EXPECT_EQ(RowIds(), std::vector<int32_t>{99}) << "the placeholder gives way to the new row";
  EXPECT_EQ(main.Systems.Selection, std::vector<int>{0});
  const TSystemInfo& added = main.Systems.Rows()[0].Info;
  EXPECT_EQ(added.Title, "Шесть");
  EXPECT_EQ(added.Owner, "ivan@example.org");
  EXPECT_EQ(added.Nums, 6);
  EXPECT_EQ(added.Combinations, 2);
  EXPECT_TRUE(main.Systems.DelUpdate());

  const standin::Request put = Posts().back();
  EXPECT_EQ(put.Target, "/scripts/sys_putdata.php");
  // A new system is posted with del_mode 0 and sys_id 0. Quotes in the description are
  // backslash-escaped. Before Base64 encoding, clist holds zero-padded combinations joined by a
  // literal backslash-r-backslash-n.
  THttpForm expected{{"del_mode", "0"},
                     {"sys_id", "0"},
                     {"nums", "6"},
                     {"clen", "5"},
                     {"olap", "0"},
                     {"title", "Шесть"},
                     {"descr", "Моя \\\"лучшая\\\" система"},
                     {"csize", "2"},
                     {"clist", Base64Encode("01 02 03 04 05\\r\\n02 03 04 05 06")},
                     {"url", "http://example.org/s"}};
  // cl_name carries the author typed in the dialog, not the stored user name.
  const THttpForm identity = IdentityFields("Иван И.");
  expected.insert(expected.end(), identity.begin(), identity.end());
  EXPECT_EQ(put.Fields, expected);
  // The save message is the second-to-last status entry, so one more entry follows it.
  EXPECT_EQ(host.statusLog.end()[-2], "6:Сохранение \"Шесть\"...");
}

TEST_F(SystemsCommands, AFirstPublicationAsksForTheAddressStoresItAndGoesOn) {
  main.Network.UserMail = "";
  main.Network.UserName = "Иван И.";
  host.messages.clear();
  // No identity input is scripted, so the identity question counts as cancelled.
  main.Systems.AddExecute();
  ASSERT_EQ(host.identityPrefills.size(), 1u);
  EXPECT_EQ(host.identityPrefills[0].Name, "Иван И.");
  EXPECT_TRUE(host.messages.empty()) << "a cancelled question is no error";
  EXPECT_TRUE(host.systemPrefills.empty()) << "no system dialog without an owner";

  // A malformed address is refused with an error quoting it, and the system dialog is not opened.
  host.identityInputs = {{"Иван", "ivan@"}};
  main.Systems.AddExecute();
  ASSERT_EQ(host.Errors().size(), 1u);
  EXPECT_NE(host.Errors()[0].find("\"ivan@\" указан неверно"), std::string::npos) << host.Errors()[0];
  EXPECT_TRUE(host.systemPrefills.empty());

  // Surrounding spaces are trimmed from both the name and the address. Both are stored in memory
  // and in the configuration file before the system dialog opens.
  host.identityInputs = {{" Пётр ", " petr@example.org "}};
  main.Systems.AddExecute();
  ASSERT_EQ(host.systemPrefills.size(), 1u) << "the publication goes on";
  EXPECT_EQ(host.systemPrefills[0].first.Author, "Пётр");
  EXPECT_EQ(main.Network.UserName, "Пётр");
  TNetworkConfig stored;
  LoadNetworkConfig(TIniFile(data.File(ConfigFileName)), stored);
  EXPECT_EQ(stored.UserMail, "petr@example.org");
  EXPECT_EQ(stored.UserName, "Пётр");

  main.Systems.AddExecute();
  // The fourth AddExecute adds no identity prefill, because the stored address is now accepted.
  EXPECT_EQ(host.identityPrefills.size(), 3u) << "asked once the address is kept";
}

TEST(UserIdentity, TheAddressMustLookLikeOne) {
  struct Case {
    const char* mail;
    bool accepted;
  } cases[] = {{"a@b.ru", true},
               {"ivan.petrov+lot@mail.example.org", true},
               {"", false},
               {"ivan", false},
               {"@mail.ru", false},
               {"ivan@mail", false},
               {"ivan@@mail.ru", false},
               {"iv an@mail.ru", false},
               {"ivan@.ru", false},
               {"ivan@mail.", false},
               {"ivan@mail..ru", false},
               {"a@b.ru\nx", false}};
  // Each address is checked with an empty name; since the valid cases pass, an empty name is
  // allowed. Every refusal points at the Mail field.
  for (const Case& c : cases) {
    TUserIdentity identity{"", c.mail};
    const auto problem = CheckUserIdentity(identity);
    EXPECT_EQ(!problem, c.accepted) << c.mail;
    if (problem) {
      EXPECT_EQ(problem->Field, TUserIdentityField::Mail);
    }
  }
  // 101 ASCII letters are refused as a name. 100 Cyrillic letters take 200 bytes in UTF-8 and
  // still pass.
  TUserIdentity longName{std::string(101, 'x'), "a@b.ru"};
  ASSERT_TRUE(CheckUserIdentity(longName));
  EXPECT_EQ(CheckUserIdentity(longName)->Field, TUserIdentityField::Name);
  std::string hundredLetters;
  for (int i = 0; i < 100; ++i) hundredLetters += "я";
  TUserIdentity cyrillic{hundredLetters, "a@b.ru"};
  EXPECT_FALSE(CheckUserIdentity(cyrillic)) << "a limit of letters, not bytes";
  TUserIdentity emoji{"Иван 😀", "a@b.ru"};
  ASSERT_TRUE(CheckUserIdentity(emoji)) << "the configuration file could not hold it";
  EXPECT_EQ(CheckUserIdentity(emoji)->Field, TUserIdentityField::Name);
}

TEST_F(SystemsCommands, PropertiesAreReadOnlyForOthersAndEditableForOwnSystems) {
  Reply("sys_getlist",
        Result(SystemRow(42, 12, 3, 1, "other@example.org") + SystemRow(7, 9, 0, 1, "ivan@example.org")));
  Reply("sys_getdata-42", CombsReply("01 02 03 04 05"));
  Reply("sys_getdata-7", CombsReply("01 02 03 04 09"));
  Reply("sys_putdata", Result(Row("<id_systems>7</id_systems>")));
  main.Systems.Refresh();
  main.Systems.Selection = {0};
  // For another owner's system, Properties downloads its data and opens the dialog read-only, with
  // the combinations and the number count filled in.
  main.Systems.PropExecute();
  ASSERT_EQ(host.systemPrefills.size(), 1u);
  EXPECT_FALSE(host.systemPrefills[0].second);
  EXPECT_EQ(host.systemPrefills[0].first.CombsText, "01 02 03 04 05");
  EXPECT_EQ(host.systemPrefills[0].first.NumsText, "12");
  EXPECT_EQ(PostTargets().back(), "/scripts/sys_getdata.php");

  main.Systems.Selection = {1};
  // Editing an own system posts sys_id 7 as the second field and updates the row in place, keeping
  // its id.
  host.systemInputs = {Typed("Новое имя", "1 2 3 4 9")};
  main.Systems.PropExecute();
  EXPECT_TRUE(host.systemPrefills[1].second);
  EXPECT_EQ(main.Systems.Rows()[1].Info.Title, "Новое имя");
  EXPECT_EQ(main.Systems.Rows()[1].Info.Id, 7);
  EXPECT_EQ(Posts().back().Fields[1], (std::pair<std::string, std::string>{"sys_id", "7"}));
  EXPECT_TRUE(host.messages.empty());

  // A refused change leaves the row as it was.
  Reply("sys_putdata", Result(Row("<error>занято</error>")));
  // A reply with an <error> element shows the server's text and leaves the row's title unchanged.
  host.systemInputs = {Typed("Третье", "1 2 3 4 9")};
  main.Systems.PropExecute();
  EXPECT_EQ(main.Systems.Rows()[1].Info.Title, "Новое имя");
  EXPECT_EQ(host.Errors(), std::vector<std::string>{"Ошибка сохранения системы #7!\r\rСервер отклонил запрос: занято"});
}

TEST_F(SystemsCommands, DeletingAsksAndTakesOnlyOwnSystems) {
  Reply("sys_getlist",
        Result(SystemRow(42, 12, 3, 1, "other@example.org") + SystemRow(7, 9, 0, 1, "ivan@example.org")));
  Reply("sys_getdata-7", CombsReply("01 02 03 04 09"));
  main.Systems.Refresh();
  main.Systems.Selection = {1};
  // System 7 is downloaded first, so the test can check that deleting it also removes the local
  // file.
  main.Systems.DownloadExecute();
  ASSERT_TRUE(FileExists(LocalFile(9, 0, 7)));

  main.Systems.Selection = {0};
  EXPECT_FALSE(main.Systems.DelUpdate());
  // Delete is disabled for another owner's system, yet calling DelExecute still reports an error
  // and posts nothing.
  main.Systems.DelExecute();
  EXPECT_EQ(host.Errors(), std::vector<std::string>{"Вы можете удалять только свои системы!"});

  main.Systems.Selection = {1};
  EXPECT_TRUE(main.Systems.DelUpdate());
  host.answers = {false};
  main.Systems.DelExecute();
  EXPECT_EQ(host.messages.back(),
            (test::Message{"question", "Вы действительно хотите удалить систему \"Система 7\"?", "Подтверждение"}));
  EXPECT_EQ(PostTargets().back(), "/scripts/sys_getdata.php") << "No sends nothing";

  // A reply of -1 leaves the row in place and adds no error; the error count at the end stays 1.
  Reply("sys_putdata", Result(Row("<id_systems>-1</id_systems>")));
  host.answers = {true};
  main.Systems.DelExecute();
  EXPECT_EQ(RowIds(), (std::vector<int32_t>{42, 7})) << "the service did not delete it";

  // A reply of 0 removes the row and the local file. The post carries del_mode 1, sys_id 7 and an
  // empty clist at index 8.
  Reply("sys_putdata", Result(Row("<id_systems>0</id_systems>")));
  host.answers = {true};
  main.Systems.DelExecute();
  EXPECT_EQ(RowIds(), std::vector<int32_t>{42});
  EXPECT_FALSE(FileExists(LocalFile(9, 0, 7)));
  const standin::Request put = Posts().back();
  EXPECT_EQ(put.Fields[0], (std::pair<std::string, std::string>{"del_mode", "1"}));
  EXPECT_EQ(put.Fields[1], (std::pair<std::string, std::string>{"sys_id", "7"}));
  EXPECT_EQ(put.Fields[8], (std::pair<std::string, std::string>{"clist", ""}));
  EXPECT_EQ(host.Errors().size(), 1u);
}

TEST_F(SystemsCommands, TheSwitchShowsAndHidesTheTabAndStoresIt) {
  Reply("sys_getlist", Result(SystemRow(42, 12, 3, 1, "")));
  // The tab starts enabled, so the first call turns it off. That call empties the list without
  // posting, and Refresh becomes unavailable.
  main.Systems.OnExecute();
  EXPECT_FALSE(main.Systems.OnChecked());
  EXPECT_FALSE(main.Systems.RefreshUpdate());
  EXPECT_TRUE(main.Systems.Rows().empty());
  EXPECT_TRUE(Posts().empty());
  // Turning the tab back on refreshes the catalog at once and stores the switch as SystemsEnabled
  // in the view settings file.
  main.Systems.OnExecute();
  EXPECT_TRUE(main.Systems.OnChecked());
  EXPECT_EQ(RowIds(), std::vector<int32_t>{42});
  TIniFile view(data.File(ViewSettingsFileName));
  EXPECT_TRUE(view.ValueExists(MainWindowSection, "SystemsEnabled"));
  EXPECT_TRUE(view.ReadBool(MainWindowSection, "SystemsEnabled", false));
}

}  // namespace
}  // namespace kavrin
