// The commands of the archive, the combination list, the statistics and the draw views.
#include "app/commandbuilder.h"
#include "app/templatemain.h"
#include "core/format.h"

namespace kavrin {

using enum TCommandMenu;

// The entries tagged DrawsListMenu all keep the default place 0, so the draws list menu shows Add,
// Edit, Del, Info and XlsExport in table order with no separator between them.
void AddDrawsCommands(TTableBuilder& t) {
  TAreaTable draws(t, t.Main().Draws);
  // The auto-download modes are members of the application object rather than of the Draws area,
  // so they need a second table bound to t.Main().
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
  // Switch adds a Checked callable, which marks the entry as a switch. Like the other switches
  // here, it has no icon and no context menu.
  draws
      .Switch(Draws, "DrawsSorted", "Уп&орядочить MIN->MAX", &TDraws::SortedUpdate, &TDraws::SortedChecked,
              &TDraws::SortedExecute)
      .Hint("Анализировать номера тиражей по возрастанию, а не в порядке выпадения");
  draws
      .Switch(Draws, "ViewColorDraws", "&Выделять каналы в списке тиражей", &TDraws::ViewColorUpdate,
              &TDraws::ViewColorChecked, &TDraws::ViewColorExecute)
      .Hint("Раскрашивать номера архива по цвету их канала");
  // Import and export take no Context call, so they appear only in the Draws menu.
  draws.Add(Draws, "DrawsImport", "И&мпорт из CSV-файла", &TDraws::ImportUpdate, &TDraws::ImportExecute)
      .Hint("Добавить в архив тиражи из текстового файла CSV")
      .Icon("document-import");
  draws.Add(Draws, "DrawsExport", "&Экспорт в CSV-файл", &TDraws::ExportUpdate, &TDraws::ExportExecute)
      .Hint("Сохранить весь архив тиражей в текстовый файл CSV")
      .Icon("document-export");
  // This is the only export placed in the draws list menu. With place 0 it follows DrawsInfo
  // directly, because it comes after it in the table.
  draws.Add(Draws, "DrawsXlsExport", "Экс&порт в Microsoft Excel", &TDraws::XlsExportUpdate, &TDraws::XlsExportExecute)
      .Context(DrawsListMenu)
      .Hint("Сохранить список тиражей в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
  // Both arrays are indexed by mode and must stay in step with each other and with the loop bound
  // of 3.
  const char* captions[] = {"&По запросу (по умолчанию)", "&Автоматически", "&Отключено"};
  const char* hints[] = {"При запуске спрашивать, загружать ли новые тиражи",
                         "Загружать новые тиражи при каждом запуске, не спрашивая", "Не загружать тиражи при запуске"};
  // Builds one entry per mode, and each name carries its mode. Mode 1, for example, gets the
  // caption "&Автоматически", and its Update, Checked and Execute pass 1 to the AutoDownload
  // members that take an int. The shared Radio group makes the three entries exclusive, and the
  // shared Submenu caption gathers them under one item of the Draws menu.
  for (int mode = 0; mode < 3; ++mode)
    app.Switch(Draws, Format("AutoDownload%d", {mode}), captions[mode], &TTemplateMain::AutoDownloadUpdate,
               &TTemplateMain::AutoDownloadChecked, &TTemplateMain::AutoDownloadExecute, mode)
        .Hint(hints[mode])
        .Submenu("&Автозагрузка при запуске программы")
        .Radio("AutoDownload");
}

// Lets the list scopes below be written unqualified, as in Key("Ctrl+C", CombsList).
void AddCombsCommands(TTableBuilder& t) {
  using enum TShortcutScope;
  TAreaTable combs(t, t.Main().Combs);
  // Key without a scope means Window, so F2 works anywhere in the main window.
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
  // Copy, paste and select-all are scoped to CombsList. The same keys therefore stay with a
  // focused text field or another list, and fire only while the combination list has the focus.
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
  // Has no shortcut and no icon, so it is reached only through its menu item and the list's
  // context menu.
  combs
      .Add(Combs, "CombsCheckNums", "Количество &уникальных номеров", &TCombinations::CheckNumsUpdate,
           &TCombinations::CheckNumsExecute)
      .Context(CombsListMenu)
      .Hint("Сколько разных номеров встречается в списке комбинаций");
  // Unlike Ctrl+C, Ctrl+F has Window scope and works whatever has the focus.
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
  // Place 10 sets this switch apart. The other CombsListMenu entries keep place 0, so even
  // CombsDelSelected, which is added later, comes before it, and a separator stands between the
  // two groups where the tens change from 0 to 10.
  combs
      .Switch(Combs, "ViewColorCombs", "Выделять к&аналы в списке комбинаций", &TCombinations::ViewColorUpdate,
              &TCombinations::ViewColorChecked, &TCombinations::ViewColorExecute)
      .Context(CombsListMenu, 10)
      .Hint("Раскрашивать номера комбинаций по цвету их канала");
  // Not in the context menu. It works on the archive's latest draws rather than on a selection, so
  // it reaches only the menu and Ctrl+E.
  combs
      .Add(Combs, "CombsDelExists", "&Исключить тиражи", &TCombinations::DelExistsUpdate,
           &TCombinations::DelExistsExecute)
      .Key("Ctrl+E")
      .Hint("Удалить из списка комбинации последних тиражей архива (их число в поле рядом)");
  // Ctrl+Del is shared by several lists, so it is scoped to CombsList and fires only while that
  // list has the focus.
  combs
      .Add(Combs, "CombsDelSelected", "У&далить выделенные", &TCombinations::DelSelectedUpdate,
           &TCombinations::DelSelectedExecute)
      .Key("Ctrl+Del", CombsList)
      .Context(CombsListMenu)
      .Hint("Удалить выделенные строки из списка комбинаций")
      .Icon("edit-delete");
  // Ctrl+Z has Window scope, unlike the list-scoped editing keys above.
  combs.Add(Combs, "CombsUndo", "Отме&нить", &TCombinations::UndoUpdate, &TCombinations::UndoExecute)
      .Key("Ctrl+Z")
      .Hint("Вернуть список комбинаций к состоянию до последнего фильтра (один шаг)")
      .Icon("edit-undo");
}

// The two filter entries belong to the Combinations area but are shown in the Statistics menu and
// in the statistics table's context menu, so this part needs a table for each area.
void AddStatisticsCommands(TTableBuilder& t) {
  TAreaTable statistics(t, t.Main().Statistics);
  TAreaTable combs(t, t.Main().Combs);
  statistics.Add(Statistics, "StatRefresh", "&Обновить", &TStatistics::RefreshUpdate, &TStatistics::RefreshExecute)
      .Hint("Пересчитать таблицу статистики по архиву")
      .Icon("view-refresh");
  // Include and Exclude use the same pair of member functions and differ only in the bound
  // TFilterMode. Bind passes the mode to StatFilterUpdate and StatFilterExecute wherever they
  // accept it, and calls them without it otherwise.
  combs
      .Add(Statistics, "StatFilter_Include", "Ост&авить выделенные", &TCombinations::StatFilterUpdate,
           &TCombinations::StatFilterExecute, TFilterMode::Include)
      .Key("F7")
      .Context(StatisticsTableMenu)
      .Hint("Оставить в списке только комбинации с выделенными значениями статистики");
  // Ctrl+F7 is the counterpart of F7 above and selects the Exclude mode.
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
  // Place 10 puts the export after the two filter entries (place 0) in the statistics table menu,
  // with a separator between them.
  statistics
      .Add(Statistics, "StatXlsExport", "&Экспорт статистики в Microsoft Excel", &TStatistics::XlsExportUpdate,
           &TStatistics::XlsExportExecute)
      .Context(StatisticsTableMenu, 10)
      .Hint("Сохранить таблицу статистики в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
  // Favorites and AllMethods are menu-only and have neither a shortcut nor an icon.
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
  // V abbreviates TDrawViews in the member pointers below. Each entry binds to t.Main().DrawViews.
  TAreaTable views(t, t.Main().DrawViews);
  using V = TDrawViews;
  // The four tab switches are the only entries of this area that go into a main menu, apart from
  // the two analysis windows that follow.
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
  // The two analysis windows are plain commands with no Checked. They sit in the Statistics menu
  // after the tab switches.
  views
      .Add(Statistics, "TotalSumCombs", "&Распределение сумм тиражей и всех возможных комбинаций",
           &V::TotalSumCombsUpdate, &V::TotalSumCombsExecute)
      .Hint("График: как часто выпадала каждая сумма и сколько комбинаций её дают");
  views
      .Add(Statistics, "AnalyzeRepeats", "Количество &повторов в зависимости от тиража", &V::AnalyzeRepeatsUpdate,
           &V::AnalyzeRepeatsExecute)
      .Hint("Сколько более ранних тиражей совпадают с каждым недавним тиражом в k номерах");

  // From here on the entries are NoMenu, reached only by buttons or context menus. Several of them
  // share the caption "Обновить" and are told apart by Name alone. Their captions carry no "&", so
  // WithoutMnemonic returns them unchanged and MnemonicLetter returns 0.
  views.Add(NoMenu, "DrawsGraphDraw", "Обновить", &V::DrawsGraphDrawUpdate, &V::DrawsGraphDrawExecute)
      .Hint("Перестроить график тиражей")
      .Icon("view-refresh");
  // In the card menu the places order the entries regardless of table order: Include 0 and Exclude
  // 1 come first, then XlsExport 10, then these switches at 20 and 21. The tens change twice, so
  // the menu has three groups.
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
  // Place 0 puts this filter first in the card menu, even though the two switches were added to
  // the table before it.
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
  // At place 10, the export forms a group of its own between the filters and the colour switches.
  views
      .Add(NoMenu, "CardXlsExport", "Экспорт карты тиражей в Microsoft Excel", &V::CardXlsExportUpdate,
           &V::CardXlsExportExecute)
      .Context(CardGridMenu, 10)
      .Hint("Сохранить карту тиражей в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
  // Has no Context call, so it appears in no context menu.
  views
      .Switch(NoMenu, "ViewShemaGradient", "Градиентная раскраска схемы", &V::ViewShemaGradientUpdate,
              &V::ViewShemaGradientChecked, &V::ViewShemaGradientExecute)
      .Hint("Раскрашивать схему плавными переходами цвета");
  views.Add(NoMenu, "LayoutCalc", "Обновить", &V::LayoutCalcUpdate, &V::LayoutCalcExecute)
      .Hint("Перестроить схему номеров")
      .Icon("view-refresh");
  // Both layout filters keep the default place 0. The export below, at place 10, is separated from
  // them.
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
  // A third "Обновить" entry, bound to a different pair of members than LayoutCalc.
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
  // The week menu has three groups: filters at 0 and 1, these chart switches at 10 and 11, and the
  // export at 20.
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
  // Place 0 puts this filter ahead of the chart switches, which were added before it.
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
  // At place 20, the export stands last in the week menu, after a separator.
  views
      .Add(NoMenu, "WeekXlsExport", "Экспорт статистики по дням недели в Microsoft Excel", &V::WeekXlsExportUpdate,
           &V::WeekXlsExportExecute)
      .Context(WeekGridMenu, 20)
      .Hint("Сохранить статистику по дням недели в книгу Excel (.xlsx)")
      .Icon("x-office-spreadsheet");
}

}  // namespace kavrin
