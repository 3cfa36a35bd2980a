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

// The options ("--window", …) a synopsis names.
std::vector<std::string> SynopsisOptions(const TCommandHelp& help);

// `kavrin-cli help [WORDS…]`: every command, or those whose name starts with WORDS. False when
// no command matches.
bool PrintCommandHelp(const std::vector<std::string>& words, std::ostream& out);

}  // namespace kavrin
