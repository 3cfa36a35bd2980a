#include "cli/chancecommands.h"

#include "app/templatemain.h"
#include "stakes/chancetable.h"

namespace kavrin {

void PrintChanceTable(TTemplateMain& main, TCliOutput& out) {
  std::vector<TChanceRow> rows;
  if (!main.Ratings.ChanceRows(rows)) return;
  PrintRow(out, ChanceCaptions());
  for (const TChanceRow& row : rows) PrintRow(out, ChanceRowCells(row));
  main.Host().ShowInfo(ChanceVerdict(rows));
}

void PrintSurvivalTable(const TTemplateMain& main, TCliOutput& out) {
  PrintRow(out, SurvivalCaptions());
  for (const TSurvivalRow& row : SurvivalTable(main.Scenarios.RunState().Survival)) PrintRow(out, SurvivalRowCells(row));
}

}  // namespace kavrin
