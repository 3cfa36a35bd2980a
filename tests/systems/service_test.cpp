// The conventions of the maker's service: escaping, base64, times and the reading of replies.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/format.h"
#include "systems/replycheck.h"
#include "systems/service.h"
#include "timezone_guard.h"

namespace kavrin {
namespace {

using test::TimeZoneGuard;

// Each case pairs raw text with its expected escaping: quotes, apostrophe, question mark and
// backslash get a leading backslash, CR and LF become \r and \n, bytes 0 to 6 become a backslash
// and their digit, and ESC becomes \e. Non-ASCII letters pass through, and empty input gives empty
// output.
TEST(ServiceText, EscapingGivesEachSpecialCharacterItsBackslashForm) {
  struct Case {
    std::string text, escaped;
  };
  const Case cases[] = {
      {"Система \"Лидер\"\r\nвторая", "Система \\\"Лидер\\\"\\r\\nвторая"},
      {std::string("\0\1\2\3\4\5\6", 7), "\\0\\1\\2\\3\\4\\5\\6"},
      {"\a\b\t\n\v\f\r\x1B", "\\a\\b\\t\\n\\v\\f\\r\\e"},
      {"it's? a\\b", "it\\'s\\? a\\\\b"},
      {"\x0E\x1F\x7F", "\x0E\x1F\x7F"},  // other control characters are copied
      {"", ""},
  };
  // The escaped form goes into the failure message because several inputs hold bytes that would
  // not print readably.
  for (const Case& c : cases) EXPECT_EQ(EscapeText(c.text), c.escaped) << c.escaped;
}

// The vectors leave one, two and zero bytes over a multiple of three, so padding must come out as
// "==", "=" and none. The last vector makes the encoder emit the '/' character.
TEST(ServiceText, Base64FollowsTheStandardAlphabetAndPadding) {
  const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xFF\xFE\x3F", "//4/"}};
  // Each pair is checked in both directions, so encoding and decoding must be exact inverses on
  // these inputs.
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes);
  }
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\n"), "foobar") << "line breaks inside are skipped";
  // Decoding throws on a character outside the alphabet, on a length that is not a multiple of
  // four, on data after padding, and on more than two padding characters.
  for (const char* bad : {"Zm9v!", "Zm9", "Zg=a", "Zg==="}) EXPECT_THROW(Base64Decode(bad), KavrinError) << bad;
}

// ServiceText turns UTF-8 from the service into the program's single-byte text. Characters that
// text can hold are kept, and each other character becomes one '?'.
TEST(ServiceText, Utf8TextsBecomeTheProgramsTextWithUnrepresentableCharactersReplaced) {
  EXPECT_EQ(ServiceText("Привет"), "Привет");
  EXPECT_EQ(ServiceText("a\xE2\x82\xAC"
                        "b"),
            "a\xE2\x82\xAC"
            "b")
      << "the euro sign is in Windows-1251";
  // The three-byte UTF-8 sequence gives a single '?', not one per byte, so replacement works per
  // character.
  EXPECT_EQ(ServiceText("\xE4\xB8\xAD"), "?");
  // Reading a tag through Base64Content decodes it and converts it as ServiceText does, so a UTF-8
  // text encoded here comes back unchanged.
  EXPECT_EQ(TReplyFields("<t>" + Base64Encode("Тест") + "</t>").Base64Content("t"), "Тест");
}

TEST(ServiceText, UtcTimesBecomeLocalTimes) {
  TimeZoneGuard zone("UTC-3");  // three hours east of UTC
  // With the zone three hours east, 22:30 on 31 January plus three hours gives 01:30 on 1
  // February, so the day and the month roll over.
  EXPECT_EQ(DateTimeToViewText(ServiceTimeToLocal("2024-01-31 22:30:00")), "2024-02-01 01:30:00");
  // Surrounding spaces are trimmed first. 21:00:05 on 31 December plus three hours gives 00:00:05,
  // so the year rolls over as well.
  EXPECT_EQ(DateTimeToViewText(ServiceTimeToLocal(" 2023-12-31 21:00:05 ")), "2024-01-01 00:00:05");
  // An empty time reads as 0, and 0 formats back as an empty text, so absent times stay empty in
  // views.
  EXPECT_EQ(ServiceTimeToLocal(""), 0);
  EXPECT_EQ(DateTimeToViewText(0), "");
  // Each input throws: an impossible calendar day, a date without its time, and a year that is not
  // digits.
  for (const char* bad : {"2024-02-30 10:00:00", "2024-01-31", "yyyy-01-31 22:30:00"})
    EXPECT_THROW(ServiceTimeToLocal(bad), KavrinError) << bad;

  // View text and Unix seconds must both round-trip to the same second.
  const TDateTime t = ViewTextToDateTime("2024-03-05 21:07:44");
  EXPECT_EQ(DateTimeToViewText(t), "2024-03-05 21:07:44");
  EXPECT_EQ(DateTimeToViewText(UnixToDateTime(DateTimeToUnix(t))), "2024-03-05 21:07:44");
}

// The text before <RESULT> is ignored, and tags match without regard to case, so <RESULT> is
// closed by </result> and <Title> by </TITLE>. Rows are handed to the callback in reply order.
TEST(ServiceReply, RowsAreCutInOrderAndValuesReadByTheirTags) {
  const std::string body = "junk <RESULT> <row><id> 7 </id><Title>\"quoted\"</TITLE></row>\r\n"
                           "<row><id>8</id><empty></empty></row></result>";
  std::vector<std::string> rows;
  EXPECT_TRUE(ForEachReplyRow(body, [&](const std::string& row) {
    rows.push_back(row);
    return true;
  }));
  ASSERT_EQ(rows.size(), 2u);
  // Values are trimmed, so " 7 " reads as 7, and the surrounding double quotes of "quoted" are
  // dropped.
  EXPECT_EQ(ReplyInteger(rows[0], "id"), 7);
  EXPECT_EQ(ReplyValue(rows[0], "title"), "quoted");
  // A missing tag and an empty tag both read as an empty text. ReplyIntegerOr turns that empty
  // text into its default, while ReplyInteger throws.
  EXPECT_EQ(ReplyValue(rows[0], "missing"), "");
  EXPECT_EQ(ReplyValue(rows[1], "empty"), "");
  EXPECT_EQ(ReplyIntegerOr(rows[1], "empty", -5), -5);
  EXPECT_THROW(ReplyInteger(rows[1], "empty"), KavrinError);
  // A missing tag gives an empty value, but an opening tag with no closing tag throws.
  EXPECT_THROW(ReplyValue("<id>7", "id"), KavrinError) << "an opening tag without its closing tag";

  int seen = 0;
  // ++seen < 1 is false on the first row, so the callback asks to stop right after it.
  ForEachReplyRow(body, [&](const std::string&) { return ++seen < 1; });
  EXPECT_EQ(seen, 1) << "the walk stops when asked to";
}

TEST(ServiceReply, AMissingOrEmptyResultIsNoResultAndABrokenRowFailsAfterTheRowsBefore) {
  // The callback always returns true because rows is at least 1 after the increment, so every row
  // is counted. The pair holds the walk's result and the number of rows.
  auto count = [](const std::string& body) {
    int rows = 0;
    const bool result = ForEachReplyRow(body, [&](const std::string&) { return ++rows > 0; });
    return std::make_pair(result, rows);
  };
  // A reply without <result> and an empty <result> both give false. Any content inside <result>,
  // even with no rows, gives true. An unclosed <result> throws instead.
  EXPECT_EQ(count("<html>Service unavailable</html>"), std::make_pair(false, 0));
  EXPECT_EQ(count("<result></result>"), std::make_pair(false, 0));
  EXPECT_EQ(count("<result>no rows</result>"), std::make_pair(true, 0));
  EXPECT_THROW(count("<result><row><id>1</id></row>"), KavrinError) << "a result without its closing tag";

  std::vector<std::string> handed;
  // The second row has no closing tag. The walk throws only after the complete first row has
  // reached the callback, so callers must cope with partial delivery.
  EXPECT_THROW(ForEachReplyRow("<result><row>1</row><row>2</result>",
                               [&](const std::string& row) {
                                 handed.push_back(row);
                                 return true;
                               }),
               KavrinError);
  EXPECT_EQ(handed, std::vector<std::string>{"1"});
}

TEST(ServiceReply, ALongReplyIsReadToItsBoundAndEndsWithItsOperation) {
  std::string rows;
  // Exactly ReplyRowsMax rows are accepted. The uppercase <ROW> added below still counts as a row
  // and goes over the bound.
  for (int i = 0; i < ReplyRowsMax; ++i) rows += "<row>x</row>";
  int seen = 0;
  auto count = [&](const std::string&) { return ++seen > 0; };
  EXPECT_TRUE(ForEachReplyRow("<result>" + rows + "</result>", count));
  EXPECT_EQ(seen, ReplyRowsMax);
  seen = 0;
  try {
    ForEachReplyRow("<result>" + rows + "<ROW>x</ROW></result>", count);
    ADD_FAILURE() << "a row past the bound was read";
  } catch (const KavrinError& e) {
    // The message carries the bound. seen stays at ReplyRowsMax, so the extra row is refused
    // before it reaches the callback.
    EXPECT_EQ(std::string(e.what()), Format("Ответ сервера содержит больше %d строк!", {ReplyRowsMax}));
  }
  EXPECT_EQ(seen, ReplyRowsMax);

  // The walk is stopped in two ways: a KeepGoing hook that always returns false, and a settings
  // object built with a deadline of 0. Either one makes the walk throw while it is still within
  // its first 256 rows, so the stop is checked during the walk, not only at its end.
  THttpSettings stopped;
  stopped.KeepGoing = [] { return false; };
  THttpSettings late = WithDeadline(THttpSettings{}, 0);
  for (const THttpSettings* until : {&stopped, &late}) {
    seen = 0;
    EXPECT_THROW(ForEachReplyRow("<result>" + rows + "</result>", count, until), KavrinError);
    EXPECT_LT(seen, 256) << "stopped within its first rows";
  }
}

TEST(ServiceReply, ANonEmptyErrorIsARefusal) {
  // An <error> tag that is absent or empty is no refusal.
  EXPECT_NO_THROW(CheckReplyRefusal("<id>1</id><error></error>"));
  EXPECT_NO_THROW(CheckReplyRefusal("<id>1</id>"));
  try {
    CheckReplyRefusal("<error>Access denied</error>");
    FAIL();
  } catch (const KavrinError& e) {
    // A refusal's message is a fixed prefix followed by the service's error text.
    EXPECT_STREQ(e.what(), "Сервер отклонил запрос: Access denied");
  }
}

TEST(ServiceRequest, IdentityFieldsFollowInTheirOrderWithTextsEscaped) {
  TServiceIdentity identity{"{APP}", "0.1.0.7", "0A1B2C3D", "Иван", "ivan@example.org", 1049};
  THttpForm form{{"first", "1"}};
  // The identity fields come after any fields already in the form, in the order appid, appver,
  // hwdid, name, mail, lcid. The name, mail and lcid come from the arguments, not from the
  // identity, and the name and mail are passed through EscapeText.
  AppendIdentityFields(form, identity, "O'Neil", "a\"b@example.org", 1033);
  EXPECT_EQ(form, (THttpForm{{"first", "1"},
                             {"appid", "{APP}"},
                             {"appver", "0.1.0.7"},
                             {"hwdid", "0A1B2C3D"},
                             {"cl_name", "O\\'Neil"},
                             {"cl_mail", "a\\\"b@example.org"},
                             {"cl_lcid", "1033"}}));
  TMakerService service{"http://127.0.0.1:1/", {}, identity};
  // Address joins the base and the path so that the base's trailing slash and the path's leading
  // slash become one slash.
  EXPECT_EQ(service.Address("/scripts/sys_getlist.php"), "http://127.0.0.1:1/scripts/sys_getlist.php");
}

}  // namespace
}  // namespace kavrin
