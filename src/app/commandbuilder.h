#pragma once
// How the command table is written: an entry filled one property at a time, the table it goes
// into, and the binding of an area's member functions. The table's parts, one per group of
// menus, each fill their entries through these (commandtable.cpp puts them together).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/commandtable.h"

namespace kavrin {

class TTemplateMain;

class TEntry {
 public:
  explicit TEntry(TCommand& command) : c_(command) {}
  TEntry& Key(const char* key, TShortcutScope scope = TShortcutScope::Window) {
    c_.Shortcut = key;
    c_.Scope = scope;
    return *this;
  }
  TEntry& Hint(const std::string& hint) {
    c_.Hint = hint;
    return *this;
  }
  TEntry& Check(std::function<bool()> checked) {
    c_.Checked = std::move(checked);
    return *this;
  }
  TEntry& Context(unsigned menus, int place = 0) {
    c_.ContextMenus = menus;
    c_.ContextPlace = place;
    return *this;
  }
  TEntry& Submenu(const char* caption) {
    c_.Submenu = caption;
    return *this;
  }
  TEntry& Radio(const char* group) {
    c_.RadioGroup = group;
    return *this;
  }
  TEntry& Icon(const char* name) {
    c_.Icon = name;
    return *this;
  }

 private:
  TCommand& c_;
};

class TTableBuilder {
 public:
  TTableBuilder(TTemplateMain& main, std::vector<TCommand>& table) : m_(main), table_(table) {}

  TEntry Add(TCommandMenu menu, std::string name, std::string caption, std::function<bool()> update,
             std::function<void()> execute) {
    TCommand& c = table_.emplace_back();
    c.Name = std::move(name);
    c.Caption = std::move(caption);
    c.Hint = WithoutMnemonic(c.Caption);
    c.Menu = menu;
    c.Update = std::move(update);
    c.Execute = std::move(execute);
    return TEntry(c);
  }
  TTemplateMain& Main() { return m_; }

 private:
  TTemplateMain& m_;
  std::vector<TCommand>& table_;
};

// The entries of one area (or of the application object's own commands), bound to its member
// functions: the usual pair XxxUpdate / XxxExecute, with XxxChecked for a switch. A command that
// takes an argument is one entry per value; the value goes to each member that takes one. What an
// Execute returns is for the CLI, not the window.
template <typename Area>
class TAreaTable {
 public:
  TAreaTable(TTableBuilder& table, Area& area) : t_(table), a_(&area) {}

  template <typename Update, typename Execute, typename... Value>
  TEntry Add(TCommandMenu menu, std::string name, std::string caption, Update update, Execute execute, Value... value) {
    return t_.Add(menu, std::move(name), std::move(caption), Bind(update, value...), Bind(execute, value...));
  }
  template <typename Update, typename Checked, typename Execute, typename... Value>
  TEntry Switch(TCommandMenu menu, std::string name, std::string caption, Update update, Checked checked,
                Execute execute, Value... value) {
    return Add(menu, std::move(name), std::move(caption), update, execute, value...).Check(Bind(checked, value...));
  }
  // A member function of the area as a callable, given the value when it takes one.
  template <typename Member, typename... Value>
  auto Bind(Member member, Value... value) const {
    Area* a = a_;
    return [a, member, value...] {
      if constexpr (std::is_invocable_v<Member, Area&, Value...>)
        return std::invoke(member, *a, value...);
      else
        return std::invoke(member, *a);
    };
  }

 private:
  TTableBuilder& t_;
  Area* a_;
};

// The parts of the table, in the files named.
// datacommands.cpp: the archive, the combination list, the statistics and the draw views.
void AddDrawsCommands(TTableBuilder& t);
void AddCombsCommands(TTableBuilder& t);
void AddStatisticsCommands(TTableBuilder& t);
void AddDrawViewsCommands(TTableBuilder& t);
// playcommands.cpp: stakes, the rating, regular stakes and systems.
void AddStakesCommands(TTableBuilder& t);
void AddRatingsCommands(TTableBuilder& t);
void AddTablesCommands(TTableBuilder& t);
void AddSystemsCommands(TTableBuilder& t);
// scriptcommands.cpp: the scenario and the scenario catalog.
void AddScriptCommands(TTableBuilder& t);
void AddScriptLibraryCommands(TTableBuilder& t);

}  // namespace kavrin
