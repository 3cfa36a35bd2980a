#pragma once
// kavrin-cli commands of the stakes and regular stakes, each as the window's command after its
// dialog: the dialog's fields come from the arguments and pass the same checks, with the same
// messages.
#include <ostream>
#include <string>

#include "cli/tableoutput.h"

namespace kavrin {

class TTemplateMain;
class CliArgs;

// `stakes add --numbers "a;b;…" [--draw N] [--comment TEXT]`: a stake as the stake dialog makes it.
void StakesAddCommand(TTemplateMain& main, CliArgs& args);
// `stakes delete --overlaps COND`, COND one of =K, >K, >=K, <K, <=K with K 0..5: the count deleted
// on stderr.
void StakesDeleteCommand(TTemplateMain& main, CliArgs& args, std::ostream& err);

// `tables list|add|stake|test`: the regular stakes, whatever the visibility of their tab (shown
// for the run only). `verb` is the second word.
void TablesCommand(TTemplateMain& main, const std::string& verb, CliArgs& args, TCliOutput& out);

}  // namespace kavrin
