/*
 * Converts text between UTF-8 and Windows-1251 through iconv, and counts or cuts UTF-8 text by
 * characters. Both conversion directions return pure-ASCII input as it is and otherwise call
 * Convert, which writes a '?' in place of each piece of input it cannot convert. Cp1251Misfits
 * finds the characters that change on a round trip through both conversions, and Cp1251Refusal
 * puts them into a message for the user. The character functions count each byte that is not a
 * UTF-8 continuation byte (10xxxxxx) as the start of a character.
 */
#include "core/cp1251.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace kavrin {
namespace {

// One conversion direction; invalid input bytes are replaced one at a time so that a damaged
// file still loads.
std::string Convert(const char* to, const char* from, std::string_view in, size_t badInputStep) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string out;
  // The first guess is twice the input plus 16 bytes; on E2BIG the buffer doubles, and the unused
  // tail is cut off at the end.
  out.resize(in.size() * 2 + 16);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // A result other than -1 means iconv took all the remaining input.
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      size_t used = out.size() - outLeft;
      out.resize(out.size() * 2);
      // The resize may move the buffer, so the write position is rebuilt from the count of bytes
      // already written.
      outPtr = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: skip the offending input and write a question mark instead.
    size_t step = std::min(inLeft, badInputStep);
    // badInputStep is 4 only for UTF-8 input. For example, a lead byte 0xE2 followed by two
    // continuation bytes skips 3 bytes. If the next byte is not a continuation byte, only the lead
    // byte is skipped.
    if (errno == EILSEQ && badInputStep > 1) {
      // Skip a whole UTF-8 sequence when its lead byte says how long it is.
      unsigned char lead = static_cast<unsigned char>(*inPtr);
      // A stray continuation byte (0x80..0xBF) counts as a one-byte sequence.
      size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      size_t valid = 1;
      while (valid < len && valid < inLeft && (static_cast<unsigned char>(inPtr[valid]) & 0xC0) == 0x80) ++valid;
      step = valid;
    }
    inPtr += step;
    inLeft -= step;
    // The room for the '?' is ensured here because iconv may have filled the buffer exactly.
    if (outLeft < 1) {
      size_t used = out.size() - outLeft;
      out.resize(out.size() * 2);
      outPtr = out.data() + used;
      outLeft = out.size() - used;
    }
    *outPtr++ = '?';
    --outLeft;
  }
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Convert("CP1251", "UTF-8", utf8, 4);
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  if (IsAscii(cp1251)) return std::string(cp1251);
  return Convert("UTF-8", "CP1251", cp1251, 1);
}

std::string Cp1251Misfits(std::string_view utf8) {
  std::string misfits;
  if (IsAscii(utf8)) return misfits;
  for (size_t i = 0; i < utf8.size();) {
    size_t length = 1;
    while (i + length < utf8.size() && (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80) ++length;
    const std::string_view character = utf8.substr(i, length);
    // The duplicate test searches the misfits gathered so far, so each lost character appears
    // once, in order of first appearance.
    if (Cp1251ToUtf8(Utf8ToCp1251(character)) != character && misfits.find(character) == std::string::npos)
      misfits.append(character);
    i += length;
  }
  return misfits;
}

std::string Cp1251Refusal(std::string_view utf8) {
  const std::string misfits = Cp1251Misfits(utf8);
  if (misfits.empty()) return misfits;
  return "Символы \"" + misfits + "\" нельзя сохранить: файлы программы хранят текст в кодировке Windows-1251.";
}

std::string Utf8Prefix(std::string_view utf8, size_t maxChars) {
  size_t chars = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      // The cut happens at the lead byte of character maxChars+1. For "аб" (D0 B0 D0 B1) with
      // maxChars 1, this is at byte 2, which gives "а".
      if (chars == maxChars) return std::string(utf8.substr(0, i));
      ++chars;
    }
  }
  return std::string(utf8);
}

size_t Utf8Length(std::string_view utf8) {
  size_t chars = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++chars;
  return chars;
}

}  // namespace kavrin
