#include "cli/tableoutput.h"

#include <cerrno>
#include <cstring>

#include "core/format.h"

namespace kavrin {

void TCliOutput::CollectTable(std::string title) {
  table_ = TExportTable{};
  table_->Title = std::move(title);
}

void CheckOutput(std::ostream& stream) {
  if (stream) return;
  // The reason is the failed write's, which is the last call that set errno.
  const int error = errno;
  const std::string message = "Ошибка записи в стандартный вывод!";
  throw TOutputFailed(error == 0 ? message : Format("%s\r\r%s", {message, std::strerror(error)}));
}

void TCliOutput::Row(std::vector<std::string> cells, std::vector<TCellColors> colors) {
  if (!table_) {
    for (size_t i = 0; i < cells.size(); ++i) stream_ << (i ? "\t" : "") << TsvCell(cells[i]);
    stream_ << '\n';
    CheckOutput(stream_);
  } else if (!headerSeen_) {
    table_->Header = std::move(cells);
  } else {
    table_->Rows.push_back(std::move(cells));
    if (!colors.empty()) {
      table_->Colors.resize(table_->Rows.size());
      table_->Colors.back() = std::move(colors);
    }
  }
  headerSeen_ = true;
}

}  // namespace kavrin
