#pragma once
// What `kavrin-cli help` tells of each command. The manual page and the shell completion are
// checked against this table, so a command added here is documented everywhere.
#include <ostream>
#include <string>
#include <vector>

namespace kavrin {

struct TCommandHelp {
  const char* Name;      // "draws list": the command's words
  const char* Synopsis;  // its arguments and options after the name
  const char* Does;      // one sentence
  const char* Prints;    // its output on stdout
};

// In the order of the usage text.
const std::vector<TCommandHelp>& CommandHelp();

// A synopsis read as a grammar: its options, each with the placeholder of its value (empty for a
// switch), and how many plain arguments it takes.
struct TSynopsis {
  struct TOption {
    std::string Name;   // "--window"
    std::string Value;  // "N"; empty for a switch
  };
  std::vector<TOption> Options;          // in synopsis order, each once
  std::vector<std::string> Positionals;  // "FILE", "CODE": the placeholders in order
  size_t MinPositionals = 0;
  bool ManyPositionals = false;  // the last may be repeated ("[CODE …]")
};
TSynopsis ParseSynopsis(const std::string& synopsis);

// The options ("--window", …) a synopsis names.
std::vector<std::string> SynopsisOptions(const TCommandHelp& help);

// The arguments of command `name` against its synopsis, before anything is opened: every option
// known and given its value, a whole number where the value is N, K, M or S, as many plain
// arguments as it takes. Throws CliUsageError. What depends on the data (ranges up to the
// archive's size, files that must exist) is the command's own check.
void CheckSynopsis(const std::string& name, const std::vector<std::string>& args);

// `kavrin-cli help [WORDS…]`: every command, or those whose name starts with WORDS. False when
// no command matches.
bool PrintCommandHelp(const std::vector<std::string>& words, std::ostream& out);

}  // namespace kavrin
