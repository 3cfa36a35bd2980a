#pragma once
// `kavrin-cli systems generate` and `systems check`: the generator and the verification of the
// systems tab, headless.
#include <ostream>

namespace kavrin {

class TTemplateMain;
class CliArgs;
class TCliOutput;

// --numbers N --guarantee T/P [--seconds S] [--save] [--out FILE]: the combinations on `out`,
// the size, the bound and the time on `err`. Bad arguments raise CliUsageError.
void SystemsGenerateCommand(TTemplateMain& main, CliArgs& args, TCliOutput& out, std::ostream& err);
// FILE [--numbers N]: one row per guarantee T/P.
void SystemsCheckCommand(TTemplateMain& main, CliArgs& args, TCliOutput& out);

}  // namespace kavrin
