/*
 * Writes draws as ';'-separated export lines and splits a line into fields the way the import
 * does. The import reads with the program's own layout through ReadCsvDraws, appends the new draws
 * it returns and reports their count along with the count of lines with invalid numbers.
 */
#include "core/csv.h"

#include <cstdint>

#include "core/csvlayout.h"

namespace kavrin {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // A quote inside a field is doubled, so a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// '\0' is excluded so the blank-skipping loops stop at the end of the string.
bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string DrawsToCsv(const TDrawsArray& draws) {
  std::string out;
  for (const TDrawRec& d : draws) {
    out += std::to_string(d.Number) + ";" + Quoted(d.Date);
    for (uint8_t n : d.Numbers) out += ";" + std::to_string(n);
    out += ";" + std::to_string(d.Extra) + "\r\n";
  }
  return out;
}

std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  const char* p = line.c_str();
  while (IsBlank(*p)) ++p;
  while (*p != '\0') {
    std::string field;
    if (*p == '"') {
      ++p;
      while (*p != '\0') {
        if (*p == '"') {
          // "" inside a quoted field stands for one quote character, and a single quote closes the
          // field.
          if (p[1] != '"') {
            ++p;
            break;
          }
          ++p;
        }
        field += *p++;
      }
    } else {
      while (*p != '\0' && !IsBlank(*p) && *p != ';') field += *p++;
    }
    fields.push_back(field);
    while (IsBlank(*p)) ++p;
    if (*p == ';') {
      // Only a ';' that is the very last character adds an empty final field, so "1;2;" gives
      // three fields but "1;2; " gives two.
      if (p[1] == '\0') fields.emplace_back();
      do ++p;
      while (IsBlank(*p));
    }
  }
  return fields;
}

TCsvImportResult ImportDrawsCsv(const std::string& text, TDrawsArray& draws) {
  TCsvRead read = ReadCsvDraws(text, ProgramCsvLayout(), draws);
  draws.insert(draws.end(), read.Appended.begin(), read.Appended.end());
  // Lines rejected for their numbers are reported as SkippedInvalid.
  return {static_cast<int>(read.Appended.size()), read.InvalidNumbers};
}

}  // namespace kavrin
