#pragma once
// What the maker's service takes from a form and gives back in a reply: the escaped texts of the
// clients read back, every text checked against its field's rule before it is stored, and the
// values a reply may carry without breaking the clients' tag reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavrin::service {

// The reverse of the clients' EscapeText: "\0".."\6", "\a" "\b" "\t" "\n" "\v" "\f" "\r" "\e",
// and a backslash before the double quote, the apostrophe, the question mark or a backslash.
// Throws KavrinError for a backslash before anything else or at the end.
std::string UnescapeText(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// How a text field may look.
struct TTextRule {
  const char* Field;  // the form field, for the refusal
  size_t MaxChars;    // code points
  bool Required = false;
  bool Lines = false;   // CR and LF allowed
  bool Tagged = false;  // sent inside a reply tag as is: no "<" or ">"
};

// The text trimmed and checked: UTF-8, within MaxChars, not empty when required, and free of
// control characters (C0, DEL, C1), but for line breaks where the rule allows them. Throws
// KavrinError naming the field.
std::string CheckedText(std::string_view text, const TTextRule& rule);

// The letter-case-free key of a text (Latin and Cyrillic), under which titles are unique and
// addresses are owners.
std::string TextKey(std::string_view text);

// An address as others see it: the first character of the name and the domain, "i***@mail.ru";
// the clients only compare a row's address with their user's, which a masked one never equals.
std::string MaskedMail(std::string_view mail);

// The service's time text, UTC "yyyy-mm-dd hh:nn:ss", of a Unix time.
std::string UtcTimeText(int64_t unixSeconds);

}  // namespace kavrin::service
