/*
 * Builds what the import dialog shows of a CSV file under a layout, and the captions of the
 * dialog's choices. CsvImportPreview splits the first lines for the column choosers, then checks
 * the layout with CsvLayoutProblem and only when it names no problem reads the whole text with
 * ReadCsvDraws. From that read it keeps the first rows, every rejected line and a count summary.
 * Each caption list is built once as a function-local static and returned by reference; the column
 * captions follow the order of TCsvColumn.
 */
#include "core/csvpreview.h"

#include <algorithm>

#include "core/format.h"

namespace kavrin {

const std::array<const char*, CsvPreviewCellCount>& CsvPreviewCaptions() {
  static const std::array<const char*, CsvPreviewCellCount> captions = {
      "Строка", "Номер", "Дата", "1", "2", "3", "4", "5", "Доп.", "Примечание"};
  return captions;
}

const std::vector<std::string>& CsvSeparatorCaptions() {
  static const std::vector<std::string> captions = {"точка с запятой ( ; )", "запятая ( , )", "табуляция"};
  return captions;
}

const std::vector<std::string>& CsvColumnCaptions() {
  static const std::vector<std::string> captions = {"не читать", "номер тиража", "дата",      "время",
                                                    "1-е число", "2-е число",    "3-е число", "4-е число",
                                                    "5-е число", "доп. число"};
  return captions;
}

const std::vector<std::string>& CsvDateFormatCaptions() {
  static const std::vector<std::string> captions = {"как в файле", "дд.мм.гггг", "гггг-мм-дд",      "дд/мм/гггг",
                                                    "дд.мм.гг",    "мм/дд/гггг", "дд/мм или мм/дд?"};
  return captions;
}

const std::vector<std::string>& CsvOrderCaptions() {
  static const std::vector<std::string> captions = {"сначала старые тиражи", "сначала новые тиражи"};
  return captions;
}

TCsvPreview CsvImportPreview(const std::string& text, const TCsvLayout& layout, const TDrawsArray& archive) {
  TCsvPreview preview;
  preview.Fields = CsvFirstFields(text, layout.Separator, CsvPreviewFieldLines);
  size_t columns = layout.Columns.size();
  for (const auto& line : preview.Fields) columns = std::max(columns, line.size());
  // The widest of the layout and the split lines, capped: a line of 30 fields gives 24 choosers.
  preview.ColumnCount = static_cast<int>(std::min<size_t>(columns, CsvPreviewMaxColumns));
  preview.Problem = CsvLayoutProblem(layout);
  // On a layout problem the text is not read, so Rows, Rejected and Summary stay empty.
  if (!preview.Problem.empty()) return preview;

  const TCsvRead read = ReadCsvDraws(text, layout, archive);
  for (const TCsvRow& row : read.Rows) {
    if (preview.Rows.size() >= CsvPreviewRowCount) break;
    TCsvPreviewRow cells;
    cells[0] = std::to_string(row.Line);
    // A present row without a number column has Number 0, shown as an empty cell.
    cells[1] = row.Draw.Number > 0 ? std::to_string(row.Draw.Number) : std::string();
    cells[2] = row.Draw.Date;
    for (int i = 0; i < DrawSize; ++i) cells[3 + i] = std::to_string(row.Draw.Numbers[i]);
    // Extra 0 means unknown and is shown empty.
    cells[8] = row.Draw.Extra > 0 ? std::to_string(row.Draw.Extra) : std::string();
    cells[9] = row.Present ? "уже в архиве" : "";
    preview.Rows.push_back(cells);
  }
  for (const TCsvRejectedLine& line : read.Rejected) preview.Rejected.push_back(CsvRejectedLineText(line));
  // Counts cover the whole file, not only the rows shown; Appended holds just the new draws.
  preview.Summary = Format("Тиражей в файле: %d, из них новых: %d, строк не прочитано: %d",
                           {static_cast<int>(read.Rows.size()), static_cast<int>(read.Appended.size()),
                            static_cast<int>(read.Rejected.size())});
  if (read.Rows.empty()) preview.Problem = "При этом формате ни одна строка файла не читается как тираж";
  return preview;
}

}  // namespace kavrin
