#pragma once
// `kavrin-cli systems …` and `catalog …`: the local systems folder, the maker's systems catalog
// and the scenario catalog, through the same operations as the window's commands.
#include <string>

namespace kavrin {

class TTemplateMain;
class CliArgs;
class TCliOutput;

// `systems local|list|download|publish|delete` or `catalog list|download|publish|rate|delete` (NAME as "systems list") with its
// arguments. Tables go to `out` header first; bad arguments raise CliUsageError, failures are
// shown through the host as the window shows them.
void OnlineCommand(TTemplateMain& main, const std::string& name, CliArgs& args, TCliOutput& out);

}  // namespace kavrin
