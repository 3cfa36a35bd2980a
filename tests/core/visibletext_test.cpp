// What reaches a screen of a text that came from a file or a server, and what a typed text that
// the files cannot hold is refused with.
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/visibletext.h"

namespace kavrin {
namespace {

TEST(VisibleText, ControlCharactersAreShownEscapedAndTsvCellsStayOneField) {
  struct Case {
    std::string text, visible, cell;
  };
  const Case cases[] = {
      {"Тираж 1\tдата\n", "Тираж 1\tдата\n", "Тираж 1\\tдата\\n"},
      {"C:\\Data", "C:\\Data", "C:\\\\Data"},
      // A terminal's title and screen: escape sequences act only when sent raw.
      {"\x1b]0;взлом\x07", "\\x1b]0;взлом\\x07", "\\x1b]0;взлом\\x07"},
      {"\x1b[2J", "\\x1b[2J", "\\x1b[2J"},
      {"строка\r\nдругая", "строка\\r\nдругая", "строка\\r\\nдругая"},
      {std::string("a\0b\x7f", 4), "a\\x00b\\x7f", "a\\x00b\\x7f"},
      // C1 controls (CSI as one character) and bytes that are no UTF-8.
      {"\xc2\x9b"
       "2J",
       "\\u009b2J", "\\u009b2J"},
      {"\xff\xc3(\xe2\x82", "\\xff\\xc3(\\xe2\\x82", "\\xff\\xc3(\\xe2\\x82"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
      {"Ставка 😀 №5 ©", "Ставка 😀 №5 ©", "Ставка 😀 №5 ©"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleText(c.text), c.visible) << c.text;
    EXPECT_EQ(TsvCell(c.text), c.cell) << c.text;
  }
}

TEST(VisibleText, ControlCharacterInAFieldIsFound) {
  for (const char* clean : {"01.01.2021 21:00", "Пётр", ""}) EXPECT_FALSE(HasControlCharacter(clean)) << clean;
  for (const char* dirty : {"01.01\t2021", "1\n", "x\r", "\x1b[2J", "\x7f", "\xc2\x85"})
    EXPECT_TRUE(HasControlCharacter(dirty)) << dirty;
}

TEST(Cp1251Refusal, ATextTheFilesCannotHoldIsRefusedNamingItsCharacters) {
  struct Case {
    std::string text, misfits;
  };
  const Case cases[] = {
      {"Моя ставка №1 «лучшая» — ok?", ""},
      {"ставка 😀", "😀"},
      {"😀 и 😀 и 中", "😀中"},
      {"\xff", "\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1251Misfits(c.text), c.misfits) << c.text;
  EXPECT_EQ(Cp1251Refusal("ok"), "");
  EXPECT_EQ(Cp1251Refusal("ставка 😀"),
            "Символы \"😀\" нельзя сохранить: файлы программы хранят текст в кодировке Windows-1251.");
}

}  // namespace
}  // namespace kavrin
