#pragma once
// What the import dialog shows of a CSV file before anything is stored: the first rows as the
// chosen layout reads them, the lines that hold no draw and why the layout cannot be accepted.
// The dialog only shows this and hands the edited layout back; the names of the choices come
// from here too.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/csvlayout.h"

namespace kavrin {

inline constexpr int CsvPreviewRowCount = 20;    // draw rows shown
inline constexpr int CsvPreviewFieldLines = 3;   // lines shown under the column choosers
inline constexpr int CsvPreviewMaxColumns = 24;  // column choosers at most, whatever a line holds

// One preview row: the line, the draw number, the date, the five numbers in the order read,
// the extra number (empty when unknown) and a note ("уже в архиве" for a row that is skipped).
inline constexpr int CsvPreviewCellCount = 10;
using TCsvPreviewRow = std::array<std::string, CsvPreviewCellCount>;
const std::array<const char*, CsvPreviewCellCount>& CsvPreviewCaptions();

struct TCsvPreview {
  std::vector<std::vector<std::string>> Fields;  // the first lines split by the separator
  int ColumnCount = 0;                           // column choosers: the widest of those lines or the layout, capped
  std::vector<TCsvPreviewRow> Rows;              // the first CsvPreviewRowCount draws in file order
  std::vector<std::string> Rejected;             // every line that holds no draw, as "Строка %d: ..."
  std::string Summary;                           // how many draws the file holds and how many are new
  std::string Problem;                           // why the layout cannot be accepted, or empty
};

// The file's text read under `layout` against the archive's draws, as the import would read it.
TCsvPreview CsvImportPreview(const std::string& text, const TCsvLayout& layout, const TDrawsArray& archive);

// The choices of the dialog, in the order of the enums (separators: ';', ',', tab).
const std::vector<std::string>& CsvSeparatorCaptions();
inline constexpr std::array<char, 3> CsvSeparators = {';', ',', '\t'};
const std::vector<std::string>& CsvColumnCaptions();      // per TCsvColumn
const std::vector<std::string>& CsvDateFormatCaptions();  // per TCsvDateFormat
const std::vector<std::string>& CsvOrderCaptions();       // oldest first, newest first

// The import dialog: the file and the layout detected; the user edits the layout and sees the
// file read again under it each time. OK is refused while the preview names a problem.
struct TCsvImportDialogFields {
  std::string Path;
  TCsvLayout Layout;
  std::function<TCsvPreview(const TCsvLayout&)> Preview;
};

}  // namespace kavrin
