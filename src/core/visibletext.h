#pragma once
// Text from files and the network on its way to the user: a terminal acts on control characters
// (ESC sequences retitle and clear it, a carriage return overwrites the line), and a table of
// tab-separated values breaks on a tab or a line feed inside a cell. Every text that leaves the
// program for a screen passes here, the window's and the command line's alike.
#include <string>
#include <string_view>

namespace kavrin {

// The text with every control character but tab and line feed (C0, DEL, C1) and every byte that
// is no part of a UTF-8 character shown as an escape: "\r" for a carriage return, "\xHH" for any
// other byte, "\uHHHH" for a C1 character. Printable text, Cyrillic included, stays as it is.
std::string VisibleText(std::string_view text);

// One cell of a tab-separated line: VisibleText with a tab shown as "\t", a line feed as "\n"
// and a backslash as "\\", so that the cell is one field of one line and reads back unambiguously.
std::string TsvCell(std::string_view text);

// Whether the text holds a control character (C0 with tab and line breaks, DEL or C1): what no
// one-line field read from outside may hold.
bool HasControlCharacter(std::string_view text);

}  // namespace kavrin
