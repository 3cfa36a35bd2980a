#include "cli/updatecommands.h"

#include "app/templatemain.h"
#include "cli/cliargs.h"

namespace kavrin {
namespace {

// The window's update dialogs on the console: what the check finds is printed, and only an
// offer the command was asked to install goes to the question (answered by --yes or --no).
class TConsoleUpdate : public TUpdateWindows {
 public:
  TConsoleUpdate(TTemplateMain& main, const std::function<void(const std::string&)>& printLine, bool install)
      : TUpdateWindows(main.Host(), main.Progress()), printLine_(printLine), install_(install) {}
  bool AskInstall(const TUpdateOffer& offer) override {
    printLine_(offer.NewVersion);
    return install_ && TUpdateWindows::AskInstall(offer);
  }
  void NoUpdateFound() override { printLine_(UpdateNotFoundText); }

 private:
  const std::function<void(const std::string&)>& printLine_;
  bool install_;
};

}  // namespace

void UpdateCheckCommand(TTemplateMain& main, CliArgs& args, const std::function<void(const std::string&)>& printLine) {
  const bool install = args.TakeFlag("--install");
  if (auto positionals = args.Positionals(); !positionals.empty())
    throw CliUsageError("unexpected argument " + positionals.front());
  TConsoleUpdate console(main, printLine, install);
  main.Online.SelfUpdateCheck(main.Network.UpdateSource, false, console);
}

}  // namespace kavrin
