#include "core/inputbounds.h"

#include "core/errors.h"
#include "core/fileio.h"
#include "core/format.h"
#include "core/textlines.h"

namespace kavrin {
namespace {

[[noreturn]] void Refuse(const std::string& name, const std::string& why) {
  throw KavrinError(Format("Файл \"%s\" не читается: %s.", {name, why}));
}

std::string SizeText(int64_t bytes) {
  if (bytes >= MiB && bytes % MiB == 0) return Format("%d МБ", {bytes / MiB});
  return Format("%d байт", {bytes});
}

}  // namespace

void CheckInputBounds(std::string_view bytes, const TInputBounds& bounds, const std::string& name) {
  if (static_cast<int64_t>(bytes.size()) > bounds.MaxBytes) Refuse(name, "он больше " + SizeText(bounds.MaxBytes));
  if (bounds.MaxLines == 0) return;
  int64_t lines = 0;
  ForEachLine(bytes, [&](std::string_view line) {
    ++lines;
    if (lines > bounds.MaxLines) Refuse(name, Format("в нем больше %d строк", {bounds.MaxLines}));
    if (static_cast<int64_t>(line.size()) > bounds.MaxLineLength)
      Refuse(name, Format("строка %d длиннее %d знаков", {lines, bounds.MaxLineLength}));
  });
}

std::string ReadBoundedFile(const std::string& path, const TInputBounds& bounds) {
  std::string bytes;
  if (!ReadFileBytesUpTo(path, static_cast<size_t>(bounds.MaxBytes), bytes))
    Refuse(path, "он больше " + SizeText(bounds.MaxBytes));
  CheckInputBounds(bytes, bounds, path);
  return bytes;
}

}  // namespace kavrin
