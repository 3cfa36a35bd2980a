#include "app/archivepage.h"

#include "core/errors.h"
#include "core/format.h"
#include "core/inifile.h"
#include "core/textextract.h"
#include "core/visibletext.h"

namespace kavrin {
namespace {

void RemoveAll(std::string& text, std::string_view what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// One "<b ...>n</b>" piece of the numbers block. Anything but a number of the game is a bad
// reply: stored, it would break every statistic over the archive.
uint8_t ReadDrawnNumber(std::string piece, bool extra, int max, int drawNumber) {
  RemoveAll(piece, "&nbsp;");
  RemoveAll(piece, ">");
  if (extra) RemoveAll(piece, "class=\"extra\"");
  int32_t value = 0;
  if (!TextToInt(Trim(piece), value) || value < 1 || value > max)
    throw KavrinError(
        Format("Некорректное значение \"%s\" среди номеров тиража %d!", {ReplyExcerpt(Trim(piece)), drawNumber}));
  return static_cast<uint8_t>(value);
}

}  // namespace

std::string ArchivePageAddress(const std::string& site, int first, int last) {
  std::string base = site;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + Format("/5x50/archive?firstDraw=%.4d&lastDraw=%.4d&mode=draw", {first, last});
}

TDrawsArray ReadArchivePage(const std::string& page, int first, int last) {
  TDrawsArray draws;
  const std::string blockText =
      TextBetween(page, "<div class=\"data drawings_data\">", "<div class=\"content_decor\">", true);
  std::string_view block = blockText;
  while (auto element = NextTextElement(block, "<div class=\"elem\">")) {
    TDrawRec draw;
    const std::string numberText = TextBetween(*element, "<a href=\"/5x50/archive/", "\">", true);
    const std::string dateText = TextBetween(*element, "<div class=\"draw_date\" title=\"", "\">", true);
    // A field with control characters is no field of a real page: such a page is refused whole,
    // so that nothing of it reaches the archive (a date keeps whatever it holds).
    for (const std::string* field : {&numberText, &dateText})
      if (HasControlCharacter(*field))
        throw KavrinError(Format("Некорректное значение \"%s\" в странице архива тиражей!", {ReplyExcerpt(*field)}));
    draw.Number = NumberFromText(numberText);
    draw.Date = CutDrawDate(dateText);
    const std::string valuesText =
        NestedTextBetween(*element, "<div class=\"container cleared\"", "<div class=\"controls\">", ">", "</div>");
    if (draw.Number <= 0 || draw.Date.empty() || valuesText.empty()) continue;
    std::string_view values = valuesText;
    // Draws the request did not ask for would be stored twice, and a source that ignores the
    // range would keep the download going for ever.
    if (draw.Number < first || draw.Number > last) continue;
    for (int i = 0; i < DrawSize; ++i) {
      draw.Numbers[i] = ReadDrawnNumber(CutTextBetween(values, "<b", "</b>"), false, NumberMax, draw.Number);
      for (int k = 0; k < i; ++k)
        if (draw.Numbers[k] == draw.Numbers[i])
          throw KavrinError(
              Format("Некорректное значение \"%d\" среди номеров тиража %d!", {draw.Numbers[i], draw.Number}));
    }
    draw.Extra = ReadDrawnNumber(CutTextBetween(values, "<b", "</b>"), true, ExtraMax, draw.Number);
    draws.push_back(std::move(draw));
  }
  return draws;
}

namespace {

class TLotteryArchivePages : public TArchivePageReader {
 public:
  std::string Address(const std::string& site, int first, int last) const override {
    return ArchivePageAddress(site, first, last);
  }
  TDrawsArray Read(const std::string& page, int first, int last) const override {
    return ReadArchivePage(page, first, last);
  }
};

}  // namespace

const TArchivePageReader& LotteryArchivePages() {
  static const TLotteryArchivePages pages;
  return pages;
}

}  // namespace kavrin
