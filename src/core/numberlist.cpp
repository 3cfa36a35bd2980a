#include "core/numberlist.h"

#include <cstdint>

#include "core/format.h"
#include "core/inifile.h"

namespace kavrin {
namespace {

bool Separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

// Characters, not bytes, before `offset` of UTF-8 text.
int Position(std::string_view text, size_t offset) {
  int characters = 0;
  for (size_t i = 0; i < offset; ++i) characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return characters + 1;
}

}  // namespace

std::optional<std::vector<int>> ReadNumberList(std::string_view text, int min, int max, std::string& problem) {
  std::vector<int> numbers;
  size_t p = 0;
  while (p < text.size()) {
    while (p < text.size() && Separator(text[p])) ++p;
    const size_t start = p;
    while (p < text.size() && !Separator(text[p])) ++p;
    if (p == start) break;
    const std::string piece(text.substr(start, p - start));
    int32_t value = 0;
    if (!TextToInt(piece, value) || value < min || value > max) {
      problem =
          Format("\"%s\" в позиции %d списка чисел - не число от %d до %d.", {piece, Position(text, start), min, max});
      return std::nullopt;
    }
    numbers.push_back(value);
  }
  if (numbers.empty()) {
    problem = "Список чисел пуст: укажите числа через пробел, запятую или точку с запятой.";
    return std::nullopt;
  }
  return numbers;
}

}  // namespace kavrin
