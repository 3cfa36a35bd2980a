#pragma once
// `kavrin-cli update check [--install]`: the update check of the window's command, against the
// configured update source.
#include <functional>
#include <string>

namespace kavrin {

class TTemplateMain;
class CliArgs;

// Prints "Обновлений не найдено!" or the offered version's Description as a line; with --install
// the update is installed when the user's answer is yes (--yes). Every other message and error
// goes to the host as in the window. Bad arguments raise CliUsageError.
void UpdateCheckCommand(TTemplateMain& main, CliArgs& args, const std::function<void(const std::string&)>& printLine);

}  // namespace kavrin
