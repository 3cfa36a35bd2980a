#include "cli/commandhelp.h"

#include <algorithm>
#include <regex>

#include "cli/cliargs.h"
#include "core/inifile.h"

namespace kavrin {

const std::vector<TCommandHelp>& CommandHelp() {
  // clang-format off
  static const std::vector<TCommandHelp> help = {
    {"draws list", "[--limit N]", "The archive of draws, newest first.",
     "Тираж 1 2 3 4 5 E S Дата тиража"},
    {"draws add", "--number N --numbers \"a;b;c;d;e;x\" [--date \"dd.mm.yyyy hh:nn\"]",
     "Appends a draw after the validation of the draw dialog.", "nothing"},
    {"draws import", "FILE [--layout TEXT]",
     "Imports draws from a CSV file; the layout is detected (and printed on stderr) unless --layout "
     "gives it as sep=;|,|tab;header=0|1;cols=number,date,n1,…;date=FORMAT;order=newest-first|oldest-first "
     "(FORMAT: text, dd.mm.yyyy, dd.mm.yy, yyyy-mm-dd, dd/mm/yyyy or mm/dd/yyyy).",
     "the count of draws appended, on stderr"},
    {"draws export", "FILE", "Writes the archive as a CSV file.", "the count of draws written, on stderr"},
    {"draws download", "[--url BASE]", "Brings the archive up to date from the operator's archive pages.",
     "the count of draws appended"},
    {"combs generate", "[--mode M] [--params TEXT] [--out FILE]", "Makes a new combination list.",
     "the count; the list as an .lcv file with --out"},
    {"combs filter", "--in FILE CODE --window N --value TEXT [--value TEXT …] [--exclude] [--offset K] [--out FILE]",
     "Keeps (or with --exclude removes) the combinations whose value of method CODE is one of the TEXTs.",
     "the count"},
    {"stakes list", "", "The stakes table.", "the 9 stakes table columns"},
    {"stakes check", "", "Checks the stakes against the draws.", "the 9 stakes table columns"},
    {"stakes add", "--numbers \"a;b;…\" [--draw N] [--comment TEXT]",
     "A stake as the stake dialog makes it (for the next draw without --draw).", "nothing"},
    {"stakes delete", "--overlaps COND",
     "Deletes the checked stakes whose overlap count meets COND: =K, >K, >=K, <K or <=K, K from 0 to 5.",
     "the count deleted, on stderr"},
    {"tables list", "", "The regular stakes.", "the regular stakes list columns"},
    {"tables add", "[--comment TEXT] (--start \"a;b;c;d;e\" | --previous) [--step N]",
     "A new regular stake from a start combination or from the previous draw.", "the rules added"},
    {"tables stake", "[--rule NAME …]", "Each regular stake's stake for the next draw (all without --rule).",
     "the rules staked"},
    {"tables test", "--tests N [--rule NAME …]", "Tests the regular stakes over the last N draws.",
     "the rating rows touched"},
    {"rating", "[--sort COL[:desc]] [--chance]",
     "The rating of the stakes; --chance: every comment of the checked stakes, as they were, against random draws.",
     "the 18 rating columns, or the table \"Проверка на случайность\""},
    {"methods", "", "Every statistic method in order.", "# Code Group Flags Caption"},
    {"stats", "CODE --window N [--offset K] [--fullset] [--sort COL[:desc]]",
     "The statistics table of method CODE over N draws at offset K, with the full-set comparison "
     "when --fullset is given.", "the 20 table columns"},
    {"value", "CODE --comb \"a b c d e\" [--offset K]",
     "The value a graph method gives for a combination at offset K.", "one integer"},
    {"fullset build", "[CODE …] [--force]",
     "Creates the missing full-set comparison files (of every method without CODE); --force rebuilds them.",
     "one line per file built"},
    {"scenario run", "FILE.lsc [--offset K]", "Runs a scenario once; its stakes go to the stakes file.",
     "the stakes made, as stakes list rows"},
    {"scenario test", "FILE.lsc --tests N [--chance]",
     "Backtests a scenario over the last N draws; --chance prints its survival table.",
     "the rating rows touched, or the survival table"},
    {"view card", "[--limit N]", "The draw card.", "the card grid"},
    {"view schema", "[--depth N] [--offset K]", "The number schema.", "the schema grid"},
    {"view compare", "[--depth N …] [--offset K]", "The five comparison lists of the schema.",
     "Список Тиражи Кол-во Числа"},
    {"view week", "[--depth N] [--offset K]", "The weekday statistics.", "the weekday grid"},
    {"view graph", "CODE [--depth N] [--offset K]", "The draws graph of a graph method.",
     "Тираж Значение Среднее значение Наиболее часто встречающееся значение"},
    {"view sums", "[--ranges]", "The sums comparison over the whole archive.", "Сумма Комбинаций Тиражей"},
    {"view repeats", "[--length N] [--deep M]", "The repeats analysis.",
     "Тираж Совпадений Кол-во повторов Список тиражей"},
    {"systems local", "", "The local system files of the systems folder.", "Файл Числа Блок Комбинаций"},
    {"systems list", "", "The systems catalog of the exchange service.", "the 11 catalog columns"},
    {"systems download", "ID", "Downloads a system of the catalog into the systems folder.", "the file written"},
    {"systems generate", "--numbers N --guarantee T/P [--seconds S] [--save] [--out FILE]",
     "A covering system for N numbers (6..50) that guarantees T if P, searched for at most S seconds "
     "(default 60); --save stores it as the local system for N.",
     "the combinations, one per line; the size, the lower bound and the time on stderr"},
    {"systems check", "FILE [--numbers N]", "The guarantees a system file really gives.",
     "Гарантия Покрыто Всего Процент"},
    {"systems publish", "FILE --numbers N --title TEXT [--description TEXT]",
     "Publishes a system file to the exchange service as the user of [NETWORK]; without --description the "
     "title stands for it.",
     "the new id"},
    {"systems delete", "ID", "Deletes one of the user's published systems.", "nothing"},
    {"catalog list", "", "The scenario catalog.", "the catalog list columns"},
    {"catalog download", "ID", "Downloads a scenario of the catalog into the working scenario.",
     "the lines taken"},
    {"catalog publish", "FILE --title TEXT [--description TEXT]",
     "Publishes a scenario file to the catalog as the user of [NETWORK].", "the new id"},
    {"catalog rate", "ID VALUE [--notes TEXT]", "Rates a catalog scenario 1..5.", "nothing"},
    {"catalog delete", "ID", "Deletes one of the user's published scenarios.", "nothing"},
    {"update check", "[--install]",
     "Checks for a newer version of the program; --install (with --yes) installs what it offers.",
     "the offered version's description, or Обновлений не найдено!"},
  };
  // clang-format on
  return help;
}

namespace {

// The synopsis in words: "[", "]", "(", ")", "|" and "…" stand alone, a quoted text is one word,
// and a bracket that belongs to a word ("COL[:desc]") stays in it.
std::vector<std::string> SynopsisWords(const std::string& synopsis) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < synopsis.size()) {
    const char c = synopsis[i];
    if (c == ' ') {
      ++i;
    } else if (c == '[' || c == ']' || c == '(' || c == ')' || c == '|') {
      words.emplace_back(1, c);
      ++i;
    } else if (synopsis.compare(i, 3, "…") == 0) {
      words.emplace_back("…");
      i += 3;
    } else if (c == '"') {
      const size_t end = synopsis.find('"', i + 1);
      words.push_back(synopsis.substr(i, end - i + 1));
      i = end + 1;
    } else {
      std::string word;
      int open = 0;
      for (; i < synopsis.size() && synopsis[i] != ' '; ++i) {
        const char w = synopsis[i];
        if (w == '[') ++open;
        if ((w == ']' || w == ')') && open == 0) break;
        if (w == ']') --open;
        word += w;
      }
      words.push_back(word);
    }
  }
  return words;
}

bool IsPunctuation(const std::string& word) {
  return word == "[" || word == "]" || word == "(" || word == ")" || word == "|" || word == "…";
}

}  // namespace

TSynopsis ParseSynopsis(const std::string& synopsis) {
  TSynopsis parsed;
  const std::vector<std::string> words = SynopsisWords(synopsis);
  int optional = 0;
  bool lastWasPositional = false;
  for (size_t k = 0; k < words.size(); ++k) {
    const std::string& word = words[k];
    if (word == "[" || word == "(") {
      ++optional;
    } else if (word == "]" || word == ")") {
      --optional;
    } else if (word == "…") {
      if (lastWasPositional) parsed.ManyPositionals = true;
    } else if (word != "|") {
      lastWasPositional = word.rfind("--", 0) != 0;
      if (lastWasPositional) {
        parsed.Positionals.push_back(word);
        if (optional == 0) ++parsed.MinPositionals;
        continue;
      }
      std::string value;
      if (k + 1 < words.size() && !IsPunctuation(words[k + 1]) && words[k + 1].rfind("--", 0) != 0) value = words[++k];
      const bool known = std::any_of(parsed.Options.begin(), parsed.Options.end(),
                                     [&](const TSynopsis::TOption& option) { return option.Name == word; });
      if (!known) parsed.Options.push_back({word, value});
    }
  }
  return parsed;
}

std::vector<std::string> SynopsisOptions(const TCommandHelp& help) {
  std::vector<std::string> options;
  for (const TSynopsis::TOption& option : ParseSynopsis(help.Synopsis).Options) options.push_back(option.Name);
  return options;
}

void CheckSynopsis(const std::string& name, const std::vector<std::string>& args) {
  const auto help = std::find_if(CommandHelp().begin(), CommandHelp().end(),
                                 [&](const TCommandHelp& entry) { return entry.Name == name; });
  if (help == CommandHelp().end()) return;
  const TSynopsis synopsis = ParseSynopsis(help->Synopsis);
  size_t positionals = 0;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg.size() > 1 && arg.rfind("--", 0) == 0) {
      const auto option = std::find_if(synopsis.Options.begin(), synopsis.Options.end(),
                                       [&](const TSynopsis::TOption& known) { return known.Name == arg; });
      if (option == synopsis.Options.end()) throw CliUsageError("unknown option " + arg);
      if (option->Value.empty()) continue;
      if (++k == args.size()) throw CliUsageError("option " + arg + " needs a value");
      int32_t number = 0;
      static const std::regex numeric("[NKMS]");
      if (std::regex_match(option->Value, numeric) && !TextToInt(args[k], number))
        throw CliUsageError(arg + " must be a whole number");
    } else if (++positionals > synopsis.Positionals.size() && !synopsis.ManyPositionals) {
      throw CliUsageError("unexpected argument " + arg);
    }
  }
  if (positionals < synopsis.MinPositionals)
    throw CliUsageError("missing argument " + synopsis.Positionals[positionals]);
}

bool PrintCommandHelp(const std::vector<std::string>& words, std::ostream& out) {
  std::string prefix;
  for (const std::string& word : words) prefix += (prefix.empty() ? "" : " ") + word;
  bool any = false;
  for (const TCommandHelp& help : CommandHelp()) {
    const std::string name = help.Name;
    // "draws" names every draws command, "draws list" the one; "draw" names none.
    if (!prefix.empty() && name != prefix && name.rfind(prefix + " ", 0) != 0) continue;
    if (any) out << "\n";
    any = true;
    out << "kavrin-cli [GLOBAL OPTIONS] " << name << (*help.Synopsis ? " " : "") << help.Synopsis << "\n"
        << "  " << help.Does << "\n"
        << "  Prints: " << help.Prints << "\n";
  }
  return any;
}

}  // namespace kavrin
