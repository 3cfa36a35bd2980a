#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>

#include "app/datadir.h"
#include "cli/cli.h"
#include "cli/consolehost.h"
#include "online/folderreplacement.h"

namespace {

// The columns of the terminal on standard error; 0 when it is no terminal.
int ErrorTerminalColumns() {
  if (!isatty(STDERR_FILENO)) return 0;
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace

int main(int argc, char** argv) {
  // An update that a kill or a crash interrupted is settled before anything else of the program
  // reads its files.
  const std::string unsettled = kavrin::RecoverFolderReplacement(kavrin::ProgramDir());
  if (!unsettled.empty())
    kavrin::ConsoleHost(std::cerr, false, kavrin::TConsoleProgress::None)
        .ShowError(std::string(kavrin::ReplacementRecoveryError) + "\r\r" + unsettled);
  std::vector<std::string> args(argv + 1, argv + argc);
  return kavrin::RunCli(args, std::cout, std::cerr, ErrorTerminalColumns());
}
