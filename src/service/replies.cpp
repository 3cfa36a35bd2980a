#include "service/replies.h"

#include "core/errors.h"
#include "core/format.h"
#include "systems/service.h"

namespace kavrin::service {

std::string Field(const TFormFields& form, std::string_view name) {
  for (const auto& [field, value] : form)
    if (field == name) return value;
  return "";
}

int64_t IntegerField(const TFormFields& form, std::string_view name, int64_t min, int64_t max) {
  const std::string text = Field(form, name);
  size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (text.empty() || used != text.size() || value < min || value > max)
    throw KavrinError(Format("поле %s должно быть целым числом от %d до %d",
                             {name, static_cast<long long>(min), static_cast<long long>(max)}));
  return value;
}

std::string EscapedField(const TFormFields& form, const TTextRule& rule) {
  std::string text;
  try {
    text = UnescapeText(Field(form, rule.Field));
  } catch (const KavrinError& e) {
    throw KavrinError(Format("поле %s: %s", {rule.Field, e.what()}));
  }
  return CheckedText(text, rule);
}

TReplyWriter& TReplyWriter::Text(const char* tag, std::string_view value) {
  std::string safe(value);
  for (char& c : safe) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F || c == '<' || c == '>') c = ' ';
  }
  row_ += Format("<%s>%s</%s>", {tag, safe, tag});
  return *this;
}

TReplyWriter& TReplyWriter::Integer(const char* tag, int64_t value) {
  row_ += Format("<%s>%d</%s>", {tag, static_cast<long long>(value), tag});
  return *this;
}

TReplyWriter& TReplyWriter::Base64(const char* tag, std::string_view value) {
  row_ += Format("<%s>%s</%s>", {tag, Base64Encode(value), tag});
  return *this;
}

TReplyWriter& TReplyWriter::EndRow() {
  body_ += "<row>" + row_ + "</row>\n";
  row_.clear();
  return *this;
}

std::string TReplyWriter::Finish() { return body_ + "</result>\n"; }

std::string ErrorReply(std::string_view text) { return TReplyWriter().Text("error", text).EndRow().Finish(); }

}  // namespace kavrin::service
