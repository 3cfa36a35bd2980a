#pragma once
// A table of results with an explanation below it: "Проверка на случайность" and "Итоги
// теста". The table can be exported to a spreadsheet; where a row has a chart, the button
// "График" (or a double click) shows the selected row's.
#include <QDialog>
#include <functional>

#include "core/xlsxexport.h"

class QTableWidget;
class QPushButton;

namespace kavrin::gui {

class TableDialog : public QDialog {
  Q_OBJECT
 public:
  struct TActions {
    std::function<void()> Export;       // the spreadsheet export of the table
    std::function<void(int row)> Graph;  // empty: the rows have no chart
  };
  TableDialog(QWidget* parent, const TExportTable& table, const std::string& text, TActions actions);

 private:
  void ShowGraph();

  QTableWidget* table_;
  QPushButton* graph_ = nullptr;
  TActions actions_;
};

}  // namespace kavrin::gui
