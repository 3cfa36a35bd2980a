#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/templatemain.h"
#include "core/inifile.h"
#include "support/combs.h"
#include "support/fake_host.h"
#include "support/temp_dir.h"

namespace kavrin {
namespace {

class CombsCommands : public testing::Test {
 protected:
  test::TempDir dir;
  test::FakeHost host;
  TTemplateMain main{host, dir.Path()};

  void SetList(const std::vector<TComb>& combs) { ASSERT_TRUE(test::OpenCombsList(main, dir.File("seed.lcv"), combs)); }
  // The list `combs` as a removal leaves it: one history row and an undo copy.
  void SetNarrowedList(std::vector<TComb> combs) {
    combs.push_back({46, 47, 48, 49, 50});
    SetList(combs);
    main.Combs.Selection.Select(static_cast<int32_t>(combs.size()) - 1, static_cast<int32_t>(combs.size()) - 1);
    main.Combs.DelSelectedExecute();
    ASSERT_EQ(main.Combs.History().Rows().size(), 1u);
  }
  std::vector<TComb> List() const {
    auto combs = main.Combs.List().Combs();
    return {combs.begin(), combs.end()};
  }
  bool StatusShown(const std::string& entry) const {
    return std::find(host.statusLog.begin(), host.statusLog.end(), entry) != host.statusLog.end();
  }
  // Draws 1..count, draw i holding i, i+1, ..., i+4 in descending order.
  void AddDraws(int count) {
    for (int i = 1; i <= count; ++i) {
      TDrawRec draw;
      draw.Number = i;
      draw.Numbers = {static_cast<uint8_t>(i + 4), static_cast<uint8_t>(i + 3), static_cast<uint8_t>(i + 2),
                      static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i)};
      draw.Date = "01.02.2020 21:00";
      main.Draws.AppendUnsaved(draw);
    }
  }
  static TComb CombOfDraw(int i) {
    return {static_cast<uint8_t>(i), static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 2),
            static_cast<uint8_t>(i + 3), static_cast<uint8_t>(i + 4)};
  }
};

TEST_F(CombsCommands, GenerateFromTheDialogSavesTheDefaultsAndLeavesNoUndo) {
  main.Generate = {1, "7"};
  SetNarrowedList({{1, 2, 3, 4, 5}});
  main.Combs.BufferStore(0, 5);

  host.generateInputs.push_back({2, "1,2,3,4,5,6", true});
  main.Combs.GenExecute();
  ASSERT_EQ(host.generatePrefills.size(), 1u);
  EXPECT_EQ(host.generatePrefills[0].Mode, 1);
  EXPECT_EQ(host.generatePrefills[0].Parameters, "7");
  EXPECT_FALSE(host.generatePrefills[0].SaveAsDefault);

  EXPECT_EQ(main.Combs.List().Count(), 6);  // C(6, 5)
  EXPECT_EQ(main.StatusText(PanelCombs), "Комбинаций: 6");
  EXPECT_TRUE(StatusShown("6:Генерация возможных комбинаций..."));
  EXPECT_FALSE(main.Combs.UndoUpdate());
  EXPECT_TRUE(main.Combs.History().Rows().empty());
  EXPECT_EQ(main.Combs.BufferKey(), (TBufferKey{-1, -1}));
  EXPECT_EQ(main.StatusText(PanelOperation), "");
  EXPECT_TRUE(host.Errors().empty());

  TIniFile ini(dir.File(ConfigFileName));
  EXPECT_EQ(ini.ReadInteger("GLOBAL", "CombsGenerateMode", -1), 2);
  EXPECT_EQ(ini.ReadString("GLOBAL", "CombsGenerateParameters", ""), "1,2,3,4,5,6");

  // Without the check box the saved parameters stay; a cancelled dialog changes nothing.
  host.generateInputs.push_back({0, "", false});
  main.Combs.GenExecute();
  EXPECT_EQ(main.Combs.List().Count(), 2118760);
  EXPECT_EQ(main.Generate.Mode, 2);
  main.Combs.GenExecute();
  EXPECT_EQ(main.Combs.List().Count(), 2118760);
}

TEST_F(CombsCommands, GenerateFromAFileReadsItOrReportsIt) {
  test::WriteBytes(dir.File("my.lcv"), "1;2;3;4;5\r\n1;2;3\r\n6;7;8;9;10\r\n");
  EXPECT_TRUE(main.Combs.Generate({4, dir.File("my.lcv")}, true));
  EXPECT_EQ(List(), (std::vector<TComb>{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}));

  EXPECT_FALSE(main.Combs.Generate({4, dir.File("none.lcv")}, true));
  ASSERT_EQ(host.Errors().size(), 1u);
  EXPECT_EQ(host.Errors()[0].rfind("Ошибка чтения файла \"" + dir.File("none.lcv") + "\"!\r\rNo such file", 0), 0u);
  EXPECT_EQ(main.Combs.List().Count(), 0);
  EXPECT_EQ(main.StatusText(PanelCombs), "Комбинаций: 0");
}

TEST_F(CombsCommands, OpenReplacesTheListAndAFailedOpenKeepsIt) {
  SetNarrowedList({{9, 8, 7, 6, 5}});
  test::WriteBytes(dir.File("a.lcv"), "bad line\r\n1;2;3;4\r\n11;12;13;14;15\r\n");
  host.files.push_back(dir.File("a.lcv"));
  main.Combs.OpenExecute();
  EXPECT_EQ(List(), (std::vector<TComb>{{11, 12, 13, 14, 15}}));
  EXPECT_TRUE(StatusShown("6:Загрузка файла \"" + dir.File("a.lcv") + "\"..."));
  EXPECT_FALSE(main.Combs.UndoUpdate());
  EXPECT_TRUE(main.Combs.History().Rows().empty());

  SetNarrowedList({{11, 12, 13, 14, 15}});
  EXPECT_FALSE(main.Combs.OpenFile(dir.Path()));
  ASSERT_EQ(host.Errors().size(), 1u);
  EXPECT_EQ(host.Errors()[0].rfind("Ошибка чтения файла \"" + dir.Path() + "\"!\r\r", 0), 0u);
  EXPECT_EQ(List(), (std::vector<TComb>{{11, 12, 13, 14, 15}}));
  EXPECT_FALSE(main.Combs.UndoUpdate());
  EXPECT_TRUE(main.Combs.History().Rows().empty());
  EXPECT_EQ(main.StatusText(PanelOperation), "");
}

TEST_F(CombsCommands, SaveWritesTheListOrReportsTheFailure) {
  EXPECT_FALSE(main.Combs.SaveUpdate());
  SetList({{1, 12, 23, 34, 45}});
  EXPECT_TRUE(main.Combs.SaveUpdate());
  host.files.push_back(dir.File("out.lcv"));
  main.Combs.SaveExecute();
  EXPECT_EQ(test::ReadBytes(dir.File("out.lcv")), "1;12;23;34;45\r\n");
  EXPECT_TRUE(StatusShown("6:Сохранение файла \"" + dir.File("out.lcv") + "\"..."));

  const std::string bad = dir.File("missing/out.lcv");
  EXPECT_FALSE(main.Combs.SaveFile(bad));
  ASSERT_EQ(host.Errors().size(), 1u);
  EXPECT_EQ(host.Errors()[0].rfind("Ошибка записи в файл \"" + bad + "\"!\r\r", 0), 0u);
}

TEST_F(CombsCommands, CopyAndPasteTheClipboardText) {
  SetNarrowedList({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}});
  main.Combs.Selection.Select(2, 2);
  main.Combs.Selection.Select(0, 0);
  main.Combs.CopyExecute();
  EXPECT_EQ(host.clipboard, "01 02 03 04 05\r\n11 12 13 14 15\r\n");
  EXPECT_TRUE(StatusShown("6:Подождите пожалуйста..."));

  host.clipboard = "20 21 22 23 24\n25,26,27,28,29";
  EXPECT_TRUE(main.Combs.PasteUpdate());
  main.Combs.PasteExecute();
  EXPECT_EQ(List(), (std::vector<TComb>{{20, 21, 22, 23, 24}, {25, 26, 27, 28, 29}}));
  EXPECT_TRUE(main.Combs.History().Rows().empty());
  EXPECT_FALSE(main.Combs.UndoUpdate());
  EXPECT_EQ(main.StatusText(PanelCombs), "Комбинаций: 2");
}

TEST_F(CombsCommands, AFailedPasteRestoresTheListAndKeepsTheHistory) {
  SetNarrowedList({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
  host.clipboard = "20 21 22 23 24\r\n\r\n25 26 27 28 29\r\n";
  main.Combs.PasteExecute();
  EXPECT_EQ(host.Errors(), (std::vector<std::string>{"Некорректная комбинация: \"\"!"}));
  EXPECT_EQ(List(), (std::vector<TComb>{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}));
  EXPECT_EQ(main.Combs.History().Rows().size(), 1u);
  EXPECT_FALSE(main.Combs.UndoUpdate());

  // No text: nothing to paste; an empty text has no lines and changes nothing.
  host.clipboard.reset();
  EXPECT_FALSE(main.Combs.PasteUpdate());
  host.clipboard = "";
  main.Combs.PasteExecute();
  EXPECT_EQ(List().size(), 2u);
  EXPECT_EQ(main.Combs.History().Rows().size(), 1u);
}

TEST_F(CombsCommands, SelectAllAndDistinctNumbers) {
  EXPECT_FALSE(main.Combs.SelectAllUpdate());
  main.Combs.CheckNumsExecute();
  SetList({{1, 2, 3, 4, 5}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 5}});
  main.Combs.SelectAllExecute();
  EXPECT_EQ(main.Combs.Selection.Count(), 3);
  main.Combs.CheckNumsExecute();
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0], (test::Message{"info", "В текущем списке комбинаций содержится 0 уникальных номеров", "Информация"}));
  EXPECT_EQ(host.messages[1].text, "В текущем списке комбинаций содержится 9 уникальных номеров");
}

TEST_F(CombsCommands, FindInDrawsListsAtMost26NewestFirst) {
  for (int i = 1; i <= 30; ++i) {
    TDrawRec draw;
    draw.Number = i;
    draw.Numbers = {5, 4, 3, 2, static_cast<uint8_t>(i % 2 ? 1 : 50)};
    draw.Extra = 3;
    draw.Date = "01.02.2020 21:00";
    main.Draws.AppendUnsaved(draw);
  }
  main.Draws.SetOffset(10);  // the offset does not limit the scan
  SetList({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {50, 2, 3, 4, 5}});
  EXPECT_FALSE(main.Combs.FindInDrawsUpdate());

  main.Combs.Selection.Select(1, 1);
  EXPECT_TRUE(main.Combs.FindInDrawsUpdate());
  main.Combs.FindInDrawsExecute();
  EXPECT_EQ(host.messages.back().text, "Выделенная комбинация не найдена в архиве тиражей!");

  main.Combs.Selection.Clear();
  main.Combs.Selection.Select(2, 0);  // the first selected row is row 0
  main.Combs.FindInDrawsExecute();
  std::string expected = "Выделенная комбинация найдена в следующих тиражах:\r";
  for (int i = 29; i >= 1; i -= 2) expected += "\rТираж № " + std::to_string(i) + " от 01.02.2020 21:00, значения: 5;4;3;2;1 e:3";
  EXPECT_EQ(host.messages.back().text, expected);
  EXPECT_TRUE(StatusShown("6:Поиск по архиву тиражей..."));

  for (int i = 31; i <= 60; ++i) {
    TDrawRec draw = main.Draws.Archive().At(0);
    draw.Number = i;
    main.Draws.AppendUnsaved(draw);
  }
  main.Combs.FindInDrawsExecute();
  const std::string& text = host.messages.back().text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 2 + 25);
  EXPECT_NE(text.find("\rТираж № 60 "), std::string::npos);
}

TEST_F(CombsCommands, RemoveLastDrawsAtTheOffsetWithProgressAndHistory) {
  AddDraws(10);
  std::vector<TComb> combs;
  for (int i = 1; i <= 10; ++i) combs.push_back(CombOfDraw(i));
  combs.push_back({1, 2, 3, 4, 6});
  SetList(combs);
  EXPECT_FALSE(main.Combs.DelExistsUpdate());  // no draws to exclude yet
  main.View.DrawsExclude = 1;
  EXPECT_TRUE(main.Combs.DelExistsUpdate());

  main.Draws.SetOffset(3);
  main.Combs.DelExistsExecute();
  combs.erase(combs.begin() + 6);  // draw 7, three places before the newest
  EXPECT_EQ(List(), combs);
  EXPECT_EQ(main.Combs.History().Rows().back(), (THistoryRow{"Последние тиражи", "1", 10, THistoryIcon::Exclude}));
  EXPECT_TRUE(StatusShown("6:Создание файла отката..."));
  EXPECT_TRUE(StatusShown("6:Удаление из списка комбинаций 1 последних тиражей..."));
  EXPECT_TRUE(StatusShown("6:Удаление из списка комбинаций 1 последних тиражей ( завершено 100 % )..."));
  EXPECT_EQ(main.StatusText(PanelCombs), "Комбинаций: 10");
  EXPECT_EQ(main.StatusText(PanelOperation), "");

  // More than the visible draws: every visible one.
  main.View.DrawsExclude = 100;
  main.Combs.DelExistsExecute();
  EXPECT_EQ(List(), (std::vector<TComb>{CombOfDraw(8), CombOfDraw(9), CombOfDraw(10), {1, 2, 3, 4, 6}}));

  // Undo brings back the list before the last removal and drops its history row.
  main.Combs.UndoExecute();
  EXPECT_EQ(List().size(), 10u);
  EXPECT_EQ(main.Combs.History().Rows().size(), 1u);
  EXPECT_FALSE(main.Combs.UndoUpdate());
}

TEST_F(CombsCommands, RemoveSelectedRowsThenUndoBringsThemBack) {
  std::vector<TComb> combs;
  for (int i = 1; i <= 6; ++i) combs.push_back(CombOfDraw(i));
  SetList(combs);
  EXPECT_FALSE(main.Combs.DelSelectedUpdate());
  main.Combs.Selection.Select(1, 2);
  main.Combs.Selection.Select(4, 4);
  EXPECT_TRUE(main.Combs.DelSelectedUpdate());
  main.Combs.DelSelectedExecute();
  EXPECT_EQ(List(), (std::vector<TComb>{combs[0], combs[3], combs[5]}));
  EXPECT_TRUE(main.Combs.Selection.Empty());
  EXPECT_EQ(main.Combs.History().Rows(),
            (std::vector<THistoryRow>{{"Выделенные комбинации", "3", 3, THistoryIcon::Exclude}}));
  EXPECT_TRUE(StatusShown("6:Удаление выделенных комбинаций..."));

  ASSERT_TRUE(main.Combs.UndoUpdate());
  main.Combs.UndoExecute();
  EXPECT_EQ(List(), combs);
  EXPECT_TRUE(main.Combs.History().Rows().empty());
  EXPECT_TRUE(StatusShown("6:Отмена изменений..."));
  EXPECT_EQ(main.StatusText(PanelCombs), "Комбинаций: 6");
  EXPECT_FALSE(main.Combs.UndoUpdate());
}

TEST_F(CombsCommands, BufferStoreAndLoadShowTheirStatus) {
  SetList({{1, 2, 3, 4, 5}});
  main.Combs.BufferStore(2, 10);
  EXPECT_TRUE(StatusShown("6:Создание буфера комбинаций..."));
  SetList({});
  EXPECT_FALSE(main.Combs.BufferLoad(2, 11));
  EXPECT_TRUE(main.Combs.BufferLoad(2, 10));
  EXPECT_TRUE(StatusShown("6:Загрузка буфера комбинаций..."));
  EXPECT_EQ(main.StatusText(PanelCombs), "Комбинаций: 1");
  main.Combs.BufferInvalidate();
  EXPECT_FALSE(main.Combs.BufferLoad(2, 10));
}

TEST_F(CombsCommands, InfoShowsTheFirstSelectedCombination) {
  SetList({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
  main.Config.MatrixCols = 7;
  EXPECT_FALSE(main.Combs.InfoUpdate());
  main.Combs.Selection.Select(1, 1);
  main.Combs.InfoExecute();
  ASSERT_EQ(host.detailViews.size(), 1u);
  EXPECT_EQ(host.detailViews[0].Numbers, (TComb{6, 7, 8, 9, 10}));
  EXPECT_EQ(host.detailViews[0].MatrixCols, 7);
}

// The statistics table of NUMS over draws 1..12 and a list of the 56 combinations of 1..8.
class CombsFilters : public CombsCommands {
 protected:
  CombsFilters() {
    AddDraws(12);
    main.Statistics.Init();
    main.Statistics.SelectKindEntry(main.Stats.FindCode("NUMS"));
    main.Statistics.SetWindowLength(10);
    main.Statistics.Calculate(true);
    main.Combs.Generate({2, "1,2,3,4,5,6,7,8"}, true);
  }
  // Selects the table rows of the values, in row order; returns their values text.
  std::string SelectValues(const std::vector<std::string>& values) {
    std::string text;
    main.Statistics.Selection.clear();
    const auto& rows = main.Statistics.Page().Table.Rows;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      if (std::find(values.begin(), values.end(), rows[row].Cells[ColValue]) == values.end()) continue;
      main.Statistics.Selection.push_back(row);
      text += (text.empty() ? "" : "; ") + rows[row].Cells[ColValue];
    }
    return text;
  }
  static bool Has(const TComb& comb, int number) { return std::count(comb.begin(), comb.end(), number) > 0; }
};

TEST_F(CombsFilters, KeepOrRemoveTheSelectedValuesThenUndo) {
  ASSERT_EQ(main.Combs.List().Count(), 56);
  EXPECT_FALSE(main.Combs.StatFilterUpdate());
  const std::string values = SelectValues({"7", "8"});
  ASSERT_EQ(main.Statistics.Selection.size(), 2u);
  ASSERT_TRUE(main.Combs.StatFilterUpdate());
  const std::string caption = main.Statistics.Page().Kinds.Items[main.Statistics.Page().Kinds.ItemIndex].Text;

  main.Combs.StatFilterExecute(TFilterMode::Include);
  const std::vector<TComb> kept = List();
  ASSERT_EQ(kept.size(), 50u);  // all but the C(6, 5) without 7 and 8
  EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](const TComb& c) { return Has(c, 7) || Has(c, 8); }));
  EXPECT_EQ(kept.front(), (TComb{1, 2, 3, 4, 7}));  // the list keeps its order
  EXPECT_EQ(kept.back(), (TComb{4, 5, 6, 7, 8}));
  EXPECT_EQ(main.Combs.History().Rows(), (std::vector<THistoryRow>{{caption, values, 50, THistoryIcon::Include}}));
  EXPECT_TRUE(StatusShown("6:Фильтрация комбинаций..."));
  EXPECT_EQ(main.StatusText(PanelCombs), "Комбинаций: 50");
  EXPECT_EQ(main.StatusText(PanelOperation), "");

  // Undo brings the list back and takes the row away; a second undo is not offered.
  main.Combs.UndoExecute();
  EXPECT_EQ(main.Combs.List().Count(), 56);
  EXPECT_TRUE(main.Combs.History().Rows().empty());
  EXPECT_FALSE(main.Combs.UndoUpdate());

  // A rebuilt method list selects its first kind without a new table: the rows selected
  // before are no selection of that kind's values.
  host.answers.push_back(true);
  main.Statistics.AllMethodsExecute();
  EXPECT_FALSE(main.Combs.StatFilterUpdate());
  main.Statistics.SelectKindEntry(main.Stats.FindCode("NUMS"));
  SelectValues({"7", "8"});

  main.Combs.StatFilterExecute(TFilterMode::Exclude);
  const std::vector<TComb> left = List();
  ASSERT_EQ(left.size(), 6u);
  EXPECT_TRUE(std::none_of(left.begin(), left.end(), [](const TComb& c) { return Has(c, 7) || Has(c, 8); }));
  EXPECT_EQ(main.Combs.History().Rows().back().Icon, THistoryIcon::Exclude);
  EXPECT_TRUE(host.Errors().empty());
}

TEST_F(CombsFilters, NoValueOrAnEmptyUndoCopy) {
  std::unique_ptr<TCustomStat> nums = main.Stats.CreateStat(main.Stats.FindCode("NUMS"));
  TStatDrawArray seven;
  TStatDrawRec rec;
  rec.Key1 = 7;
  seven.push_back(rec);

  // No selected value (a scenario may ask for that): the list stays, no row.
  ASSERT_TRUE(main.Combs.TakeUndoCopy(false));
  EXPECT_TRUE(main.Combs.Filter(*nums, TStatDrawArray(), TFilterMode::Include, "x", ""));
  EXPECT_EQ(main.Combs.List().Count(), 56);
  EXPECT_TRUE(main.Combs.History().Rows().empty());

  // An empty undo copy (an undo takes it back) empties the list and adds no row.
  main.Combs.Undo(false);
  EXPECT_TRUE(main.Combs.Filter(*nums, seven, TFilterMode::Include, "x", "7"));
  EXPECT_EQ(main.Combs.List().Count(), 0);
  EXPECT_TRUE(main.Combs.History().Rows().empty());
  SelectValues({"7"});
  EXPECT_FALSE(main.Combs.StatFilterUpdate());  // the list is empty
}

// The applied-filters view reads the history when it is told of a change: a step that changes
// the history after telling it leaves the view showing a row that is gone.
TEST_F(CombsFilters, TheFiltersViewIsToldAfterEveryChangeOfTheHistory) {
  std::vector<size_t> seen;  // the history's length at each notification of the view
  host.onViewChanged = [&](TView view) {
    if (view == TView::Filters) seen.push_back(main.Combs.History().Rows().size());
  };
  const struct {
    const char* name;
    std::function<void()> run;
  } steps[] = {
      {"keep selected values",
       [&] {
         SelectValues({"7", "8"});
         main.Combs.StatFilterExecute(TFilterMode::Include);
       }},
      {"remove selected rows",
       [&] {
         main.Combs.Selection.Select(0, 1);
         main.Combs.DelSelectedExecute();
       }},
      {"undo", [&] { main.Combs.UndoExecute(); }},
      {"remove the last draws",
       [&] {
         main.View.DrawsExclude = 2;
         main.Combs.DelExistsExecute();
       }},
      {"a scenario's automatic undo", [&] { main.Combs.UndoEmptied(); }},
      {"generate", [&] { main.Combs.Generate({2, "1,2,3,4,5,6"}, true); }},
  };
  const size_t lengths[] = {1, 2, 1, 2, 3, 0};
  for (size_t i = 0; i < std::size(steps); ++i) {
    seen.clear();
    steps[i].run();
    EXPECT_EQ(main.Combs.History().Rows().size(), lengths[i]) << steps[i].name;
    ASSERT_FALSE(seen.empty()) << steps[i].name;
    EXPECT_EQ(seen.back(), lengths[i]) << steps[i].name;
  }
}

TEST_F(CombsFilters, ByNumbersOfTheCardSchemaAndWeekdayViews) {
  // "[12], 7" gives 12 and 7; only 7 lies in the list's numbers.
  main.Combs.FilterNumbers(TFilterMode::Include, "Схема", [] { return SchemaSelectionNumbers({{"[12], 7", ""}}); });
  EXPECT_EQ(main.Combs.List().Count(), 35);  // C(7, 4)
  EXPECT_EQ(main.Combs.History().Rows(), (std::vector<THistoryRow>{{"Схема", "12; 7", 35, THistoryIcon::Include}}));

  main.Combs.FilterNumbers(TFilterMode::Exclude, "Неделя", [] { return WeekSelectionNumbers({1, 2}); });
  EXPECT_EQ(main.Combs.List().Count(), 5);  // 7 with four of 3..6 and 8
  EXPECT_EQ(main.Combs.History().Rows().back(), (THistoryRow{"Неделя", "1; 2", 5, THistoryIcon::Exclude}));

  // Only empty cells: the message, and neither the list nor the undo state changes.
  main.Combs.FilterNumbers(TFilterMode::Include, "Карта", [] { return CardSelectionNumbers({{"", ""}}); });
  EXPECT_EQ(host.Errors(), std::vector<std::string>{EmptySelectionMessage});
  EXPECT_EQ(main.Combs.List().Count(), 5);
  EXPECT_EQ(main.Combs.UndoList().Count(), 35);
  EXPECT_EQ(main.Combs.History().Rows().size(), 2u);
}

TEST_F(CombsFilters, InfoListsTheListedGraphMethods) {
  main.Combs.Selection.Select(0, 0);  // 1 2 3 4 5
  main.Stats.ApplyFavorites("NUMS,SUMS,EVEN");
  main.Combs.InfoExecute();
  ASSERT_EQ(host.detailViews.size(), 1u);
  const std::vector<TDetailsProperty>& properties = host.detailViews[0].Properties;
  std::vector<std::string> captions;
  for (const TDetailsProperty& p : properties) captions.push_back(p.Caption);
  // Only the graph methods among the favourites, in registry order.
  ASSERT_EQ(properties.size(), 2u) << testing::PrintToString(captions);
  EXPECT_EQ(properties[1], (TDetailsProperty{"Сумма тиража: все значения", "15"}));
}

}  // namespace
}  // namespace kavrin
