// The commands of stakes, the rating, regular stakes and systems.
#include "app/commandbuilder.h"
#include "app/templatemain.h"
#include "core/format.h"
#include "stakes/ratingview.h"

namespace kavrin {

using enum TCommandMenu;

// Registers the stakes tab's commands. Each Add gives the menu, a command name, the caption (the
// letter after & is its access key), the method that tells whether the command is enabled and the
// method it runs. The chained calls add a shortcut, a context-menu entry, a hint and an icon.
void AddStakesCommands(TTableBuilder& t) {
  using enum TShortcutScope;
  // Ties these registrations to the stakes area of the main object, whose TStakes member functions
  // are passed as the Update and Execute methods.
  TAreaTable stakes(t, t.Main().Stakes);
  // F4 and its Ctrl, Shift and Ctrl+Shift forms make one family: one stake, a random one, one per
  // selected combination, and one per combination of the working list. Their context entries are 0
  // to 3.
  stakes.Add(Stakes, "StakeAdd", "&Сделать ставку", &TStakes::AddUpdate, &TStakes::AddExecute)
      .Key("F4")
      .Context(StakesGridMenu, 0)
      .Hint("Ставка на следующий тираж с выделенной комбинацией")
      .Icon("list-add");
  stakes
      .Add(Stakes, "StakeAddRandom", "Сделать слу&чайную ставку", &TStakes::AddRandomUpdate, &TStakes::AddRandomExecute)
      .Key("Ctrl+F4")
      .Context(StakesGridMenu, 1)
      .Hint("Ставка на случайную комбинацию из рабочего списка");
  // Alt+F4 closes the window and Ctrl+Alt+F4 switches the console on Linux: neither reaches us.
  stakes
      .Add(Stakes, "StakeAddSelected", "Сделать ставки для в&ыделенных комбинаций", &TStakes::AddSelectedUpdate,
           &TStakes::AddSelectedExecute)
      .Key("Shift+F4")
      .Context(StakesGridMenu, 2)
      .Hint("По одной ставке на каждую выделенную комбинацию");
  stakes
      .Add(Stakes, "StakeAddAll", "Сделать ставки для вс&ех комбинаций", &TStakes::AddAllUpdate,
           &TStakes::AddAllExecute)
      .Key("Ctrl+Shift+F4")
      .Context(StakesGridMenu, 3)
      .Hint("По одной ставке на каждую комбинацию рабочего списка");
  // This is the only shortcut in this function given a scope, StakesGrid; the others are
  // registered without one.
  stakes.Add(Stakes, "StakeDel", "&Удалить ставку", &TStakes::DelUpdate, &TStakes::DelExecute)
      .Key("Ctrl+Del", StakesGrid)
      .Context(StakesGridMenu, 10)
      .Hint("Удалить выделенные строки файла ставок")
      .Icon("list-remove");
  // The context numbers step by tens between kinds of command: adding 0 to 3, deleting 10 to 12,
  // checking 20, switches and logs 30 to 33, export 40.
  stakes.Add(Stakes, "StakeFilter", "Удалить по ус&ловию", &TStakes::FilterUpdate, &TStakes::FilterExecute)
      .Key("Alt+D")
      .Context(StakesGridMenu, 11)
      .Hint("Удалить проверенные ставки по числу совпадений");
  stakes.Add(Stakes, "StakeClear", "Удалить &все ставки", &TStakes::ClearUpdate, &TStakes::ClearExecute)
      .Key("Ctrl+Shift+Del")
      .Context(StakesGridMenu, 12)
      .Hint("Очистить файл ставок целиком")
      .Icon("edit-clear");
  stakes
      .Add(Stakes, "StakesCheckManual", "&Проверить ставки", &TStakes::CheckManualUpdate, &TStakes::CheckManualExecute)
      .Key("Ctrl+F5")
      .Context(StakesGridMenu, 20)
      .Hint("Сверить непроверенные ставки с архивом тиражей");
  // Switch takes a third method, the Checked one, which reports the switch's current state; Update
  // and Execute work as they do for Add.
  stakes.Switch(Stakes, "LogStakes", "&Журналы ставок", &TStakes::LogUpdate, &TStakes::LogChecked, &TStakes::LogExecute)
      .Context(StakesGridMenu, 30)
      .Hint("Записывать проверенные ставки в журналы");
  stakes
      .Switch(Stakes, "StakesScroll", "Прок&ручивать список при добавлении", &TStakes::ScrollUpdate,
              &TStakes::ScrollChecked, &TStakes::ScrollExecute)
      .Context(StakesGridMenu, 31)
      .Hint("Показывать новую ставку в конце списка сразу после добавления");
  stakes
      .Switch(Stakes, "StakesCheckLine", "Проверять ставки после каждой строки с&ценария", &TStakes::CheckLineUpdate,
              &TStakes::CheckLineChecked, &TStakes::CheckLineExecute)
      .Context(StakesGridMenu, 32)
      .Hint("Проверять ставки после каждой строки сценария, а не в конце прогона");
  stakes
      .Add(Stakes, "LogStakesDelete", "Удалить журн&алы ставок", &TStakes::LogDeleteUpdate, &TStakes::LogDeleteExecute)
      .Context(StakesGridMenu, 33)
      .Hint("Удалить файлы журналов ставок из папки данных");
  stakes
      .Add(Stakes, "StakesXlsExport", "&Экспорт ставок в Microsoft Excel", &TStakes::XlsExportUpdate,
           &TStakes::XlsExportExecute)
      .Context(StakesGridMenu, 40)
      .Hint("Сохранить таблицу ставок в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
}

// Most rating commands are TRatings members, but adding to a scenario is a TScenarios member. That
// is why two area tables are opened over the one builder.
void AddRatingsCommands(TTableBuilder& t) {
  TAreaTable ratings(t, t.Main().Ratings);
  TAreaTable scenarios(t, t.Main().Scenarios);
  // RefreshExecute asks first when rows already exist or the rating file failed to read, because
  // the rebuild replaces them.
  ratings.Add(Ratings, "RatingsRefresh", "&Обновить рейтинг", &TRatings::RefreshUpdate, &TRatings::RefreshExecute)
      .Key("F5")
      .Context(RatingsListMenu, 30)
      .Hint("Пересчитать рейтинг по всем проверенным ставкам")
      .Icon("view-refresh");
  ratings
      .Add(Ratings, "RatingsExport", "&Экспорт рейтинга в CSV-файл", &TRatings::ExportUpdate, &TRatings::ExportExecute)
      .Context(RatingsListMenu, 31)
      .Hint("Сохранить таблицу рейтинга в текстовый файл CSV")
      .Icon("document-export");
  ratings
      .Add(Ratings, "RatingsXlsExport", "Экспорт ре&йтинга в Microsoft Excel", &TRatings::XlsExportUpdate,
           &TRatings::XlsExportExecute)
      .Context(RatingsListMenu, 32)
      .Hint("Сохранить таблицу рейтинга в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
  // Registers one radio switch per efficiency mode, in RatingsEffModes order, passing the index as
  // the mode argument. With three modes the names are RatingsEffMode0 to RatingsEffMode2 and the
  // context entries 20 to 22, all in the RatingsEffMode group. EffModeChecked compares with the
  // stored mode, so only that one shows checked.
  for (int mode = 0; mode < static_cast<int>(RatingsEffModes().size()); ++mode) {
    const TEffModeCommand& command = RatingsEffModes()[mode];
    ratings
        .Switch(Ratings, Format("RatingsEffMode%d", {mode}), command.Caption, &TRatings::EffModeUpdate,
                &TRatings::EffModeChecked, &TRatings::EffModeExecute, mode)
        .Hint(command.Hint)
        .Radio("RatingsEffMode")
        .Context(RatingsListMenu, 20 + mode);
  }
  // This graph is registered with the rating area but sums every stake of the stakes file by draw.
  // Its context entry is in the stakes grid's menu, not the rating list's.
  ratings
      .Add(Ratings, "StakesGraphDraws", "&Суммарный профит по тиражам", &TRatings::StakesGraphDrawsUpdate,
           &TRatings::StakesGraphDrawsExecute)
      .Key("F6")
      .Context(StakesGridMenu, 21)
      .Hint("График выигрыша минус стоимость ставок по тиражам");
  // The overlap and profit graphs need a selected rating row: their Update methods require both a
  // non-empty stakes file and a non-empty selection.
  ratings
      .Add(Ratings, "StakesGraphOverlap", "&График совпадений ставок", &TRatings::StakesGraphOverlapUpdate,
           &TRatings::StakesGraphOverlapExecute)
      .Key("Ctrl+F6")
      .Context(RatingsListMenu, 1)
      .Hint("Совпадения ставок выделенного комментария рейтинга по тиражам");
  // Alt+F6 switches between the windows of one program in common Linux desktops.
  ratings
      .Add(Ratings, "StakesGraphProfits", "График &профита ставок", &TRatings::StakesGraphProfitsUpdate,
           &TRatings::StakesGraphProfitsExecute)
      .Key("Shift+F6")
      .Context(RatingsListMenu, 2)
      .Hint("Профит ставок выделенного комментария рейтинга по тиражам");
  // Unlike the two graphs above, this one is built from the selected rating rows alone, without
  // reading the stakes file.
  ratings
      .Add(Ratings, "RatingsGraphOverlap", "&Количество совпадений", &TRatings::GraphOverlapUpdate,
           &TRatings::GraphOverlapExecute)
      .Context(RatingsListMenu, 0)
      .Hint("Сколько ставок выделенного комментария угадали 0..5 номеров");
  // Its Update and Execute are TScenarios members, hence the scenarios table, while the command
  // itself stays in the Ratings menu.
  scenarios
      .Add(Ratings, "RatingsToScript", "&Добавить в сценарий", &TScenarios::RatingsToScriptUpdate,
           &TScenarios::RatingsToScriptExecute)
      .Context(RatingsListMenu, 10)
      .Hint("Добавить в сценарий строки, давшие выделенные ставки рейтинга");
  ratings.Add(Ratings, "RatingsChance", "Проверка на с&лучайность", &TRatings::ChanceUpdate, &TRatings::ChanceExecute)
      .Hint("Сравнить проверенные ставки каждого комментария со случайной игрой тех же ставок")
      .Context(RatingsListMenu, 11);
}

// None of the regular-stakes commands has a shortcut, and their context entries are given without
// a number.
void AddTablesCommands(TTableBuilder& t) {
  TAreaTable tables(t, t.Main().Tables);
  // The tab switch gets no context entry, so it appears only in the Tables menu.
  tables
      .Switch(Tables, "TabTables", "Вкладка \"&Регуляры\"", &TTables::TabUpdate, &TTables::TabChecked,
              &TTables::TabExecute)
      .Hint("Скрыть / показать вкладку \"Регулярные ставки\"");
  tables.Add(Tables, "TablesAdd", "&Добавить регулярную ставку", &TTables::AddUpdate, &TTables::AddExecute)
      .Hint("Добавить регулярную табличную ставку")
      .Context(TablesListMenu)
      .Icon("list-add");
  tables.Add(Tables, "TablesDel", "&Удалить регулярную ставку", &TTables::DelUpdate, &TTables::DelExecute)
      .Hint("Удалить выделенные регулярные табличные ставки")
      .Context(TablesListMenu)
      .Icon("list-remove");
  tables
      .Add(Tables, "TablesStakeAdd", "&Сделать ставку по регуляру", &TTables::StakeAddUpdate, &TTables::StakeAddExecute)
      .Hint("Создать ставку по выделенному регуляру")
      .Context(TablesListMenu);
  tables.Add(Tables, "TablesStakeTest", "&Тест регуляров", &TTables::StakeTestUpdate, &TTables::StakeTestExecute)
      .Hint("Проверить выделенные регуляры на прошлых тиражах архива")
      .Context(TablesListMenu)
      .Icon("system-run");
}

// Covers list management through the systems area, generating and checking through the wheels
// area, and the two kinds of system play.
void AddSystemsCommands(TTableBuilder& t) {
  TAreaTable systems(t, t.Main().Systems);
  // Ctrl+J opens a scenario.
  systems
      .Switch(Systems, "SystemsOn", "&Системная игра", &TSystems::OnUpdate, &TSystems::OnChecked, &TSystems::OnExecute)
      .Hint("Включить или выключить список систем")
      .Key("Ctrl+Shift+J");
  systems.Add(Systems, "SystemsRefresh", "&Обновить", &TSystems::RefreshUpdate, &TSystems::RefreshExecute)
      .Hint("Перезагрузить список с сервера")
      .Context(SystemsListMenu)
      .Icon("view-refresh");
  systems.Add(Systems, "SystemsDownload", "&Загрузить", &TSystems::DownloadUpdate, &TSystems::DownloadExecute)
      .Hint("Загрузить выделенные системы")
      .Context(SystemsListMenu)
      .Icon("download");
  systems.Add(Systems, "SystemsAdd", "&Добавить", &TSystems::AddUpdate, &TSystems::AddExecute)
      .Hint("Добавить свою систему в список")
      .Context(SystemsListMenu)
      .Icon("list-add");
  systems.Add(Systems, "SystemsProp", "Сво&йства", &TSystems::PropUpdate, &TSystems::PropExecute)
      .Context(SystemsListMenu)
      .Hint("Просмотр / редактирование свойств системы")
      .Icon("document-properties");
  systems.Add(Systems, "SystemsDel", "&Удалить", &TSystems::DelUpdate, &TSystems::DelExecute)
      .Hint("Удалить свои системы из списка")
      .Context(SystemsListMenu)
      .Icon("list-remove");
  // The wheels area supplies TWheels methods, but its commands go to the same Systems menu and
  // context menu. Both share context number 10.
  TAreaTable wheels(t, t.Main().Wheels);
  wheels.Add(Systems, "SystemsGenerate", "Созда&ть систему…", &TWheels::GenerateUpdate, &TWheels::GenerateExecute)
      .Hint("Создать систему с гарантией для N чисел")
      .Context(SystemsListMenu, 10)
      .Icon("document-new");
  wheels.Add(Systems, "SystemsCheck", "&Проверить систему", &TWheels::CheckUpdate, &TWheels::CheckExecute)
      .Hint("Гарантии и шансы выделенной системы")
      .Context(SystemsListMenu, 10)
      .Icon("dialog-information");
  // Ctrl+Alt+J plays every combination of the chosen system, while Alt+J plays only those also in
  // the combinations list. Both share context number 20.
  systems
      .Add(Systems, "SystemStakeAll", "Cистемная игра по списку с&истемы", &TSystems::StakeAllUpdate,
           &TSystems::StakeAllExecute)
      .Key("Ctrl+Alt+J")
      .Context(SystemsListMenu, 20)
      .Hint("Системная игра по всем комбинациям выбранной системы (даже если их нет в списке комбинаций)");
  systems
      .Add(Systems, "SystemStakeFilter", "Cистемная игра по списку &комбинаций", &TSystems::StakeFilterUpdate,
           &TSystems::StakeFilterExecute)
      .Key("Alt+J")
      .Context(SystemsListMenu, 20)
      .Hint("Системная игра только по комбинациям, которые есть и в системе и в списке комбинаций");
}

}  // namespace kavrin
