#pragma once
// Numbers a person writes as a list ("Мои числа", a command line's list): spaces, tabs, commas and
// semicolons separate them alike, in any mix and any run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrin {

// The numbers in the order written, or empty with `problem` set, in Russian for the user, when
// the text holds no number or a piece that is no whole number from min to max; the problem names
// that piece and its position (in characters, from 1).
std::optional<std::vector<int>> ReadNumberList(std::string_view text, int min, int max, std::string& problem);

}  // namespace kavrin
