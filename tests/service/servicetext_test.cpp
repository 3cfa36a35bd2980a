// The texts the service reads from the forms and the bounds it holds them to.
#include "service/servicetext.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "systems/service.h"

namespace kavrin::service {
namespace {

TEST(ServiceText, UnescapingUndoesTheClientsEscaping) {
  std::string every;
  for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
  every += '\0';
  EXPECT_EQ(UnescapeText(EscapeText(every)), every);
  EXPECT_EQ(UnescapeText(EscapeText("Название \"7\"?\r\n'к'\\")), "Название \"7\"?\r\n'к'\\");
  for (const char* broken : {"abc\\", "a\\qb", "\\x41", "\\7"})
    EXPECT_THROW(UnescapeText(broken), KavrinError) << broken;
}

TEST(ServiceText, FieldsAreCheckedByTheirRules) {
  const TTextRule title{"title", 5, true};
  const TTextRule lines{"descr", 10, false, true};
  const TTextRule tagged{"cl_name", 10, false, false, true};
  EXPECT_EQ(CheckedText("  Ёлка ", title), "Ёлка");
  EXPECT_EQ(CheckedText("a\r\nb", lines), "a\r\nb");
  EXPECT_EQ(CheckedText("", lines), "");
  const struct {
    std::string text;
    TTextRule rule;
    std::string refusal;
  } refused[] = {
      {"", title, "поле title не заполнено"},
      {"Ёлочка", title, "поле title длиннее 5 символов"},
      {"a\r\nb", title, "поле title содержит управляющие символы"},
      {"a\tb", lines, "поле descr содержит управляющие символы"},
      {"a\x7F", lines, "поле descr содержит управляющие символы"},
      {"a\xC2\x85", lines, "поле descr содержит управляющие символы"},  // U+0085, a C1 control
      {"\xD0", lines, "поле descr не в кодировке UTF-8"},
      {"\xC0\xAF", lines, "поле descr не в кодировке UTF-8"},      // an overlong "/"
      {"\xED\xA0\x80", lines, "поле descr не в кодировке UTF-8"},  // a surrogate
      {"</row>", tagged, "поле cl_name содержит угловые скобки"},
  };
  for (const auto& c : refused) {
    try {
      CheckedText(c.text, c.rule);
      ADD_FAILURE() << c.refusal << ": taken";
    } catch (const KavrinError& e) {
      EXPECT_EQ(std::string(e.what()), c.refusal);
    }
  }
}

TEST(ServiceText, KeysMasksAndTimes) {
  EXPECT_EQ(TextKey(" Иван@Example.ORG "), "иван@example.org");
  EXPECT_EQ(MaskedMail("ivan@example.org"), "i***@example.org");
  EXPECT_EQ(MaskedMail("Юрий@mail.ru"), "Ю***@mail.ru");
  EXPECT_EQ(MaskedMail("no address"), "***");
  EXPECT_EQ(UtcTimeText(1706740200), "2024-01-31 22:30:00");
}

}  // namespace
}  // namespace kavrin::service
