#include "app/commandtable.h"

#include <functional>
#include <type_traits>

#include "app/templatemain.h"
#include "core/format.h"
#include "stakes/ratingview.h"

namespace kavrin {
namespace {

using enum TCommandMenu;

// Fills one entry at a time; the hint defaults to the caption without its mnemonic.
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

void AddDrawsCommands(TTableBuilder& t) {
  TAreaTable draws(t, t.Main().Draws);
  TAreaTable app(t, t.Main());
  draws.Add(Draws, "DrawsDownload", "&Загрузка", &TDraws::DownloadUpdate, &TDraws::DownloadExecute)
      .Hint("Загрузить новые тиражи с сайта лотереи в архив")
      .Icon("download");
  draws.Add(Draws, "DrawsAdd", "&Добавить", &TDraws::AddUpdate, &TDraws::AddExecute)
      .Context(DrawsListMenu)
      .Hint("Добавить тираж в архив вручную")
      .Icon("list-add");
  draws.Add(Draws, "DrawsEdit", "&Изменить", &TDraws::EditUpdate, &TDraws::EditExecute)
      .Context(DrawsListMenu)
      .Hint("Изменить номера, дату или номер выделенного тиража")
      .Icon("document-properties");
  draws.Add(Draws, "DrawsDel", "&Удалить", &TDraws::DelUpdate, &TDraws::DelExecute)
      .Context(DrawsListMenu)
      .Hint("Удалить выделенные тиражи из архива")
      .Icon("list-remove");
  draws.Add(Draws, "DrawsInfo", "&Сведения о тираже", &TDraws::InfoUpdate, &TDraws::InfoExecute)
      .Context(DrawsListMenu)
      .Hint("Значения статистик для выделенного тиража и его номера в матрице")
      .Icon("dialog-information");
  draws
      .Switch(Draws, "DrawsSorted", "Уп&орядочить MIN->MAX", &TDraws::SortedUpdate, &TDraws::SortedChecked,
              &TDraws::SortedExecute)
      .Hint("Анализировать номера тиражей по возрастанию, а не в порядке выпадения");
  draws
      .Switch(Draws, "ViewColorDraws", "&Выделять каналы в списке тиражей", &TDraws::ViewColorUpdate,
              &TDraws::ViewColorChecked, &TDraws::ViewColorExecute)
      .Hint("Раскрашивать номера архива по цвету их канала");
  draws.Add(Draws, "DrawsImport", "И&мпорт из CSV-файла", &TDraws::ImportUpdate, &TDraws::ImportExecute)
      .Hint("Добавить в архив тиражи из текстового файла CSV")
      .Icon("document-import");
  draws.Add(Draws, "DrawsExport", "&Экспорт в CSV-файл", &TDraws::ExportUpdate, &TDraws::ExportExecute)
      .Hint("Сохранить весь архив тиражей в текстовый файл CSV")
      .Icon("document-export");
  draws.Add(Draws, "DrawsXlsExport", "Экс&порт в Microsoft Excel", &TDraws::XlsExportUpdate, &TDraws::XlsExportExecute)
      .Context(DrawsListMenu)
      .Hint("Сохранить список тиражей в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
  const char* captions[] = {"&По запросу (по умолчанию)", "&Автоматически", "&Отключено"};
  const char* hints[] = {"При запуске спрашивать, загружать ли новые тиражи",
                         "Загружать новые тиражи при каждом запуске, не спрашивая", "Не загружать тиражи при запуске"};
  for (int mode = 0; mode < 3; ++mode)
    app.Switch(Draws, Format("AutoDownload%d", {mode}), captions[mode], &TTemplateMain::AutoDownloadUpdate,
               &TTemplateMain::AutoDownloadChecked, &TTemplateMain::AutoDownloadExecute, mode)
        .Hint(hints[mode])
        .Submenu("&Автозагрузка при запуске программы")
        .Radio("AutoDownload");
}

void AddCombsCommands(TTableBuilder& t) {
  using enum TShortcutScope;
  TAreaTable combs(t, t.Main().Combs);
  combs.Add(Combs, "CombsGen", "&Генерировать", &TCombinations::GenUpdate, &TCombinations::GenExecute)
      .Key("F2")
      .Hint("Составить новый список комбинаций: полный набор или по параметрам")
      .Icon("document-new");
  combs.Add(Combs, "CombsOpen", "&Открыть", &TCombinations::OpenUpdate, &TCombinations::OpenExecute)
      .Key("Ctrl+O")
      .Hint("Загрузить список комбинаций из файла")
      .Icon("document-open");
  combs.Add(Combs, "CombsSave", "&Сохранить", &TCombinations::SaveUpdate, &TCombinations::SaveExecute)
      .Key("Ctrl+S")
      .Hint("Сохранить список комбинаций в файл")
      .Icon("document-save");
  combs.Add(Combs, "CombsCopy", "&Копировать в буфер", &TCombinations::CopyUpdate, &TCombinations::CopyExecute)
      .Key("Ctrl+C", CombsList)
      .Context(CombsListMenu)
      .Hint("Скопировать выделенные комбинации как текст")
      .Icon("edit-copy");
  combs.Add(Combs, "CombsPaste", "&Вставить из буфера", &TCombinations::PasteUpdate, &TCombinations::PasteExecute)
      .Key("Ctrl+V", CombsList)
      .Context(CombsListMenu)
      .Hint("Сделать рабочим списком комбинации из текста в буфере обмена")
      .Icon("edit-paste");
  combs.Add(Combs, "CombsSelectAll", "В&ыделить все", &TCombinations::SelectAllUpdate, &TCombinations::SelectAllExecute)
      .Key("Ctrl+A", CombsList)
      .Context(CombsListMenu)
      .Hint("Выделить все строки списка комбинаций")
      .Icon("edit-select-all");
  combs
      .Add(Combs, "CombsCheckNums", "Количество &уникальных номеров", &TCombinations::CheckNumsUpdate,
           &TCombinations::CheckNumsExecute)
      .Context(CombsListMenu)
      .Hint("Сколько разных номеров встречается в списке комбинаций");
  combs
      .Add(Combs, "CombsFindInDraws", "&Проверить по архиву тиражей", &TCombinations::FindInDrawsUpdate,
           &TCombinations::FindInDrawsExecute)
      .Key("Ctrl+F")
      .Context(CombsListMenu)
      .Hint("Найти в архиве тиражи, в которых выпала выделенная комбинация")
      .Icon("edit-find");
  combs.Add(Combs, "CombsInfo", "Св&едения о комбинации", &TCombinations::InfoUpdate, &TCombinations::InfoExecute)
      .Context(CombsListMenu)
      .Hint("Значения статистик для выделенной комбинации и ее номера в матрице")
      .Icon("dialog-information");
  combs
      .Switch(Combs, "ViewColorCombs", "Выделять к&аналы в списке комбинаций", &TCombinations::ViewColorUpdate,
              &TCombinations::ViewColorChecked, &TCombinations::ViewColorExecute)
      .Context(CombsListMenu, 10)
      .Hint("Раскрашивать номера комбинаций по цвету их канала");
  combs
      .Add(Combs, "CombsDelExists", "&Исключить тиражи", &TCombinations::DelExistsUpdate,
           &TCombinations::DelExistsExecute)
      .Key("Ctrl+E")
      .Hint("Удалить из списка комбинации последних тиражей архива (их число в поле рядом)");
  combs
      .Add(Combs, "CombsDelSelected", "У&далить выделенные", &TCombinations::DelSelectedUpdate,
           &TCombinations::DelSelectedExecute)
      .Key("Ctrl+Del", CombsList)
      .Context(CombsListMenu)
      .Hint("Удалить выделенные строки из списка комбинаций")
      .Icon("edit-delete");
  combs.Add(Combs, "CombsUndo", "Отме&нить", &TCombinations::UndoUpdate, &TCombinations::UndoExecute)
      .Key("Ctrl+Z")
      .Hint("Вернуть список комбинаций к состоянию до последнего фильтра (один шаг)")
      .Icon("edit-undo");
}

void AddStatisticsCommands(TTableBuilder& t) {
  TAreaTable statistics(t, t.Main().Statistics);
  TAreaTable combs(t, t.Main().Combs);
  statistics.Add(Statistics, "StatRefresh", "&Обновить", &TStatistics::RefreshUpdate, &TStatistics::RefreshExecute)
      .Hint("Пересчитать таблицу статистики по архиву")
      .Icon("view-refresh");
  combs
      .Add(Statistics, "StatFilter_Include", "Ост&авить выделенные", &TCombinations::StatFilterUpdate,
           &TCombinations::StatFilterExecute, TFilterMode::Include)
      .Key("F7")
      .Context(StatisticsTableMenu)
      .Hint("Оставить в списке только комбинации с выделенными значениями статистики");
  combs
      .Add(Statistics, "StatFilter_Exclude", "&Удалить выделенные", &TCombinations::StatFilterUpdate,
           &TCombinations::StatFilterExecute, TFilterMode::Exclude)
      .Key("Ctrl+F7")
      .Context(StatisticsTableMenu)
      .Hint("Удалить из списка комбинации с выделенными значениями статистики");
  statistics
      .Switch(Statistics, "StatFullSet", "&Использовать сравнение с полным набором комбинаций",
              &TStatistics::FullSetUpdate, &TStatistics::FullSetChecked, &TStatistics::FullSetExecute)
      .Hint("Показывать в таблице, как значения распределены по всем 2 118 760 комбинациям");
  statistics
      .Switch(Statistics, "StatTotalLine", "&График идеального распределения", &TStatistics::TotalLineUpdate,
              &TStatistics::TotalLineChecked, &TStatistics::TotalLineExecute)
      .Hint("Показать на графике статистики линию ожидаемого распределения");
  statistics
      .Add(Statistics, "StatDescription", "Опи&сание статистики", &TStatistics::DescriptionUpdate,
           &TStatistics::DescriptionExecute)
      .Hint("Код, группа и особенности выбранного метода статистики")
      .Icon("dialog-information");
  statistics
      .Add(Statistics, "StatXlsExport", "&Экспорт статистики в Microsoft Excel", &TStatistics::XlsExportUpdate,
           &TStatistics::XlsExportExecute)
      .Context(StatisticsTableMenu, 10)
      .Hint("Сохранить таблицу статистики в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
  statistics
      .Add(Statistics, "StatFavorites", "Избра&нные статистики", &TStatistics::FavoritesUpdate,
           &TStatistics::FavoritesExecute)
      .Hint("Выбрать статистики, которые показывает список методов");
  statistics
      .Add(Statistics, "StatAllMethods", "&Все доступные статистики", &TStatistics::AllMethodsUpdate,
           &TStatistics::AllMethodsExecute)
      .Hint("Сбросить избранное: показывать в списке методов все статистики");
}

// The tab switches and the two analysis windows in the statistics menu; the rest on the tabs.
void AddDrawViewsCommands(TTableBuilder& t) {
  TAreaTable views(t, t.Main().DrawViews);
  using V = TDrawViews;
  views
      .Switch(Statistics, "TabGraps", "Вкладка \"Гра&фики\"", &V::TabGrapsUpdate, &V::TabGrapsChecked,
              &V::TabGrapsExecute)
      .Hint("Скрыть / показать вкладку графиков тиражей");
  views.Switch(Statistics, "TabCard", "Вкладка \"&Карта\"", &V::TabCardUpdate, &V::TabCardChecked, &V::TabCardExecute)
      .Hint("Скрыть / показать карту тиражей");
  views
      .Switch(Statistics, "TabLayout", "Вкладка \"Сх&ема\"", &V::TabLayoutUpdate, &V::TabLayoutChecked,
              &V::TabLayoutExecute)
      .Hint("Скрыть / показать схему номеров");
  views.Switch(Statistics, "TabWeek", "Вкладка \"Не&деля\"", &V::TabWeekUpdate, &V::TabWeekChecked, &V::TabWeekExecute)
      .Hint("Скрыть / показать статистику по дням недели");
  views
      .Add(Statistics, "TotalSumCombs", "&Распределение сумм тиражей и всех возможных комбинаций",
           &V::TotalSumCombsUpdate, &V::TotalSumCombsExecute)
      .Hint("График: как часто выпадала каждая сумма и сколько комбинаций её дают");
  views
      .Add(Statistics, "AnalyzeRepeats", "Количество &повторов в зависимости от тиража", &V::AnalyzeRepeatsUpdate,
           &V::AnalyzeRepeatsExecute)
      .Hint("Сколько более ранних тиражей совпадают с каждым недавним тиражом в k номерах");

  views.Add(NoMenu, "DrawsGraphDraw", "Обновить", &V::DrawsGraphDrawUpdate, &V::DrawsGraphDrawExecute)
      .Hint("Перестроить график тиражей")
      .Icon("view-refresh");
  views
      .Switch(NoMenu, "ViewColorCard", "Выделять каналы в карте тиражей", &V::ViewColorCardUpdate,
              &V::ViewColorCardChecked, &V::ViewColorCardExecute)
      .Context(CardGridMenu, 20)
      .Hint("Раскрашивать клетки карты по цвету канала номера");
  views
      .Switch(NoMenu, "ViewColorCardSequences", "Выделять последовательности в карте тиражей",
              &V::ViewColorCardSequencesUpdate, &V::ViewColorCardSequencesChecked, &V::ViewColorCardSequencesExecute)
      .Context(CardGridMenu, 21)
      .Hint("Отмечать в карте номера, идущие подряд");
  views
      .Add(NoMenu, "CardFilter_Include", "Оставить выделенные", &V::CardFilter_IncludeUpdate,
           &V::CardFilter_IncludeExecute)
      .Context(CardGridMenu, 0)
      .Hint("Оставить комбинации с номерами выделенных столбцов карты");
  views
      .Add(NoMenu, "CardFilter_Exclude", "Удалить выделенные", &V::CardFilter_ExcludeUpdate,
           &V::CardFilter_ExcludeExecute)
      .Context(CardGridMenu, 1)
      .Hint("Удалить комбинации с номерами выделенных столбцов карты");
  views
      .Add(NoMenu, "CardXlsExport", "Экспорт карты тиражей в Microsoft Excel", &V::CardXlsExportUpdate,
           &V::CardXlsExportExecute)
      .Context(CardGridMenu, 10)
      .Hint("Сохранить карту тиражей в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
  views
      .Switch(NoMenu, "ViewShemaGradient", "Градиентная раскраска схемы", &V::ViewShemaGradientUpdate,
              &V::ViewShemaGradientChecked, &V::ViewShemaGradientExecute)
      .Hint("Раскрашивать схему плавными переходами цвета");
  views.Add(NoMenu, "LayoutCalc", "Обновить", &V::LayoutCalcUpdate, &V::LayoutCalcExecute)
      .Hint("Перестроить схему номеров")
      .Icon("view-refresh");
  views
      .Add(NoMenu, "LayoutFilter_Include", "Оставить выделенные", &V::LayoutFilter_IncludeUpdate,
           &V::LayoutFilter_IncludeExecute)
      .Context(LayoutGridMenu)
      .Hint("Оставить комбинации с номерами выделенных столбцов схемы");
  views
      .Add(NoMenu, "LayoutFilter_Exclude", "Удалить выделенные", &V::LayoutFilter_ExcludeUpdate,
           &V::LayoutFilter_ExcludeExecute)
      .Context(LayoutGridMenu)
      .Hint("Удалить комбинации с номерами выделенных столбцов схемы");
  views.Add(NoMenu, "LayoutCmpCalc", "Обновить", &V::LayoutCmpCalcUpdate, &V::LayoutCmpCalcExecute)
      .Hint("Перестроить списки сравнения схемы")
      .Icon("view-refresh");
  views
      .Add(NoMenu, "LayoutXlsExport", "Экспорт схемы в Microsoft Excel", &V::LayoutXlsExportUpdate,
           &V::LayoutXlsExportExecute)
      .Context(LayoutGridMenu, 10)
      .Hint("Сохранить схему номеров в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
  views.Add(NoMenu, "WeekStatCalc", "Обновить", &V::WeekStatCalcUpdate, &V::WeekStatCalcExecute)
      .Hint("Пересчитать статистику по дням недели")
      .Icon("view-refresh");
  views
      .Switch(NoMenu, "ViewWeekChartMode", "График по дням недели", &V::ViewWeekChartModeUpdate,
              &V::ViewWeekChartModeChecked, &V::ViewWeekChartModeExecute)
      .Context(WeekGridMenu, 10)
      .Hint("Строить график по дням недели, а не по номерам");
  views
      .Switch(NoMenu, "ViewWeekChartType", "График / диаграмма", &V::ViewWeekChartTypeUpdate,
              &V::ViewWeekChartTypeChecked, &V::ViewWeekChartTypeExecute)
      .Context(WeekGridMenu, 11)
      .Hint("Показывать данные недели графиком или диаграммой");
  views
      .Add(NoMenu, "WeekFilter_Include", "Оставить выделенные", &V::WeekFilter_IncludeUpdate,
           &V::WeekFilter_IncludeExecute)
      .Context(WeekGridMenu, 0)
      .Hint("Оставить комбинации с выделенными номерами таблицы недели");
  views
      .Add(NoMenu, "WeekFilter_Exclude", "Удалить выделенные", &V::WeekFilter_ExcludeUpdate,
           &V::WeekFilter_ExcludeExecute)
      .Context(WeekGridMenu, 1)
      .Hint("Удалить комбинации с выделенными номерами таблицы недели");
  views
      .Add(NoMenu, "WeekXlsExport", "Экспорт статистики по дням недели в Microsoft Excel", &V::WeekXlsExportUpdate,
           &V::WeekXlsExportExecute)
      .Context(WeekGridMenu, 20)
      .Hint("Сохранить статистику по дням недели в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
}

void AddStakesCommands(TTableBuilder& t) {
  using enum TShortcutScope;
  TAreaTable stakes(t, t.Main().Stakes);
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
  stakes.Add(Stakes, "StakeDel", "&Удалить ставку", &TStakes::DelUpdate, &TStakes::DelExecute)
      .Key("Ctrl+Del", StakesGrid)
      .Context(StakesGridMenu, 10)
      .Hint("Удалить выделенные строки файла ставок")
      .Icon("list-remove");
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

void AddRatingsCommands(TTableBuilder& t) {
  TAreaTable ratings(t, t.Main().Ratings);
  TAreaTable scenarios(t, t.Main().Scenarios);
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
      .Add(Ratings, "StakesGraphDraws", "&Суммарный профит по тиражам", &TRatings::StakesGraphDrawsUpdate,
           &TRatings::StakesGraphDrawsExecute)
      .Key("F6")
      .Context(StakesGridMenu, 21)
      .Hint("График выигрыша минус стоимость ставок по тиражам");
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
  ratings
      .Add(Ratings, "RatingsGraphOverlap", "&Количество совпадений", &TRatings::GraphOverlapUpdate,
           &TRatings::GraphOverlapExecute)
      .Context(RatingsListMenu, 0)
      .Hint("Сколько ставок выделенного комментария угадали 0..5 номеров");
  scenarios
      .Add(Ratings, "RatingsToScript", "&Добавить в сценарий", &TScenarios::RatingsToScriptUpdate,
           &TScenarios::RatingsToScriptExecute)
      .Context(RatingsListMenu, 10)
      .Hint("Добавить в сценарий строки, давшие выделенные ставки рейтинга");
  ratings.Add(Ratings, "RatingsChance", "Проверка на с&лучайность", &TRatings::ChanceUpdate, &TRatings::ChanceExecute)
      .Hint("Сравнить проверенные ставки каждого комментария со случайной игрой тех же ставок")
      .Context(RatingsListMenu, 11);
}

void AddTablesCommands(TTableBuilder& t) {
  TAreaTable tables(t, t.Main().Tables);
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

void AddScriptCommands(TTableBuilder& t) {
  using enum TShortcutScope;
  TAreaTable scenarios(t, t.Main().Scenarios);
  scenarios.Add(Script, "ScriptOpen", "&Открыть", &TScenarios::OpenUpdate, &TScenarios::OpenExecute)
      .Key("Ctrl+J")
      .Hint("Загрузить сценарий из файла вместо текущего")
      .Icon("document-open");
  scenarios.Add(Script, "ScriptSave", "Со&хранить", &TScenarios::SaveUpdate, &TScenarios::SaveExecute)
      .Key("Ctrl+I")
      .Hint("Сохранить сценарий в файл")
      .Icon("document-save");
  // Ctrl+Ins is also the copy key of text fields.
  scenarios.Add(Script, "ScriptAdd", "&Добавить фильтры", &TScenarios::AddUpdate, &TScenarios::AddExecute)
      .Key("Ctrl+Ins", ScriptList)
      .Context(ScriptListMenu)
      .Hint("Добавить строку сценария с фильтрами")
      .Icon("list-add");
  scenarios.Add(Script, "ScriptEmpty", "Добавить &разделитель", &TScenarios::EmptyUpdate, &TScenarios::EmptyExecute)
      .Key("Ctrl+Alt+Ins", ScriptList)
      .Context(ScriptListMenu)
      .Hint("Добавить пустую строку, разделяющую части сценария");
  scenarios.Add(Script, "ScriptLoad", "Добавить с&ценарий", &TScenarios::LoadUpdate, &TScenarios::LoadExecute)
      .Hint("Дописать строки сценария из файла в конец текущего");
  scenarios.Add(Script, "ScriptClone", "&Клонировать", &TScenarios::CloneUpdate, &TScenarios::CloneExecute)
      .Key("Ctrl+K")
      .Context(ScriptListMenu)
      .Hint("Новая строка по образцу выделенной");
  scenarios.Add(Script, "ScriptEdit", "&Изменить", &TScenarios::EditUpdate, &TScenarios::EditExecute)
      .Key("Ctrl+Return", ScriptList)
      .Context(ScriptListMenu)
      .Hint("Изменить выделенную строку сценария")
      .Icon("document-properties");
  scenarios.Add(Script, "ScriptDel", "&Удалить", &TScenarios::DelUpdate, &TScenarios::DelExecute)
      .Key("Ctrl+Del", ScriptList)
      .Context(ScriptListMenu)
      .Hint("Удалить выделенные строки сценария")
      .Icon("list-remove");
  scenarios.Add(Script, "ScriptClr", "Удалить &все", &TScenarios::ClrUpdate, &TScenarios::ClrExecute)
      .Context(ScriptListMenu)
      .Hint("Удалить все строки сценария")
      .Icon("edit-clear");
  // Ctrl+Up and Ctrl+Down move the current row of any other list.
  scenarios.Add(Script, "ScriptUp", "Переместить вв&ерх", &TScenarios::UpUpdate, &TScenarios::UpExecute)
      .Key("Ctrl+Up", ScriptList)
      .Context(ScriptListMenu)
      .Hint("Поменять выделенную строку местами с предыдущей")
      .Icon("go-up");
  scenarios.Add(Script, "ScriptDown", "Переместить в&низ", &TScenarios::DownUpdate, &TScenarios::DownExecute)
      .Key("Ctrl+Down", ScriptList)
      .Context(ScriptListMenu)
      .Hint("Поменять выделенную строку местами со следующей")
      .Icon("go-down");
  scenarios.Add(Script, "ScriptRun", "&Прогноз", &TScenarios::RunUpdate, &TScenarios::RunExecute)
      .Key("F10")
      .Hint("Выполнить сценарий и сделать ставки на следующий тираж")
      .Icon("media-playback-start");
  scenarios.Add(Script, "ScriptTest", "&Тест", &TScenarios::TestUpdate, &TScenarios::TestExecute)
      .Key("Ctrl+F10")
      .Hint("Выполнить сценарий на прошлых тиражах архива и проверить ставки")
      .Icon("system-run");
  // Window-wide so that it works while the run disables the lists; a focused text field keeps its
  // own Ctrl+X.
  scenarios.Add(Script, "ScriptStop", "&Стоп", &TScenarios::StopUpdate, &TScenarios::StopExecute)
      .Key("Ctrl+X")
      .Hint("Прервать выполнение сценария")
      .Icon("media-playback-stop");
  scenarios
      .Switch(Script, "LogToggle", "&Журнал выполнения сценария", &TScenarios::LogToggleUpdate,
              &TScenarios::LogToggleChecked, &TScenarios::LogToggleExecute)
      .Hint("Записывать ход выполнения сценария в журнал");
  scenarios
      .Add(Script, "LogsDelete", "Удалить журналы в&ыполнения сценариев", &TScenarios::LogsDeleteUpdate,
           &TScenarios::LogsDeleteExecute)
      .Hint("Удалить файлы журналов выполнения из папки данных");
}

void AddScriptLibraryCommands(TTableBuilder& t) {
  TAreaTable online(t, t.Main().Online);
  // The switch and the submenu of the same name stand in one menu: each has its own letter.
  const char* library = "Online ката&лог сценариев";
  online
      .Switch(Script, "ScriptLibrary", "Online катало&г сценариев", &TOnline::ScriptLibraryUpdate,
              &TOnline::ScriptLibraryChecked, &TOnline::ScriptLibraryExecute)
      .Key("Ctrl+L")
      .Hint("Показать / скрыть панель каталога сценариев других пользователей");
  online
      .Add(Script, "ScriptLibraryRefresh", "&Обновить", &TOnline::ScriptLibraryRefreshUpdate,
           &TOnline::ScriptLibraryRefreshExecute)
      .Hint("Перезагрузить каталог с сервера")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 40)
      .Icon("view-refresh");
  online
      .Add(Script, "ScriptLibraryDownload", "&Скачать из каталога", &TOnline::ScriptLibraryDownloadUpdate,
           &TOnline::ScriptLibraryDownloadExecute)
      .Hint("Скачать выбранный сценарий из online-каталога")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 10)
      .Icon("download");
  online
      .Add(Script, "ScriptLibraryUpload", "Опу&бликовать", &TOnline::ScriptLibraryUploadUpdate,
           &TOnline::ScriptLibraryUploadExecute)
      .Hint("Опубликовать текущий сценарий в online-каталоге")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 11);
  online
      .Add(Script, "ScriptLibraryReplace", "&Изменить", &TOnline::ScriptLibraryReplaceUpdate,
           &TOnline::ScriptLibraryReplaceExecute)
      .Hint("Заменить выделенный сценарий в online-каталоге текущим")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 12);
  online
      .Add(Script, "ScriptLibraryDelete", "&Удалить", &TOnline::ScriptLibraryDeleteUpdate,
           &TOnline::ScriptLibraryDeleteExecute)
      .Hint("Удалить выделенный сценарий из online-каталога")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 13)
      .Icon("list-remove");
  online
      .Add(Script, "ScriptLibraryView", "Сво&йства сценария", &TOnline::ScriptLibraryViewUpdate,
           &TOnline::ScriptLibraryViewExecute)
      .Hint("Просмотр сведений о выделенном сценарии")
      .Submenu(library)
      .Context(ScriptCatalogMenu, 0)
      .Icon("document-properties");
  online
      .Add(Script, "ScriptLibraryRates", "&Просмотр оценок", &TOnline::ScriptLibraryRatesUpdate,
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
      {"ScriptLibraryRate0", 0, "Удалить оц&енку", "Удалить Вашу оценку", 30},
      {"ScriptLibraryRate1", 1, "[ &1 ] - Бесполезно", "Установить оценку \"1\"", 20},
      {"ScriptLibraryRate2", 2, "[ &2 ] - Плохо", "Установить оценку \"2\"", 21},
      {"ScriptLibraryRate3", 3, "[ &3 ] - Удовлетворительно", "Установить оценку \"3\"", 22},
      {"ScriptLibraryRate4", 4, "[ &4 ] - Хорошо", "Установить оценку \"4\"", 23},
      {"ScriptLibraryRate5", 5, "[ &5 ] - Отлично", "Установить оценку \"5\"", 24},
      {"ScriptLibraryHide", -1, "Скр&ыть сценарий", "Исключить сценарий из Вашего списка", 31},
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
  TAreaTable wheels(t, t.Main().Wheels);
  wheels.Add(Systems, "SystemsGenerate", "Созда&ть систему…", &TWheels::GenerateUpdate, &TWheels::GenerateExecute)
      .Hint("Создать систему с гарантией для N чисел")
      .Context(SystemsListMenu, 10)
      .Icon("document-new");
  wheels.Add(Systems, "SystemsCheck", "&Проверить систему", &TWheels::CheckUpdate, &TWheels::CheckExecute)
      .Hint("Гарантии и шансы выделенной системы")
      .Context(SystemsListMenu, 10)
      .Icon("dialog-information");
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

void AddProgramCommands(TTableBuilder& t) {
  TAreaTable app(t, t.Main());
  TAreaTable draws(t, t.Main().Draws);
  app.Add(Program, "EditConfig", "&Параметры", &TTemplateMain::EditConfigUpdate, &TTemplateMain::EditConfigExecute)
      .Hint("Параметры системы: матрица и каналы, стоимость ставки и выигрыши, веса статистик")
      .Icon("preferences-system");
  app.Add(Program, "EditShredding", "&Формулы шинковки", &TTemplateMain::EditShreddingUpdate,
          &TTemplateMain::EditShreddingExecute)
      .Hint("Три формулы, по которым считают значения статистики шинковки");
  draws.Add(Program, "EditProxy", "Параметры proxy-&сервера", &TDraws::EditProxyUpdate, &TDraws::EditProxyExecute)
      .Hint("Как программа выходит в интернет: без proxy, поиск proxy или свой сервер")
      .Icon("network-server");
  app.Add(Program, "ExitProgram", "&Выход", &TTemplateMain::ExitProgramUpdate, &TTemplateMain::ExitProgramExecute)
      .Hint("Закрыть программу; настройки и данные сохраняются")
      .Icon("application-exit");
}

void AddHelpCommands(TTableBuilder& t) {
  TAreaTable app(t, t.Main());
  TAreaTable online(t, t.Main().Online);
  app.Add(Help, "GetHelp", "&Справка", &TTemplateMain::GetHelpUpdate, &TTemplateMain::GetHelpExecute)
      .Key("F1")
      .Hint("Руководство пользователя, открытое на главе текущей вкладки")
      .Icon("help-contents");
  app.Add(Help, "About", "&О программе", &TTemplateMain::AboutUpdate, &TTemplateMain::AboutExecute)
      .Hint("Версия программы, папка данных и библиотеки")
      .Icon("help-about");
  for (const TLinkCommand& link : LinkCommands()) {
    const std::string name = link.Name;
    app.Add(Help, name, link.Caption, &TTemplateMain::LinkUpdate, &TTemplateMain::LinkExecute, name)
        .Hint(std::string("Открыть в браузере: ") + link.Address);
  }
  online.Add(Help, "CheckUpdate", "&Поиск обновлений", &TOnline::CheckUpdateUpdate, &TOnline::CheckUpdateExecute)
      .Hint("Искать обновления программы через интернет")
      .Icon("system-software-update");
  online
      .Switch(Help, "AutoSelfUpdate", "Ав&томатическое обновление", &TOnline::AutoSelfUpdateUpdate,
              &TOnline::AutoSelfUpdateChecked, &TOnline::AutoSelfUpdateExecute)
      .Hint("Автоматическое обновление программы при запуске");
}

}  // namespace

std::string WithoutMnemonic(const std::string& caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&&" stands for one "&"
    text += caption[i];
  }
  return text;
}

char32_t MnemonicLetter(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // The letter after "&", decoded from UTF-8 and folded to lower case for Latin and Cyrillic.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(caption[k]); };
    char32_t letter = byte(i + 1);
    size_t extra = letter >= 0xF0 ? 3 : letter >= 0xE0 ? 2 : letter >= 0xC0 ? 1 : 0;
    if (extra > 0) letter &= 0x3F >> extra;
    for (size_t k = 1; k <= extra && i + 1 + k < caption.size(); ++k) letter = (letter << 6) | (byte(i + 1 + k) & 0x3F);
    if (letter >= U'A' && letter <= U'Z') letter += U'a' - U'A';
    if (letter >= U'А' && letter <= U'Я') letter += U'а' - U'А';
    if (letter == U'Ё') letter = U'ё';
    return letter;
  }
  return 0;
}

const char* CommandMenuCaption(TCommandMenu menu) {
  switch (menu) {
    case NoMenu: return "";
    case Program: return "&Программа";
    case Draws: return "&Архив тиражей";
    case Combs: return "&Комбинации";
    case Statistics: return "Стат&истика";
    case Stakes: return "Ста&вки";
    case Ratings: return "&Рейтинг";
    case Tables: return "Ре&гуляры";
    case Script: return "С&ценарий";
    case Systems: return "Систе&мы";
    case Help: return "&Справка";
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
