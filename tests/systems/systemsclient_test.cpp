// The systems service's requests field by field and the reading of its replies.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "systems/systemsclient.h"
#include "timezone_guard.h"

namespace kavrin {
namespace {

// The identity is shared by the request tests. Its lcid of 1049 appears as "1049" in each form.
const TServiceIdentity Identity{"{APP}", "0.1.0.7", "0A1B2C3D", "Иван", "ivan@example.org", 1049};

// "Лидер" and "Описание" in base64 of UTF-8, written out by hand.
constexpr char TitleBase64[] = "0JvQuNC00LXRgA==";
constexpr char DescrBase64[] = "0J7Qv9C40YHQsNC90LjQtQ==";

TEST(SystemsRequest, ListAsksForFiveOfFiftyWithTheUsersIdentity) {
  // The list request puts fixed comblen and maxnums fields before the identity fields. Unlike the
  // put form, its name and mail come from the identity itself.
  EXPECT_EQ(SystemsListForm(Identity), (THttpForm{{"comblen", "5"},
                                                  {"maxnums", "50"},
                                                  {"appid", "{APP}"},
                                                  {"appver", "0.1.0.7"},
                                                  {"hwdid", "0A1B2C3D"},
                                                  {"cl_name", "Иван"},
                                                  {"cl_mail", "ivan@example.org"},
                                                  {"cl_lcid", "1049"}}));
  // A request for the combinations sends only the system's id.
  EXPECT_EQ(SystemCombsForm(42), (THttpForm{{"sys_id", "42"}}));
}

TEST(SystemsRequest, PutSendsTheSystemWithEscapedTextsAndTheEscapedListInBase64) {
  TSystemData data;
  data.Info.Id = 0;
  data.Info.Nums = 12;
  data.Info.Block = 3;
  data.Info.Combinations = 2;
  data.Info.Title = "Сист\"ема\r\n2";
  data.Info.Description = "что?";
  data.Info.Author = "Пётр";
  data.Info.Owner = "petr@example.org";
  data.Info.Url = "http://example.org/a?b=1";
  data.Combs = "01 02 03 04 05\r\n06 07 08 09 10";
  const THttpForm put = SystemPutForm(data, false, Identity);
  // Fields keep this order. Block is sent as olap, Combinations as csize, and clen is fixed at 5.
  // The title and description are escaped, while the url is sent as is. The name and mail are the
  // system's Author and Owner, not the identity's.
  EXPECT_EQ(put, (THttpForm{{"del_mode", "0"},
                            {"sys_id", "0"},
                            {"nums", "12"},
                            {"clen", "5"},
                            {"olap", "3"},
                            {"title", "Сист\\\"ема\\r\\n2"},
                            {"descr", "что\\?"},
                            {"csize", "2"},
                            {"clist", Base64Encode("01 02 03 04 05\\r\\n06 07 08 09 10")},
                            {"url", "http://example.org/a?b=1"},
                            {"appid", "{APP}"},
                            {"appver", "0.1.0.7"},
                            {"hwdid", "0A1B2C3D"},
                            {"cl_name", "Пётр"},
                            {"cl_mail", "petr@example.org"},
                            {"cl_lcid", "1049"}}));
  // Index 8 is clist. It holds base64 of the escaped list, so the CRLF inside it travels as the
  // four characters \r\n.
  EXPECT_EQ(Base64Decode(put[8].second), "01 02 03 04 05\\r\\n06 07 08 09 10");

  data.Info.Id = 42;
  // In a deletion, del_mode is 1, sys_id carries the id, and the list is left empty.
  const THttpForm deletion = SystemPutForm(data, true, Identity);
  EXPECT_EQ(deletion[0], (std::pair<std::string, std::string>{"del_mode", "1"}));
  EXPECT_EQ(deletion[1].second, "42");
  EXPECT_EQ(deletion[8], (std::pair<std::string, std::string>{"clist", ""}));
}

std::string Row(const std::string& inner) { return "<row>" + inner + "</row>"; }
std::string Result(const std::string& rows) { return "<result>" + rows + "</result>"; }

// A complete valid row: base64 title and description, plain author, mail and url, a creation time,
// and an empty last download.
const std::string FullRow = Row(std::string("<id>42</id><nums>12</nums><olap>3</olap><csize>30</csize><title>") +
                                TitleBase64 + "</title><descr>" + DescrBase64 +
                                "</descr><author>Пётр</author><cl_mail>Petr@Example.org</cl_mail>"
                                "<url>http://example.org/s</url><created>2024-01-31 22:30:00</created>"
                                "<downloads>17</downloads><last_download></last_download>");

TEST(SystemsReply, ACatalogRowIsDecodedTagByTag) {
  // UTC keeps the creation text unchanged on its way to local time and back.
  test::TimeZoneGuard zone("UTC");
  std::vector<TSystemInfo> rows;
  TSkippedRows skipped;
  EXPECT_TRUE(ReadSystemsList("<result>" + FullRow + "</result>",
                              [&](const TSystemInfo& info) { rows.push_back(info); }, skipped));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(skipped.empty());
  const TSystemInfo& s = rows[0];
  EXPECT_EQ(s.Id, 42);
  EXPECT_EQ(s.Nums, 12);
  EXPECT_EQ(s.Block, 3);
  EXPECT_EQ(s.Combinations, 30);
  EXPECT_EQ(s.Title, "Лидер");
  EXPECT_EQ(s.Description, "Описание");
  EXPECT_EQ(s.Author, "Пётр");
  // The owner's letter case is kept as sent.
  EXPECT_EQ(s.Owner, "Petr@Example.org");
  EXPECT_EQ(s.Url, "http://example.org/s");
  EXPECT_EQ(DateTimeToViewText(s.Created), "2024-01-31 22:30:00");
  EXPECT_EQ(s.Downloads, 17);
  // An empty last_download reads as 0.
  EXPECT_EQ(s.LastDownload, 0);
}

std::string SystemRow(const std::string& id, const std::string& nums, const std::string& olap, const std::string& csize,
                      const std::string& more = "") {
  return Row("<id>" + id + "</id><nums>" + nums + "</nums><olap>" + olap + "</olap><csize>" + csize + "</csize>" + more);
}

TEST(SystemsReply, BadCatalogRowsAreSkippedAndNamedWithTheirFault) {
  struct Case {
    std::string row;
    int32_t id;  // as the warning names it
    std::string reason;
  };
  // The reported id is 0 when the row's own id could not be read. csize's upper bound follows
  // nums: 6 numbers allow 6 combinations and 12 allow 792, which is C(nums, 5) in both cases.
  const Case cases[] = {
      {SystemRow("x", "12", "3", "30"), 0, "поле <id> не является целым числом"},
      {SystemRow("0", "12", "3", "30"), 0, "поле <id> вне допустимых пределов 1..2147483647"},
      {SystemRow("-5", "12", "3", "30"), 0, "поле <id> вне допустимых пределов 1..2147483647"},
      {SystemRow("2", "", "3", "30"), 2, "поле <nums> не является целым числом"},
      {SystemRow("3", "5", "3", "30"), 3, "поле <nums> вне допустимых пределов 6..50"},
      {SystemRow("4", "51", "3", "30"), 4, "поле <nums> вне допустимых пределов 6..50"},
      {SystemRow("5", "12", "5", "30"), 5, "поле <olap> вне допустимых пределов 0..4"},
      {SystemRow("6", "6", "0", "7"), 6, "поле <csize> вне допустимых пределов 1..6"},
      {SystemRow("7", "12", "3", "0"), 7, "поле <csize> вне допустимых пределов 1..792"},
      {SystemRow("8", "12", "3", "3O"), 8, "поле <csize> не является целым числом"},
      {SystemRow("9", "12", "3", "30", "<title>Zm9v"), 9, "поле <title> без закрывающего тега"},
      {SystemRow("10", "12", "3", "30", "<title>#$%</title>"), 10, "поле <title> не в кодировке base64"},
      {SystemRow("11", "12", "3", "30", "<title>" + Base64Encode("a\x1b[2Jb") + "</title>"), 11,
       "поле <title> содержит управляющие символы"},
      {SystemRow("12", "12", "3", "30", "<author>a\rb</author>"), 12, "поле <author> содержит управляющие символы"},
      {SystemRow("13", "12", "3", "30", "<cl_mail>" + std::string(4097, 'm') + "</cl_mail>"), 13,
       "поле <cl_mail> длиннее 4096 байт"},
      {SystemRow("14", "12", "3", "30", "<descr>" + Base64Encode(std::string(4097, 'd')) + "</descr>"), 14,
       "поле <descr> длиннее 4096 байт"},
      {SystemRow("15", "12", "3", "30", "<url>a\tb</url>"), 15, "поле <url> содержит управляющие символы"},
      {SystemRow("16", "12", "3", "30", "<created>2024-02-30 10:00:00</created>"), 16,
       "поле <created> не содержит корректных даты и времени"},
      {SystemRow("17", "12", "3", "30", "<downloads>-1</downloads>"), 17, "поле <downloads> вне допустимых пределов 0..2147483647"},
      {SystemRow("42", "12", "3", "30"), 42, "повторяет id предыдущей строки"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::vector<int32_t> handed;
    TSkippedRows skipped;
    // Each bad row sits between two valid ones, so a skip must not stop the list.
    EXPECT_TRUE(ReadSystemsList("<result>" + FullRow + c.row + SystemRow("99", "6", "0", "6") + "</result>",
                                [&](const TSystemInfo& info) { handed.push_back(info.Id); }, skipped));
    EXPECT_EQ(handed, (std::vector<int32_t>{42, 99})) << "the rows on both sides stay";
    // The entry records the row's position in the reply (2), its id and its reason.
    EXPECT_EQ(skipped, (TSkippedRows{{2, c.id, c.reason}}));
  }

  // A description may run over several lines, and a download count that is no number counts 0.
  std::vector<TSystemInfo> rows;
  TSkippedRows skipped;
  // A decoded description may hold CRLF, unlike the control characters refused in the title. A
  // download count that is no number reads as 0 and is not skipped.
  ReadSystemsList(Result(SystemRow("1", "6", "0", "1",
                                   "<descr>" + Base64Encode("a\r\nb") + "</descr><downloads>many</downloads>")),
                  [&](const TSystemInfo& info) { rows.push_back(info); }, skipped);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Description, "a\r\nb");
  EXPECT_EQ(rows[0].Downloads, 0);
  EXPECT_TRUE(skipped.empty());
}

TEST(SystemsReply, ARefusalOrABrokenReplyEndsTheListAfterTheRowsBefore) {
  struct Case {
    std::string rows;
    std::string error;
  };
  const Case cases[] = {
      {Row("<error>закрыто\x1b[2J</error><id>1</id>"), "Сервер отклонил запрос: закрыто [2J"},
      {Row("<error>" + std::string(300, 'z') + "</error>"), "Сервер отклонил запрос: " + std::string(200, 'z') + "..."},
      {"<row><id>1</id><nums>12</nums>" + std::string(100000, ' '),
       "Ответ сервера оборван: строка 2 без закрывающего тега </row>!"},
  };
  for (const Case& c : cases) {
    int handed = 0;
    TSkippedRows skipped;
    try {
      ReadSystemsList("<result>" + FullRow + c.rows + "</result>", [&](const TSystemInfo&) { ++handed; }, skipped);
      ADD_FAILURE() << "no error";
    } catch (const KavrinError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
    // FullRow was handed to the callback before each failure.
    EXPECT_EQ(handed, 1);
  }
  TSkippedRows skipped;
  // A reply with no <result> gives false rather than an error.
  EXPECT_FALSE(ReadSystemsList("<html>502 Bad Gateway</html>", [](const TSystemInfo&) {}, skipped));
}

TEST(SystemsReply, TheWarningNamesTheFirstSkippedRowsAndCountsTheRest) {
  TSkippedRows skipped;
  // Odd rows have id 0 and so are listed without an id. Even rows get 100 plus their number.
  for (int i = 1; i <= 12; ++i) skipped.push_back({i, i % 2 ? 0 : 100 + i, "причина"});
  const std::string warning = SkippedRowsWarning(skipped);
  // rfind with position 0 tests that the warning starts with this text: a header with the total,
  // then entries separated by CR.
  EXPECT_EQ(warning.rfind("Строки ответа сервера с некорректными данными пропущены (12):\rстрока 1: причина\r"
                          "строка 2 (id 102): причина\r",
                          0),
            0u)
      << warning;
  // Ten entries are named, and a closing part counts the other 2, so row 11 never appears.
  EXPECT_NE(warning.find("\rстрока 10 (id 110): причина\rи ещё 2"), std::string::npos) << warning;
  EXPECT_EQ(warning.find("строка 11"), std::string::npos);
}

TEST(SystemsReply, CombinationsComeFromTheFirstRowThatHasThem) {
  const std::string list = Base64Encode("01 02 03 04 05\r\n01 02 03 04 06\r\n");
  // Rows with an empty clist are passed over, the first non-empty list is decoded and returned,
  // and later lists are ignored.
  EXPECT_EQ(ReadSystemCombs("<result>" + Row("<clist></clist>") + Row("<clist>" + list + "</clist>") +
                            Row("<clist>" + Base64Encode("other") + "</clist>") + "</result>"),
            "01 02 03 04 05\r\n01 02 03 04 06\r\n");
  // If no row has a list, the result is an empty text.
  EXPECT_EQ(ReadSystemCombs("<result>" + Row("<clist></clist>") + "</result>"), "");
  EXPECT_THROW(ReadSystemCombs("<result>" + Row("<error>нет такой системы</error>") + "</result>"), KavrinError);
  // A refusal and a list that is not base64 both throw.
  EXPECT_THROW(ReadSystemCombs("<result>" + Row("<clist>#$%</clist>") + "</result>"), KavrinError);
}

TEST(SystemsReply, PutGivesTheFirstIdThatIsNotNegative) {
  // Rows with -1 or a non-integer id are passed over, and the first id of 0 or more is returned.
  // When there is no such id, including for an empty reply, the result is -1. A refusal throws.
  EXPECT_EQ(ReadSystemPutReply("<result>" + Row("<id_systems>-1</id_systems>") + Row("<id_systems>-1</id_systems>") +
                               "</result>"),
            -1);
  EXPECT_EQ(ReadSystemPutReply("<result>" + Row("<id_systems>abc</id_systems>") + Row("<id_systems>77</id_systems>") +
                               Row("<id_systems>78</id_systems>") + "</result>"),
            77);
  EXPECT_EQ(ReadSystemPutReply("<result>" + Row("<id_systems>0</id_systems>") + "</result>"), 0);
  EXPECT_EQ(ReadSystemPutReply(""), -1);
  EXPECT_THROW(ReadSystemPutReply("<result>" + Row("<error>not yours</error>") + "</result>"), KavrinError);
}

}  // namespace
}  // namespace kavrin
