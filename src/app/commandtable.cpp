#include "app/commandtable.h"

#include <functional>
#include <type_traits>

#include "app/templatemain.h"
#include "core/format.h"
#include "stakes/ratingview.h"

namespace kavrin {
namespace {

using enum TCommandMenu;

// Fills one entry at a time; the hint defaults to the caption.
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
    c.Hint = c.Caption;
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

void AddDrawsCommands(TTableBuilder& t) {
  TAreaTable draws(t, t.Main().Draws);
  TAreaTable app(t, t.Main());
  draws.Add(Draws, "DrawsDownload", "Загрузка", &TDraws::DownloadUpdate, &TDraws::DownloadExecute);
  draws.Add(Draws, "DrawsAdd", "Добавить", &TDraws::AddUpdate, &TDraws::AddExecute).Context(DrawsListMenu);
  draws.Add(Draws, "DrawsEdit", "Изменить", &TDraws::EditUpdate, &TDraws::EditExecute).Context(DrawsListMenu);
  draws.Add(Draws, "DrawsDel", "Удалить", &TDraws::DelUpdate, &TDraws::DelExecute).Context(DrawsListMenu);
  draws.Add(Draws, "DrawsInfo", "Сведения о тираже", &TDraws::InfoUpdate, &TDraws::InfoExecute).Context(DrawsListMenu);
  draws.Switch(Draws, "DrawsSorted", "Упорядочить MIN->MAX", &TDraws::SortedUpdate, &TDraws::SortedChecked,
               &TDraws::SortedExecute);
  draws.Switch(Draws, "ViewColorDraws", "Выделять каналы в списке тиражей", &TDraws::ViewColorUpdate,
               &TDraws::ViewColorChecked, &TDraws::ViewColorExecute);
  draws.Add(Draws, "DrawsImport", "Импорт из CSV-файла", &TDraws::ImportUpdate, &TDraws::ImportExecute);
  draws.Add(Draws, "DrawsExport", "Экспорт в CSV-файл", &TDraws::ExportUpdate, &TDraws::ExportExecute);
  draws.Add(Draws, "DrawsXlsExport", "Экспорт в Microsoft Excel", &TDraws::XlsExportUpdate, &TDraws::XlsExportExecute)
      .Context(DrawsListMenu);
  const char* captions[] = {"По запросу (по умолчанию)", "Автоматически", "Отключено"};
  for (int mode = 0; mode < 3; ++mode)
    app.Switch(Draws, Format("AutoDownload%d", {mode}), captions[mode], &TTemplateMain::AutoDownloadUpdate,
               &TTemplateMain::AutoDownloadChecked, &TTemplateMain::AutoDownloadExecute, mode)
        .Submenu("Автозагрузка при запуске программы")
        .Radio("AutoDownload");
}

void AddCombsCommands(TTableBuilder& t) {
  using enum TShortcutScope;
  TAreaTable combs(t, t.Main().Combs);
  combs.Add(Combs, "CombsGen", "Генерировать", &TCombinations::GenUpdate, &TCombinations::GenExecute).Key("F2");
  combs.Add(Combs, "CombsOpen", "Открыть", &TCombinations::OpenUpdate, &TCombinations::OpenExecute).Key("Ctrl+O");
  combs.Add(Combs, "CombsSave", "Сохранить", &TCombinations::SaveUpdate, &TCombinations::SaveExecute).Key("Ctrl+S");
  combs.Add(Combs, "CombsCopy", "Копировать в буфер", &TCombinations::CopyUpdate, &TCombinations::CopyExecute)
      .Key("Ctrl+C", CombsList)
      .Context(CombsListMenu);
  combs.Add(Combs, "CombsPaste", "Вставить из буфера", &TCombinations::PasteUpdate, &TCombinations::PasteExecute)
      .Key("Ctrl+V", CombsList)
      .Context(CombsListMenu);
  combs.Add(Combs, "CombsSelectAll", "Выделить все", &TCombinations::SelectAllUpdate, &TCombinations::SelectAllExecute)
      .Key("Ctrl+A", CombsList)
      .Context(CombsListMenu);
  combs
      .Add(Combs, "CombsCheckNums", "Количество уникальных номеров", &TCombinations::CheckNumsUpdate,
           &TCombinations::CheckNumsExecute)
      .Context(CombsListMenu);
  combs
      .Add(Combs, "CombsFindInDraws", "Проверить по архиву тиражей", &TCombinations::FindInDrawsUpdate,
           &TCombinations::FindInDrawsExecute)
      .Key("Ctrl+F")
      .Context(CombsListMenu);
  combs.Add(Combs, "CombsInfo", "Сведения о комбинации", &TCombinations::InfoUpdate, &TCombinations::InfoExecute)
      .Context(CombsListMenu);
  combs.Switch(Combs, "ViewColorCombs", "Выделять каналы в списке комбинаций", &TCombinations::ViewColorUpdate,
               &TCombinations::ViewColorChecked, &TCombinations::ViewColorExecute)
      .Context(CombsListMenu, 10);
  combs
      .Add(Combs, "CombsDelExists", "Исключить тиражи", &TCombinations::DelExistsUpdate,
           &TCombinations::DelExistsExecute)
      .Key("Ctrl+E");
  combs
      .Add(Combs, "CombsDelSelected", "Удалить выделенные", &TCombinations::DelSelectedUpdate,
           &TCombinations::DelSelectedExecute)
      .Key("Ctrl+Del", CombsList)
      .Context(CombsListMenu);
  combs.Add(Combs, "CombsUndo", "Отменить", &TCombinations::UndoUpdate, &TCombinations::UndoExecute).Key("Ctrl+Z");
}

void AddStatisticsCommands(TTableBuilder& t) {
  TAreaTable statistics(t, t.Main().Statistics);
  TAreaTable combs(t, t.Main().Combs);
  statistics.Add(Statistics, "StatRefresh", "Обновить", &TStatistics::RefreshUpdate, &TStatistics::RefreshExecute);
  combs
      .Add(Statistics, "StatFilter_Include", "Оставить выделенные", &TCombinations::StatFilterUpdate,
           &TCombinations::StatFilterExecute, TFilterMode::Include)
      .Key("F7")
      .Context(StatisticsTableMenu);
  combs
      .Add(Statistics, "StatFilter_Exclude", "Удалить выделенные", &TCombinations::StatFilterUpdate,
           &TCombinations::StatFilterExecute, TFilterMode::Exclude)
      .Key("Ctrl+F7")
      .Context(StatisticsTableMenu);
  statistics.Switch(Statistics, "StatFullSet", "Использовать сравнение с полным набором комбинаций",
                    &TStatistics::FullSetUpdate, &TStatistics::FullSetChecked, &TStatistics::FullSetExecute);
  statistics.Switch(Statistics, "StatTotalLine", "График идеального распределения", &TStatistics::TotalLineUpdate,
                    &TStatistics::TotalLineChecked, &TStatistics::TotalLineExecute);
  statistics.Add(Statistics, "StatDescription", "Описание статистики", &TStatistics::DescriptionUpdate,
                 &TStatistics::DescriptionExecute);
  statistics.Add(Statistics, "StatXlsExport", "Экспорт статистики в Microsoft Excel", &TStatistics::XlsExportUpdate,
                 &TStatistics::XlsExportExecute)
      .Context(StatisticsTableMenu, 10);
  statistics.Add(Statistics, "StatFavorites", "Избранные статистики", &TStatistics::FavoritesUpdate,
                 &TStatistics::FavoritesExecute);
  statistics.Add(Statistics, "StatAllMethods", "Все доступные статистики", &TStatistics::AllMethodsUpdate,
                 &TStatistics::AllMethodsExecute);
}

// The tab switches and the two analysis windows in the statistics menu; the rest on the tabs.
void AddDrawViewsCommands(TTableBuilder& t) {
  TAreaTable views(t, t.Main().DrawViews);
  using V = TDrawViews;
  views.Switch(Statistics, "TabGraps", "Вкладка \"Графики\"", &V::TabGrapsUpdate, &V::TabGrapsChecked,
               &V::TabGrapsExecute);
  views.Switch(Statistics, "TabCard", "Вкладка \"Карта\"", &V::TabCardUpdate, &V::TabCardChecked, &V::TabCardExecute);
  views.Switch(Statistics, "TabLayout", "Вкладка \"Схема\"", &V::TabLayoutUpdate, &V::TabLayoutChecked,
               &V::TabLayoutExecute);
  views.Switch(Statistics, "TabWeek", "Вкладка \"Неделя\"", &V::TabWeekUpdate, &V::TabWeekChecked, &V::TabWeekExecute);
  views.Add(Statistics, "TotalSumCombs", "Распределение сумм тиражей и всех возможных комбинаций",
            &V::TotalSumCombsUpdate, &V::TotalSumCombsExecute);
  views.Add(Statistics, "AnalyzeRepeats", "Количество повторов в зависимости от тиража", &V::AnalyzeRepeatsUpdate,
            &V::AnalyzeRepeatsExecute);

  views.Add(NoMenu, "DrawsGraphDraw", "Обновить", &V::DrawsGraphDrawUpdate, &V::DrawsGraphDrawExecute);
  views.Switch(NoMenu, "ViewColorCard", "Выделять каналы в карте тиражей", &V::ViewColorCardUpdate,
               &V::ViewColorCardChecked, &V::ViewColorCardExecute)
      .Context(CardGridMenu, 20);
  views.Switch(NoMenu, "ViewColorCardSequences", "Выделять последовательности в карте тиражей",
               &V::ViewColorCardSequencesUpdate, &V::ViewColorCardSequencesChecked, &V::ViewColorCardSequencesExecute)
      .Context(CardGridMenu, 21);
  views.Add(NoMenu, "CardFilter_Include", "Оставить выделенные", &V::CardFilter_IncludeUpdate,
            &V::CardFilter_IncludeExecute)
      .Context(CardGridMenu, 0);
  views.Add(NoMenu, "CardFilter_Exclude", "Удалить выделенные", &V::CardFilter_ExcludeUpdate,
            &V::CardFilter_ExcludeExecute)
      .Context(CardGridMenu, 1);
  views.Add(NoMenu, "CardXlsExport", "Экспорт карты тиражей в Microsoft Excel", &V::CardXlsExportUpdate,
            &V::CardXlsExportExecute)
      .Context(CardGridMenu, 10);
  views.Switch(NoMenu, "ViewShemaGradient", "Градиентная раскраска схемы", &V::ViewShemaGradientUpdate,
               &V::ViewShemaGradientChecked, &V::ViewShemaGradientExecute);
  views.Add(NoMenu, "LayoutCalc", "Обновить", &V::LayoutCalcUpdate, &V::LayoutCalcExecute);
  views.Add(NoMenu, "LayoutFilter_Include", "Оставить выделенные", &V::LayoutFilter_IncludeUpdate,
            &V::LayoutFilter_IncludeExecute)
      .Context(LayoutGridMenu);
  views.Add(NoMenu, "LayoutFilter_Exclude", "Удалить выделенные", &V::LayoutFilter_ExcludeUpdate,
            &V::LayoutFilter_ExcludeExecute)
      .Context(LayoutGridMenu);
  views.Add(NoMenu, "LayoutCmpCalc", "Обновить", &V::LayoutCmpCalcUpdate, &V::LayoutCmpCalcExecute);
  views.Add(NoMenu, "LayoutXlsExport", "Экспорт схемы в Microsoft Excel", &V::LayoutXlsExportUpdate,
            &V::LayoutXlsExportExecute)
      .Context(LayoutGridMenu, 10);
  views.Add(NoMenu, "WeekStatCalc", "Обновить", &V::WeekStatCalcUpdate, &V::WeekStatCalcExecute);
  views.Switch(NoMenu, "ViewWeekChartMode", "График по дням недели", &V::ViewWeekChartModeUpdate,
               &V::ViewWeekChartModeChecked, &V::ViewWeekChartModeExecute)
      .Context(WeekGridMenu, 10);
  views.Switch(NoMenu, "ViewWeekChartType", "График / диаграмма", &V::ViewWeekChartTypeUpdate,
               &V::ViewWeekChartTypeChecked, &V::ViewWeekChartTypeExecute)
      .Context(WeekGridMenu, 11);
  views.Add(NoMenu, "WeekFilter_Include", "Оставить выделенные", &V::WeekFilter_IncludeUpdate,
            &V::WeekFilter_IncludeExecute)
      .Context(WeekGridMenu, 0);
  views.Add(NoMenu, "WeekFilter_Exclude", "Удалить выделенные", &V::WeekFilter_ExcludeUpdate,
            &V::WeekFilter_ExcludeExecute)
      .Context(WeekGridMenu, 1);
  views.Add(NoMenu, "WeekXlsExport", "Экспорт статистики по дням недели в Microsoft Excel", &V::WeekXlsExportUpdate,
            &V::WeekXlsExportExecute)
      .Context(WeekGridMenu, 20);
}

void AddStakesCommands(TTableBuilder& t) {
  using enum TShortcutScope;
  TAreaTable stakes(t, t.Main().Stakes);
  stakes.Add(Stakes, "StakeAdd", "Сделать ставку", &TStakes::AddUpdate, &TStakes::AddExecute).Key("F4")
      .Context(StakesGridMenu, 0);
  stakes
      .Add(Stakes, "StakeAddRandom", "Сделать случайную ставку", &TStakes::AddRandomUpdate, &TStakes::AddRandomExecute)
      .Key("Ctrl+F4")
      .Context(StakesGridMenu, 1);
  // Alt+F4 closes the window and Ctrl+Alt+F4 switches the console on Linux: neither reaches us.
  stakes
      .Add(Stakes, "StakeAddSelected", "Сделать ставки для выделенных комбинаций", &TStakes::AddSelectedUpdate,
           &TStakes::AddSelectedExecute)
      .Key("Shift+F4")
      .Context(StakesGridMenu, 2);
  stakes
      .Add(Stakes, "StakeAddAll", "Сделать ставки для всех комбинаций", &TStakes::AddAllUpdate, &TStakes::AddAllExecute)
      .Key("Ctrl+Shift+F4")
      .Context(StakesGridMenu, 3);
  stakes.Add(Stakes, "StakeDel", "Удалить ставку", &TStakes::DelUpdate, &TStakes::DelExecute)
      .Key("Ctrl+Del", StakesGrid)
      .Context(StakesGridMenu, 10);
  stakes.Add(Stakes, "StakeFilter", "Удалить по условию", &TStakes::FilterUpdate, &TStakes::FilterExecute).Key("Alt+D")
      .Context(StakesGridMenu, 11);
  stakes.Add(Stakes, "StakeClear", "Удалить все ставки", &TStakes::ClearUpdate, &TStakes::ClearExecute)
      .Key("Ctrl+Shift+Del")
      .Context(StakesGridMenu, 12);
  stakes.Add(Stakes, "StakesCheckManual", "Проверить ставки", &TStakes::CheckManualUpdate, &TStakes::CheckManualExecute)
      .Key("Ctrl+F5")
      .Context(StakesGridMenu, 20);
  stakes.Switch(Stakes, "LogStakes", "Журналы ставок", &TStakes::LogUpdate, &TStakes::LogChecked, &TStakes::LogExecute)
      .Context(StakesGridMenu, 30);
  stakes.Switch(Stakes, "StakesScroll", "Прокручивать список при добавлении", &TStakes::ScrollUpdate,
                &TStakes::ScrollChecked, &TStakes::ScrollExecute)
      .Context(StakesGridMenu, 31);
  stakes.Switch(Stakes, "StakesCheckLine", "Проверять ставки после каждой строки сценария", &TStakes::CheckLineUpdate,
                &TStakes::CheckLineChecked, &TStakes::CheckLineExecute)
      .Context(StakesGridMenu, 32);
  stakes.Add(Stakes, "LogStakesDelete", "Удалить журналы ставок", &TStakes::LogDeleteUpdate,
             &TStakes::LogDeleteExecute)
      .Context(StakesGridMenu, 33);
  stakes.Add(Stakes, "StakesXlsExport", "Экспорт ставок в Microsoft Excel", &TStakes::XlsExportUpdate,
             &TStakes::XlsExportExecute)
      .Context(StakesGridMenu, 40);
}

void AddRatingsCommands(TTableBuilder& t) {
  TAreaTable ratings(t, t.Main().Ratings);
  TAreaTable scenarios(t, t.Main().Scenarios);
  ratings.Add(Ratings, "RatingsRefresh", "Обновить рейтинг", &TRatings::RefreshUpdate, &TRatings::RefreshExecute)
      .Key("F5")
      .Context(RatingsListMenu, 30);
  ratings.Add(Ratings, "RatingsExport", "Экспорт рейтинга в CSV-файл", &TRatings::ExportUpdate,
              &TRatings::ExportExecute)
      .Context(RatingsListMenu, 31);
  ratings.Add(Ratings, "RatingsXlsExport", "Экспорт рейтинга в Microsoft Excel", &TRatings::XlsExportUpdate,
              &TRatings::XlsExportExecute)
      .Context(RatingsListMenu, 32);
  for (int mode = 0; mode < static_cast<int>(RatingsEffModes().size()); ++mode) {
    const TEffModeCommand& command = RatingsEffModes()[mode];
    ratings
        .Switch(Ratings, Format("RatingsEffMode%d", {mode}), command.Caption, &TRatings::EffModeUpdate,
                &TRatings::EffModeChecked, &TRatings::EffModeExecute, mode)
        .Hint(command.Hint)
        .Radio("RatingsEffMode")
      .Context(RatingsListMenu, 20 + mode);
  }
  ratings
      .Add(Ratings, "StakesGraphDraws", "Суммарный профит по тиражам", &TRatings::StakesGraphDrawsUpdate,
           &TRatings::StakesGraphDrawsExecute)
      .Key("F6")
      .Context(StakesGridMenu, 21);
  ratings
      .Add(Ratings, "StakesGraphOverlap", "График совпадений ставок", &TRatings::StakesGraphOverlapUpdate,
           &TRatings::StakesGraphOverlapExecute)
      .Key("Ctrl+F6")
      .Context(RatingsListMenu, 1);
  // Alt+F6 switches between the windows of one program in common Linux desktops.
  ratings
      .Add(Ratings, "StakesGraphProfits", "График профита ставок", &TRatings::StakesGraphProfitsUpdate,
           &TRatings::StakesGraphProfitsExecute)
      .Key("Shift+F6")
      .Context(RatingsListMenu, 2);
  ratings.Add(Ratings, "RatingsGraphOverlap", "Количество совпадений", &TRatings::GraphOverlapUpdate,
              &TRatings::GraphOverlapExecute)
      .Context(RatingsListMenu, 0);
  scenarios.Add(Ratings, "RatingsToScript", "Добавить в сценарий", &TScenarios::RatingsToScriptUpdate,
                &TScenarios::RatingsToScriptExecute)
      .Context(RatingsListMenu, 10);
  ratings.Add(Ratings, "RatingsChance", "Проверка на случайность", &TRatings::ChanceUpdate, &TRatings::ChanceExecute)
      .Hint("Сравнить проверенные ставки каждого комментария со случайной игрой тех же ставок")
      .Context(RatingsListMenu, 11);
}

void AddTablesCommands(TTableBuilder& t) {
  TAreaTable tables(t, t.Main().Tables);
  tables
      .Switch(Tables, "TabTables", "Вкладка \"Регуляры\"", &TTables::TabUpdate, &TTables::TabChecked,
              &TTables::TabExecute)
      .Hint("Скрыть / показать вкладку \"Регулярные ставки\"");
  tables.Add(Tables, "TablesAdd", "Добавить регулярную ставку", &TTables::AddUpdate, &TTables::AddExecute)
      .Hint("Добавить регулярную табличную ставку")
      .Context(TablesListMenu);
  tables.Add(Tables, "TablesDel", "Удалить регулярную ставку", &TTables::DelUpdate, &TTables::DelExecute)
      .Hint("Удалить выделенные регулярные табличные ставки")
      .Context(TablesListMenu);
  tables
      .Add(Tables, "TablesStakeAdd", "Сделать ставку по регуляру", &TTables::StakeAddUpdate, &TTables::StakeAddExecute)
      .Hint("Создать ставку по выделенному регуляру")
      .Context(TablesListMenu);
  tables.Add(Tables, "TablesStakeTest", "Тест регуляров", &TTables::StakeTestUpdate, &TTables::StakeTestExecute)
      .Hint("Тестирование регулярных ставок")
      .Context(TablesListMenu);
}

void AddScriptCommands(TTableBuilder& t) {
  using enum TShortcutScope;
  TAreaTable scenarios(t, t.Main().Scenarios);
  scenarios.Add(Script, "ScriptOpen", "Открыть", &TScenarios::OpenUpdate, &TScenarios::OpenExecute).Key("Ctrl+J");
  scenarios.Add(Script, "ScriptSave", "Сохранить", &TScenarios::SaveUpdate, &TScenarios::SaveExecute).Key("Ctrl+I");
  // Ctrl+Ins is also the copy key of text fields.
  scenarios.Add(Script, "ScriptAdd", "Добавить фильтры", &TScenarios::AddUpdate, &TScenarios::AddExecute)
      .Key("Ctrl+Ins", ScriptList)
      .Context(ScriptListMenu);
  scenarios.Add(Script, "ScriptEmpty", "Добавить разделитель", &TScenarios::EmptyUpdate, &TScenarios::EmptyExecute)
      .Key("Ctrl+Alt+Ins", ScriptList)
      .Context(ScriptListMenu);
  scenarios.Add(Script, "ScriptLoad", "Добавить сценарий", &TScenarios::LoadUpdate, &TScenarios::LoadExecute);
  scenarios.Add(Script, "ScriptClone", "Клонировать", &TScenarios::CloneUpdate, &TScenarios::CloneExecute)
      .Key("Ctrl+K")
      .Context(ScriptListMenu);
  scenarios.Add(Script, "ScriptEdit", "Изменить", &TScenarios::EditUpdate, &TScenarios::EditExecute)
      .Key("Ctrl+Return", ScriptList)
      .Context(ScriptListMenu);
  scenarios.Add(Script, "ScriptDel", "Удалить", &TScenarios::DelUpdate, &TScenarios::DelExecute)
      .Key("Ctrl+Del", ScriptList)
      .Context(ScriptListMenu);
  scenarios.Add(Script, "ScriptClr", "Удалить все", &TScenarios::ClrUpdate, &TScenarios::ClrExecute)
      .Context(ScriptListMenu);
  // Ctrl+Up and Ctrl+Down move the current row of any other list.
  scenarios.Add(Script, "ScriptUp", "Переместить вверх", &TScenarios::UpUpdate, &TScenarios::UpExecute)
      .Key("Ctrl+Up", ScriptList)
      .Context(ScriptListMenu);
  scenarios.Add(Script, "ScriptDown", "Переместить вниз", &TScenarios::DownUpdate, &TScenarios::DownExecute)
      .Key("Ctrl+Down", ScriptList)
      .Context(ScriptListMenu);
  scenarios.Add(Script, "ScriptRun", "Прогноз", &TScenarios::RunUpdate, &TScenarios::RunExecute).Key("F10");
  scenarios.Add(Script, "ScriptTest", "Тест", &TScenarios::TestUpdate, &TScenarios::TestExecute).Key("Ctrl+F10");
  // Window-wide so that it works while the run disables the lists; a focused text field keeps its
  // own Ctrl+X.
  scenarios.Add(Script, "ScriptStop", "Стоп", &TScenarios::StopUpdate, &TScenarios::StopExecute).Key("Ctrl+X");
  scenarios.Switch(Script, "LogToggle", "Журнал выполнения сценария", &TScenarios::LogToggleUpdate,
                   &TScenarios::LogToggleChecked, &TScenarios::LogToggleExecute);
  scenarios.Add(Script, "LogsDelete", "Удалить журналы выполнения сценариев", &TScenarios::LogsDeleteUpdate,
                &TScenarios::LogsDeleteExecute);
}

void AddScriptLibraryCommands(TTableBuilder& t) {
  TAreaTable online(t, t.Main().Online);
  const char* library = "Online каталог сценариев";
  online
      .Switch(Script, "ScriptLibrary", library, &TOnline::ScriptLibraryUpdate, &TOnline::ScriptLibraryChecked,
              &TOnline::ScriptLibraryExecute)
      .Key("Ctrl+L");
  online
      .Add(Script, "ScriptLibraryRefresh", "Обновить", &TOnline::ScriptLibraryRefreshUpdate,
           &TOnline::ScriptLibraryRefreshExecute)
      .Hint("Перезагрузить каталог с сервера")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 40);
  online
      .Add(Script, "ScriptLibraryDownload", "Скачать из каталога", &TOnline::ScriptLibraryDownloadUpdate,
           &TOnline::ScriptLibraryDownloadExecute)
      .Hint("Скачать выбранный сценарий из online-каталога")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 10);
  online
      .Add(Script, "ScriptLibraryUpload", "Опубликовать", &TOnline::ScriptLibraryUploadUpdate,
           &TOnline::ScriptLibraryUploadExecute)
      .Hint("Опубликовать текущий сценарий в online-каталоге")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 11);
  online
      .Add(Script, "ScriptLibraryReplace", "Изменить", &TOnline::ScriptLibraryReplaceUpdate,
           &TOnline::ScriptLibraryReplaceExecute)
      .Hint("Заменить выделенный сценарий в online-каталоге текущим")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 12);
  online
      .Add(Script, "ScriptLibraryDelete", "Удалить", &TOnline::ScriptLibraryDeleteUpdate,
           &TOnline::ScriptLibraryDeleteExecute)
      .Hint("Удалить выделенный сценарий из online-каталога")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 13);
  online
      .Add(Script, "ScriptLibraryView", "Свойства сценария", &TOnline::ScriptLibraryViewUpdate,
           &TOnline::ScriptLibraryViewExecute)
      .Hint("Просмотр сведений о выделенном сценарии")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 0);
  online
      .Add(Script, "ScriptLibraryRates", "Просмотр оценок", &TOnline::ScriptLibraryRatesUpdate,
           &TOnline::ScriptLibraryRatesExecute)
      .Hint("Просмотр оценок сценария пользователями")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 1);
  struct TRate {
    const char* Name;
    int Value;
    const char* Caption;
    std::string Hint;
    int Place;  // in the catalog's context menu: the marks, then removing one's mark and hiding
  };
  const TRate rates[] = {
      {"ScriptLibraryRate0", 0, "Удалить оценку", "Удалить Вашу оценку", 30},
      {"ScriptLibraryRate1", 1, "[ 1 ] - Бесполезно", "Установить оценку \"1\"", 20},
      {"ScriptLibraryRate2", 2, "[ 2 ] - Плохо", "Установить оценку \"2\"", 21},
      {"ScriptLibraryRate3", 3, "[ 3 ] - Удовлетворительно", "Установить оценку \"3\"", 22},
      {"ScriptLibraryRate4", 4, "[ 4 ] - Хорошо", "Установить оценку \"4\"", 23},
      {"ScriptLibraryRate5", 5, "[ 5 ] - Отлично", "Установить оценку \"5\"", 24},
      {"ScriptLibraryHide", -1, "Скрыть сценарий", "Исключить сценарий из Вашего списка", 31},
  };
  for (const TRate& rate : rates) {
    const int value = rate.Value;
    TEntry entry = online
                       .Add(Script, rate.Name, rate.Caption, &TOnline::ScriptLibraryRateUpdate,
                            &TOnline::ScriptLibraryRateExecute, value)
                       .Hint(rate.Hint)
                       .Submenu(library)
                       .Context(ScriptCatalogMenu, rate.Place);
    if (value != 0) entry.Check(online.Bind(&TOnline::ScriptLibraryRateChecked, value));
  }
}

void AddSystemsCommands(TTableBuilder& t) {
  TAreaTable systems(t, t.Main().Systems);
  // Ctrl+J opens a scenario.
  systems
      .Switch(Systems, "SystemsOn", "Системная игра", &TSystems::OnUpdate, &TSystems::OnChecked, &TSystems::OnExecute)
      .Hint("Включить или выключить список систем")
      .Key("Ctrl+Shift+J");
  systems.Add(Systems, "SystemsRefresh", "Обновить", &TSystems::RefreshUpdate, &TSystems::RefreshExecute)
      .Hint("Перезагрузить список с сервера")
      .Context(SystemsListMenu);
  systems.Add(Systems, "SystemsDownload", "Загрузить", &TSystems::DownloadUpdate, &TSystems::DownloadExecute)
      .Hint("Загрузить выделенные системы")
      .Context(SystemsListMenu);
  systems.Add(Systems, "SystemsAdd", "Добавить", &TSystems::AddUpdate, &TSystems::AddExecute)
      .Hint("Добавить свою систему в список")
      .Context(SystemsListMenu);
  systems.Add(Systems, "SystemsProp", "Свойства", &TSystems::PropUpdate, &TSystems::PropExecute)
      .Context(SystemsListMenu);
  systems.Add(Systems, "SystemsDel", "Удалить", &TSystems::DelUpdate, &TSystems::DelExecute)
      .Hint("Удалить свои системы из списка")
      .Context(SystemsListMenu);
  TAreaTable wheels(t, t.Main().Wheels);
  wheels.Add(Systems, "SystemsGenerate", "Создать систему…", &TWheels::GenerateUpdate, &TWheels::GenerateExecute)
      .Hint("Создать систему с гарантией для N чисел")
      .Context(SystemsListMenu, 10);
  wheels.Add(Systems, "SystemsCheck", "Проверить систему", &TWheels::CheckUpdate, &TWheels::CheckExecute)
      .Hint("Гарантии и шансы выделенной системы")
      .Context(SystemsListMenu, 10);
  systems
      .Add(Systems, "SystemStakeAll", "Cистемная игра по списку системы", &TSystems::StakeAllUpdate,
           &TSystems::StakeAllExecute)
      .Key("Ctrl+Alt+J")
      .Context(SystemsListMenu, 20);
  systems
      .Add(Systems, "SystemStakeFilter", "Cистемная игра по списку комбинаций", &TSystems::StakeFilterUpdate,
           &TSystems::StakeFilterExecute)
      .Key("Alt+J")
      .Context(SystemsListMenu, 20);
}

void AddProgramCommands(TTableBuilder& t) {
  TAreaTable app(t, t.Main());
  TAreaTable draws(t, t.Main().Draws);
  app.Add(Program, "EditConfig", "Параметры", &TTemplateMain::EditConfigUpdate, &TTemplateMain::EditConfigExecute);
  app.Add(Program, "EditShredding", "Формулы шинковки", &TTemplateMain::EditShreddingUpdate,
          &TTemplateMain::EditShreddingExecute);
  draws.Add(Program, "EditProxy", "Параметры proxy-сервера", &TDraws::EditProxyUpdate, &TDraws::EditProxyExecute);
  app.Add(Program, "ExitProgram", "Выход", &TTemplateMain::ExitProgramUpdate, &TTemplateMain::ExitProgramExecute);
}

void AddHelpCommands(TTableBuilder& t) {
  TAreaTable app(t, t.Main());
  TAreaTable online(t, t.Main().Online);
  app.Add(Help, "GetHelp", "Справка", &TTemplateMain::GetHelpUpdate, &TTemplateMain::GetHelpExecute).Key("F1");
  app.Add(Help, "About", "О программе", &TTemplateMain::AboutUpdate, &TTemplateMain::AboutExecute);
  for (const TLinkCommand& link : LinkCommands()) {
    const std::string name = link.Name;
    app.Add(Help, name, link.Caption, &TTemplateMain::LinkUpdate, &TTemplateMain::LinkExecute, name);
  }
  online.Add(Help, "CheckUpdate", "Поиск обновлений", &TOnline::CheckUpdateUpdate, &TOnline::CheckUpdateExecute)
      .Hint("Искать обновления программы через интернет");
  online
      .Switch(Help, "AutoSelfUpdate", "Автоматическое обновление", &TOnline::AutoSelfUpdateUpdate,
              &TOnline::AutoSelfUpdateChecked, &TOnline::AutoSelfUpdateExecute)
      .Hint("Автоматическое обновление программы при запуске");
}

}  // namespace

const char* CommandMenuCaption(TCommandMenu menu) {
  switch (menu) {
    case NoMenu: return "";
    case Program: return "Программа";
    case Draws: return "Архив тиражей";
    case Combs: return "Комбинации";
    case Statistics: return "Статистика";
    case Stakes: return "Ставки";
    case Ratings: return "Рейтинг";
    case Tables: return "Регуляры";
    case Script: return "Сценарий";
    case Systems: return "Системы";
    case Help: return "Справка";
  }
  return "";
}

std::vector<TCommand> BuildCommandTable(TTemplateMain& main) {
  std::vector<TCommand> table;
  TTableBuilder t(main, table);
  AddProgramCommands(t);
  AddDrawsCommands(t);
  AddCombsCommands(t);
  AddStatisticsCommands(t);
  AddDrawViewsCommands(t);
  AddStakesCommands(t);
  AddRatingsCommands(t);
  AddTablesCommands(t);
  AddScriptCommands(t);
  AddScriptLibraryCommands(t);
  AddSystemsCommands(t);
  AddHelpCommands(t);
  return table;
}

}  // namespace kavrin
