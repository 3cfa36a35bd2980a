#include "service/servicetext.h"

#include <ctime>

#include "core/errors.h"
#include "core/format.h"
#include "core/inifile.h"
#include "core/textcase.h"

namespace kavrin::service {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string UnescapeText(std::string_view text) {
  static const std::string_view letters = "abtnvfr";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) throw KavrinError("обратная косая черта в конце текста");
    const char c = text[i];
    if (c >= '0' && c <= '6')
      out += static_cast<char>(c - '0');
    else if (letters.find(c) != std::string_view::npos)
      out += static_cast<char>(7 + letters.find(c));
    else if (c == 'e')
      out += '\x1B';
    else if (c == '"' || c == '\'' || c == '?' || c == '\\')
      out += c;
    else
      throw KavrinError("неизвестная последовательность после обратной косой черты");
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  static const char32_t least[] = {0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
    if (extra == 4 || text.size() - i <= extra) return false;
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = cp << 6 | (next & 0x3F);
    }
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string CheckedText(std::string_view text, const TTextRule& rule) {
  if (!IsValidUtf8(text)) throw KavrinError(Format("поле %s не в кодировке UTF-8", {rule.Field}));
  const std::string trimmed = Trim(text);
  const std::u32string points = CodePoints(trimmed);
  if (rule.Required && points.empty()) throw KavrinError(Format("поле %s не заполнено", {rule.Field}));
  if (points.size() > rule.MaxChars)
    throw KavrinError(Format("поле %s длиннее %d символов", {rule.Field, static_cast<int>(rule.MaxChars)}));
  for (char32_t c : points) {
    if (IsControl(c) && !(rule.Lines && (c == '\r' || c == '\n')))
      throw KavrinError(Format("поле %s содержит управляющие символы", {rule.Field}));
    if (rule.Tagged && (c == '<' || c == '>'))
      throw KavrinError(Format("поле %s содержит угловые скобки", {rule.Field}));
  }
  return trimmed;
}

std::string TextKey(std::string_view text) {
  std::string key;
  for (char32_t c : CodePoints(Trim(text))) AppendUtf8(key, LocaleLower(c));
  return key;
}

std::string MaskedMail(std::string_view mail) {
  const size_t at = mail.rfind('@');
  if (at == std::string_view::npos || at == 0) return "***";
  const std::u32string name = CodePoints(mail.substr(0, at));
  std::string masked;
  AppendUtf8(masked, name.front());
  return masked + "***" + std::string(mail.substr(at));
}

std::string UtcTimeText(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d",
                {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

}  // namespace kavrin::service
