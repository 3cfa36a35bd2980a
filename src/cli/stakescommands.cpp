#include "cli/stakescommands.h"

#include <climits>
#include <map>

#include "app/templatemain.h"
#include "cli/cliargs.h"
#include "core/cp1251.h"
#include "core/textcase.h"

namespace kavrin {
namespace {

// The stake dialog's comment field takes no more.
constexpr size_t StakeCommentFieldLength = 64;

void NoPositionals(const CliArgs& args) {
  const std::vector<std::string> positionals = args.Positionals();
  if (!positionals.empty()) throw CliUsageError("unexpected argument " + positionals.front());
}

std::optional<std::string> TakeComment(CliArgs& args) {
  std::optional<std::string> comment = args.TakeOption("--comment");
  if (comment && Utf8Length(*comment) > StakeCommentFieldLength)
    throw CliUsageError("--comment takes at most " + std::to_string(StakeCommentFieldLength) + " characters");
  return comment;
}

// A refusal of the dialog's check, shown as the dialog shows it: false, as a cancelled dialog.
template <typename Refusal>
bool Accepted(TTemplateMain& main, const Refusal& refusal) {
  if (!refusal) return true;
  main.Host().ShowError(refusal->Message);
  return false;
}

// "=K", ">K", ">=K", "<K" or "<=K": the condition dialog's mode 0..4 and overlap count.
std::pair<int, int> OverlapCondition(const std::string& text) {
  static const std::array<std::string, 5> operators = {"=", ">", ">=", "<", "<="};
  for (int mode = static_cast<int>(operators.size()) - 1; mode >= 0; --mode) {
    const std::string& op = operators[mode];
    if (text.rfind(op, 0) == 0 && text.size() > op.size() && text[op.size()] >= '0' && text[op.size()] <= '9')
      return {mode, ParseIntArgument(text.substr(op.size()), "--overlaps count", 0, DrawSize)};
  }
  throw CliUsageError("--overlaps takes =K, >K, >=K, <K or <=K with K from 0 to 5");
}

// ---- regular stakes ----

void PrintRules(TCliOutput& out, const TTableStakesArray& rules) {
  PrintRow(out, TablesCaptions());
  for (const TTableStakeData& rule : rules) PrintRow(out, TablesRowCells(rule));
}

// The rows of the rules named by --rule (the comment, letter case aside), all rules without one.
std::vector<int> TakeRules(TTemplateMain& main, CliArgs& args) {
  const TTableStakesArray& rules = main.Tables.Rows();
  std::vector<int> rows;
  const std::vector<std::string> names = args.TakeRepeated("--rule");
  for (int row = 0; row < static_cast<int>(rules.size()); ++row)
    if (names.empty() || std::any_of(names.begin(), names.end(),
                                     [&](const std::string& name) { return LocaleSameText(rules[row].Comment, name); }))
      rows.push_back(row);
  for (const std::string& name : names)
    if (std::none_of(rules.begin(), rules.end(), [&](const TTableStakeData& rule) { return LocaleSameText(rule.Comment, name); }))
      throw CliUsageError("no regular stake is named " + name);
  return rows;
}

// `tables add [--comment TEXT] (--start "a;b;c;d;e" | --previous) [--step N]`: one rule, from a
// start combination typed as into the dialog (the one selected combination of the window) or
// from the previous draw's numbers.
void TablesAdd(TTemplateMain& main, CliArgs& args, TCliOutput& out) {
  const std::optional<std::string> comment = TakeComment(args);
  const std::optional<std::string> start = args.TakeOption("--start");
  const bool previous = args.TakeFlag("--previous");
  const std::optional<int> step = args.TakeInt("--step", -NumberMax, NumberMax);
  NoPositionals(args);
  if (previous == start.has_value()) throw CliUsageError("tables add needs either --start \"a;b;c;d;e\" or --previous");

  const int selected = start ? 1 : 0;
  const TTableStakeData rule = RegularTemplate({});
  TRegularDialogFields fields = RegularDialogPrefill(rule, selected);
  if (comment) fields.Comment = *comment;
  if (start) fields.StartText = *start;
  fields.Source = previous ? 1 : 0;
  if (step) fields.Step = *step;
  if (!Accepted(main, ValidateRegularDialog(fields, selected, main.Tables.Rows()))) return;
  const TTableStakeData accepted = RegularFromDialog(rule, fields, selected);
  const TTableStakesArray added = RegularsToAdd(accepted, {TSelectedComb{1, accepted.Start}});
  main.Tables.Add(added);
  PrintRules(out, added);
}

// `tables stake [--rule NAME]…`: each rule's stake for the next draw, as its stake dialog opens.
void TablesStake(TTemplateMain& main, CliArgs& args, TCliOutput& out) {
  const std::vector<int> rows = TakeRules(main, args);
  NoPositionals(args);
  TTableStakesArray staked;
  for (int row : rows) {
    if (!main.Tables.StakeAdd(row, [](TStakeDialogFields&) { return true; })) break;
    staked.push_back(main.Tables.Rows()[row]);
  }
  PrintRules(out, staked);
}

// `tables test --tests N [--rule NAME]…`: the test over the last N draws; the rating rows that its
// checked stakes changed or created, in the rating's order.
void TablesTest(TTemplateMain& main, CliArgs& args, TCliOutput& out) {
  const std::optional<int> tests = args.TakeInt("--tests", 1, std::max(1, main.Draws.Archive().Count() - 1));
  if (!tests) throw CliUsageError("tables test needs --tests N (1 to the number of draws - 1)");
  main.Tables.Selection = TakeRules(main, args);
  NoPositionals(args);
  std::map<std::string, TRatingData> before;
  for (const TRatingData& row : main.Ratings.Rows()) before.emplace(row.Key, row);
  main.Tables.StakeTestRun(*tests);
  PrintRow(out, RatingsCaptions());
  for (int row = 0; row < static_cast<int>(main.Ratings.Rows().size()); ++row) {
    auto old = before.find(main.Ratings.Rows()[row].Key);
    if (old == before.end() || !(old->second == main.Ratings.Rows()[row])) PrintRow(out, main.Ratings.RowText(row));
  }
}

}  // namespace

void StakesAddCommand(TTemplateMain& main, CliArgs& args) {
  const std::optional<std::string> numbers = args.TakeOption("--numbers");
  if (!numbers) throw CliUsageError("stakes add needs --numbers \"a;b;c;d;e\"");
  const std::optional<int> draw = args.TakeInt("--draw", 1, INT_MAX);
  const std::optional<std::string> comment = TakeComment(args);
  NoPositionals(args);
  main.Stakes.AddEdited(main.Stakes.NewStake(StakeManual, {}, ManualStakeComment), [&](TStakeDialogFields& fields) {
    fields.NumbersText = *numbers;
    if (draw) fields.DrawNumber = *draw;
    if (comment) fields.Comment = *comment;
    return Accepted(main, ValidateStakeDialog(fields));
  });
}

void StakesDeleteCommand(TTemplateMain& main, CliArgs& args, std::ostream& err) {
  const std::optional<std::string> condition = args.TakeOption("--overlaps");
  if (!condition) throw CliUsageError("stakes delete needs --overlaps COND (=K, >K, >=K, <K or <=K)");
  const auto [mode, threshold] = OverlapCondition(*condition);
  NoPositionals(args);
  // The window offers the command only for a file with records; there is nothing to delete.
  if (!main.Stakes.NotEmpty()) {
    err << 0 << "\n";
    return;
  }
  const int64_t deleted = main.Stakes.FilterRun(mode, threshold);
  if (deleted >= 0) err << deleted << "\n";
}

void TablesCommand(TTemplateMain& main, const std::string& verb, CliArgs& args, TCliOutput& out) {
  if (!main.View.TabTables) {
    main.View.TabTables = true;
    main.Tables.Load();
  }
  if (verb == "list") {
    NoPositionals(args);
    PrintRules(out, main.Tables.Rows());
  } else if (verb == "add") {
    TablesAdd(main, args, out);
  } else if (verb == "stake") {
    TablesStake(main, args, out);
  } else {
    TablesTest(main, args, out);
  }
}

}  // namespace kavrin
