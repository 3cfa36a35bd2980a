#pragma once
// Reading the posted forms and writing the tagged replies of the service.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "service/catalog.h"
#include "service/servicetext.h"

namespace kavrin::service {

// The first value of the field, or "" when the form lacks it.
std::string Field(const TFormFields& form, std::string_view name);
// The field as an integer in min..max; throws KavrinError naming the field.
int64_t IntegerField(const TFormFields& form, std::string_view name, int64_t min, int64_t max);
// An escaped text field read back and checked by its rule; throws KavrinError naming the field.
std::string EscapedField(const TFormFields& form, const TTextRule& rule);

// <result><row>…</row>…</result>, each value in its tag.
class TReplyWriter {
 public:
  // A value that goes into its tag as is: whatever would break a reader's tag matching or reach
  // a terminal raw (control characters, "<", ">") becomes a space.
  TReplyWriter& Text(const char* tag, std::string_view value);
  TReplyWriter& Integer(const char* tag, int64_t value);
  // Base64 of the UTF-8 text.
  TReplyWriter& Base64(const char* tag, std::string_view value);
  // Ends the row being written.
  TReplyWriter& EndRow();
  std::string Finish();

 private:
  std::string body_ = "<result>\n";
  std::string row_;
};

}  // namespace kavrin::service
