#include "systems/replycheck.h"

#include "core/format.h"
#include "core/inifile.h"

namespace kavrin {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string CheckedText(std::string_view tag, std::string text, bool lines) {
  if (text.size() > ServiceTextMaxBytes)
    throw KavrinError(Format("поле <%s> длиннее %d байт", {tag, static_cast<int>(ServiceTextMaxBytes)}));
  for (char c : text)
    if (IsControl(static_cast<unsigned char>(c)) && !(lines && (c == '\r' || c == '\n')))
      throw KavrinError(Format("поле <%s> содержит управляющие символы", {tag}));
  return text;
}

}  // namespace

std::string ServiceQuote(std::string_view text, size_t maxChars) {
  std::string quoted;
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool starts = (c & 0xC0) != 0x80;  // the first byte of a UTF-8 character
    if (starts && ++chars > maxChars) return quoted + "...";
    quoted += IsControl(c) ? ' ' : text[i];
  }
  return quoted;
}

std::string TReplyFields::Value(std::string_view tag) const {
  try {
    return ReplyValue(row_, tag);
  } catch (const KavrinError&) {
    throw KavrinError(Format("поле <%s> без закрывающего тега", {tag}));
  }
}

int32_t TReplyFields::Integer(std::string_view tag, int32_t min, int32_t max) const {
  int32_t value = 0;
  if (!TextToInt(Value(tag), value)) throw KavrinError(Format("поле <%s> не является целым числом", {tag}));
  if (value < min || value > max)
    throw KavrinError(Format("поле <%s> вне допустимых пределов %d..%d", {tag, min, max}));
  return value;
}

int32_t TReplyFields::IntegerOr(std::string_view tag, int32_t otherwise, int32_t min, int32_t max) const {
  int32_t value = 0;
  if (!TextToInt(Value(tag), value)) return otherwise;
  if (value < min || value > max)
    throw KavrinError(Format("поле <%s> вне допустимых пределов %d..%d", {tag, min, max}));
  return value;
}

std::string TReplyFields::Text(std::string_view tag, bool lines) const {
  return CheckedText(tag, ServiceText(Value(tag)), lines);
}

std::string TReplyFields::Base64Text(std::string_view tag, bool lines) const {
  return CheckedText(tag, Base64Content(tag), lines);
}

std::string TReplyFields::Base64Content(std::string_view tag) const {
  const std::string encoded = Value(tag);
  try {
    return ServiceText(Base64Decode(encoded));
  } catch (const KavrinError&) {
    // The decoder's own message would quote the whole value.
    throw KavrinError(Format("поле <%s> не в кодировке base64", {tag}));
  }
}

std::string TReplyFields::Plain(std::string_view tag) const { return CheckedText(tag, Value(tag), false); }

TDateTime TReplyFields::Time(std::string_view tag) const {
  const std::string text = Value(tag);
  try {
    return ServiceTimeToLocal(text);
  } catch (const KavrinError&) {
    throw KavrinError(Format("поле <%s> не содержит корректных даты и времени", {tag}));
  }
}

std::string SkippedRowsWarning(const TSkippedRows& skipped) {
  std::string text = Format("Строки ответа сервера с некорректными данными пропущены (%d):", {skipped.size()});
  for (size_t i = 0; i < skipped.size() && i < SkippedRowsNamedMax; ++i) {
    const TSkippedRow& row = skipped[i];
    text += row.Id > 0 ? Format("\rстрока %d (id %d): %s", {row.Position, row.Id, row.Reason})
                       : Format("\rстрока %d: %s", {row.Position, row.Reason});
  }
  if (skipped.size() > SkippedRowsNamedMax) text += Format("\rи ещё %d", {skipped.size() - SkippedRowsNamedMax});
  return text;
}

int32_t TRowChecker::IdForNaming(std::string_view row) {
  try {
    int32_t id = 0;
    return TextToInt(ReplyValue(row, "id"), id) && id > 0 ? id : 0;
  } catch (const KavrinError&) {
    return 0;
  }
}

}  // namespace kavrin
