#pragma once
// The operator's archive pages, as the draw download reads them.
#include <string>

#include "core/archive.h"

namespace kavrin {

// The site followed by "/5x50/archive?firstDraw=0001&lastDraw=0050&mode=draw" (a trailing "/"
// of the site dropped).
std::string ArchivePageAddress(const std::string& site, int first, int last);

// The draws of one archive page, in page order (newest first), whose numbers lie in
// first..last. Elements without a number, a date or numbers are skipped. Throws KavrinError
// when a start marker has no end marker, or when a drawn number is not a number of the game.
TDrawsArray ReadArchivePage(const std::string& page, int first, int last);

// What the draw download reads the operator's archive with: where the page of a range of draws
// is, and which draws it holds. An application object made without one has no draw source and
// downloads nothing.
class TArchivePageReader {
 public:
  virtual ~TArchivePageReader() = default;
  // The page that lists draws first..last on `site`.
  virtual std::string Address(const std::string& site, int first, int last) const = 0;
  // The draws of `page` whose numbers lie in first..last, newest first; failures are raised.
  virtual TDrawsArray Read(const std::string& page, int first, int last) const = 0;
};

// The lottery operator's pages: ArchivePageAddress and ReadArchivePage.
const TArchivePageReader& LotteryArchivePages();

}  // namespace kavrin
