#pragma once
// Every field a reply of the maker's services hands over is checked as it is read: integers in
// their ranges, texts bounded and free of control characters, times well formed. A catalog row
// that fails is left out, and the user is told once per reply which rows went and why; the
// limits live here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/game.h"
#include "systems/service.h"

namespace kavrin {

// The longest text field a reply may give (after decoding), in bytes.
inline constexpr size_t ServiceTextMaxBytes = 4096;
// The most characters of a service's own text (a refusal) that a message quotes.
inline constexpr size_t ServiceQuoteMaxChars = 200;
// The skipped rows a warning names one by one; the rest are counted.
inline constexpr size_t SkippedRowsNamedMax = 10;

// The service's own text as a message may quote it: control characters become spaces, and
// anything beyond `maxChars` characters is cut off with "...".
std::string ServiceQuote(std::string_view text, size_t maxChars = ServiceQuoteMaxChars);

// The fields of one reply row. Each reader throws KavrinError naming the tag and the fault
// (never quoting the value) when the field is not what it must be.
class TReplyFields {
 public:
  explicit TReplyFields(std::string_view row) : row_(row) {}
  // An integer in min..max.
  int32_t Integer(std::string_view tag, int32_t min, int32_t max) const;
  // `otherwise` when the value is no integer; an integer outside min..max is a fault.
  int32_t IntegerOr(std::string_view tag, int32_t otherwise, int32_t min, int32_t max) const;
  // A UTF-8 text as the program's text (ServiceText), bounded; `lines` lets CR and LF through.
  std::string Text(std::string_view tag, bool lines = false) const;
  // Base64, then as Text.
  std::string Base64Text(std::string_view tag, bool lines = false) const;
  // Base64, then ServiceText, unbounded: for the long contents (a scenario, a combination list)
  // that their own readers check.
  std::string Base64Content(std::string_view tag) const;
  // The value as sent, bounded and on one line.
  std::string Plain(std::string_view tag) const;
  // The service's UTC time in local time; 0 for an empty value.
  TDateTime Time(std::string_view tag) const;

 private:
  std::string Value(std::string_view tag) const;
  std::string_view row_;
};

// A row of a reply that was left out: its place in the reply (from 1), its id when it gave a
// readable one (else 0), and why.
struct TSkippedRow {
  int Position = 0;
  int32_t Id = 0;
  std::string Reason;
  friend bool operator==(const TSkippedRow&, const TSkippedRow&) = default;
};
using TSkippedRows = std::vector<TSkippedRow>;

// The one warning for a reply's skipped rows, naming the first SkippedRowsNamedMax of them.
std::string SkippedRowsWarning(const TSkippedRows& skipped);
inline constexpr char SkippedRowsCaption[] = "Внимание!";

// Reads the rows of one reply in turn: a row whose reading throws KavrinError, or whose id
// repeats an earlier row's, is noted in `skipped` instead of handed over.
class TRowChecker {
 public:
  explicit TRowChecker(TSkippedRows& skipped) : skipped_(skipped) {}

  template <typename Read>
  auto Take(std::string_view row, Read&& read) -> std::optional<decltype(read())> {
    ++position_;
    try {
      auto value = read();
      if constexpr (requires { value.Id; }) {
        if (!ids_.insert(value.Id).second) {
          Skip(value.Id, "повторяет id предыдущей строки");
          return std::nullopt;
        }
      }
      return value;
    } catch (const KavrinError& e) {
      Skip(IdForNaming(row), e.what());
      return std::nullopt;
    }
  }

 private:
  static int32_t IdForNaming(std::string_view row);
  void Skip(int32_t id, std::string reason) { skipped_.push_back({position_, id, std::move(reason)}); }

  TSkippedRows& skipped_;
  int position_ = 0;
  std::set<int32_t> ids_;
};

}  // namespace kavrin
