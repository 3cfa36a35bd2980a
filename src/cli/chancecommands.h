#pragma once
// `kavrin-cli rating --chance` and `kavrin-cli scenario test FILE --tests N --chance`: the
// stakes against random play, and the survival of the drawn combinations in a backtest.
#include "cli/tableoutput.h"

namespace kavrin {

class TTemplateMain;

// The table "Проверка на случайность" of the stakes file; its verdict goes to the host as
// information (stderr: "info: …").
void PrintChanceTable(TTemplateMain& main, TCliOutput& out);
// The survival table of the last backtest ("Итоги теста").
void PrintSurvivalTable(const TTemplateMain& main, TCliOutput& out);

}  // namespace kavrin
