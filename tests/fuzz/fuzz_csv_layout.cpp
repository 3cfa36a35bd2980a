// Any bytes within the CSV bounds as a CSV file of another program: the layout detected reads at
// least one draw (or one that contradicts the archive, or leaves the order of day and month to
// the user), its text form reads back as the same layout, and what the file gives to store is
// valid draws under new, distinct numbers, the rows and the refused lines each named by a line of
// the file.
#include <cstdlib>
#include <set>

#include "core/archive.h"
#include "core/csvlayout.h"
#include "core/errors.h"
#include "core/inputbounds.h"
#include "fuzz_support.h"

using namespace kavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    CheckInputBounds(fuzz::AsText(data, size), CsvFileBounds, "fuzz.csv");
  } catch (const KavrinError&) {
    return 0;
  }
  const std::string text = CsvBytesToText(fuzz::AsText(data, size));
  const TDrawsArray archive = {{5, {1, 2, 3, 4, 5}, 1, "01.01.2020 20:00"}, {7, {6, 7, 8, 9, 10}, 11, ""}};
  std::string problem;
  std::optional<TCsvLayout> layout = DetectCsvLayout(text, archive, &problem);
  const bool undecided = layout && layout->DateFormat == TCsvDateFormat::SlashUndecided;
  if (undecided) {
    if (CsvLayoutProblem(*layout) != CsvUndecidedDatesProblem) std::abort();
    layout->DateFormat = TCsvDateFormat::MonthSlashDayYear;  // as the user would choose
  }
  const TCsvLayout used = layout.value_or(ProgramCsvLayout());
  if (layout) {
    std::string error;
    if (CsvLayoutFromText(CsvLayoutToText(*layout), TCsvLayout{}, error) != layout) std::abort();
  }
  const TCsvRead read = ReadCsvDraws(text, used, archive);
  if (layout && !undecided && read.Rows.empty() && read.Contradicting == 0) std::abort();
  std::set<int32_t> numbers;
  for (const TDrawRec& d : archive) numbers.insert(d.Number);
  for (const TDrawRec& d : read.Appended)
    if (d.Number <= 0 || !DrawRecordProblem(d).empty() || !numbers.insert(d.Number).second) std::abort();
  int lines = 1;
  for (char c : text) lines += c == '\n' || c == '\r';
  int last = 0;
  for (const TCsvRow& row : read.Rows) {
    if (row.Line <= last || row.Line > lines) std::abort();
    last = row.Line;
  }
  for (const TCsvRejectedLine& line : read.Rejected)
    if (line.Line < 1 || line.Line > lines || line.Reason.empty()) std::abort();
  return 0;
}
