#include "core/numberlist.h"

#include <gtest/gtest.h>

namespace kavrin {
namespace {

// Spaces, tabs, commas and semicolons alike; a refusal names the piece and its position, never
// an empty list.
TEST(NumberList, AnySeparatorsOrARefusalNamingThePosition) {
  const struct {
    std::string text;
    std::vector<int> numbers;
    std::string problem;
  } cases[] = {
      {"1 2 3", {1, 2, 3}, ""},
      {"5; 7,,9", {5, 7, 9}, ""},
      {" 50\t1 ,;  2; ", {50, 1, 2}, ""},
      {"07 08", {7, 8}, ""},
      {"", {}, "Список чисел пуст: укажите числа через пробел, запятую или точку с запятой."},
      {" ;, ", {}, "Список чисел пуст: укажите числа через пробел, запятую или точку с запятой."},
      {"1 2 x", {}, "\"x\" в позиции 5 списка чисел - не число от 1 до 50."},
      {"5, 51", {}, "\"51\" в позиции 4 списка чисел - не число от 1 до 50."},
      {"0", {}, "\"0\" в позиции 1 списка чисел - не число от 1 до 50."},
      {"1-5", {}, "\"1-5\" в позиции 1 списка чисел - не число от 1 до 50."},
      {"ёж 3", {}, "\"ёж\" в позиции 1 списка чисел - не число от 1 до 50."},
      {"1;ё;2", {}, "\"ё\" в позиции 3 списка чисел - не число от 1 до 50."},
      {"№ 1 2.5", {}, "\"№\" в позиции 1 списка чисел - не число от 1 до 50."},
      {"3 2.5", {}, "\"2.5\" в позиции 3 списка чисел - не число от 1 до 50."},
  };
  for (const auto& c : cases) {
    std::string problem;
    const std::optional<std::vector<int>> numbers = ReadNumberList(c.text, 1, 50, problem);
    EXPECT_EQ(numbers.value_or(std::vector<int>{}), c.numbers) << c.text;
    EXPECT_EQ(numbers.has_value(), c.problem.empty()) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

}  // namespace
}  // namespace kavrin
