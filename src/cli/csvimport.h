#pragma once
// `kavrin-cli draws import`: the import of a draw CSV file in any layout it can read.
#include <ostream>

namespace kavrin {

class TTemplateMain;
class CliArgs;
class ConsoleHost;

// `draws import FILE [--layout TEXT]`: the layout detected (or the keys of TEXT over it) goes to
// stderr as "layout: …" in its text form, each line that holds no draw as a warning, then the
// count of draws appended. A file in which no line reads as a draw fails and stores nothing.
void DrawsImportCommand(TTemplateMain& main, ConsoleHost& host, CliArgs& args, std::ostream& err);

}  // namespace kavrin
