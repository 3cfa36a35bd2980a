// The tables against random play as the window shows them: the rating's "Проверка на
// случайность" with each row's chart, and the survival table after a backtest.
#include <QMainWindow>

#include "app/tableexport.h"
#include "gui/common/modal.h"
#include "gui/common/tabledialog.h"
#include "gui/main/windowhost.h"
#include "stakes/chancetable.h"

namespace kavrin::gui {

void WindowHost::ShowChance(const std::vector<TChanceRow>& rows) {
  const TExportTable table = ChanceExportTable(rows);
  TableDialog dialog(&window_, table, ChanceVerdict(rows),
                     {[this, &table] { TableXlsExport(*this, table); },
                      [this, &rows](int row) { ShowGraph(ChanceOverlapGraph(rows.at(row))); }});
  RunModalPlaced(dialog, "TFormChance");
}

void WindowHost::ShowSurvival(const std::vector<TSurvivalRow>& rows) {
  const TExportTable table = SurvivalExportTable(rows);
  TableDialog dialog(&window_, table, SurvivalNote, {[this, &table] { TableXlsExport(*this, table); }, {}});
  RunModalPlaced(dialog, "TFormSurvival");
}

}  // namespace kavrin::gui
