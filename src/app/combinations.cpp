// The combinations area: generation, list files, clipboard, look-ups, removals, filters, the
// start-list buffer and undo.
#include "app/combinations.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

#include "app/templatemain.h"
#include "combs/generate.h"
#include "combs/lastdraws.h"
#include "combs/listfile.h"
#include "core/cp1251.h"

namespace kavrin {
namespace {

constexpr char PleaseWait[] = "Подождите пожалуйста...";

}  // namespace

bool TCombinations::Idle() const { return !main_.Busy(); }

// ---- operations ----

void TCombinations::Clear() {
  store_.CombsList.Clear();
  store_.CombsUndoList.Clear();
  store_.CombsBuffer.Clear();
}

void TCombinations::Refresh() {
  Selection.Limit(store_.CombsList.Count());
  main_.SetStatus(PanelCombs, Format("Комбинаций: %d", {store_.CombsList.Count()}));
  main_.ViewChanged(TView::CombsList);
  main_.ViewChanged(TView::Filters);
}

bool TCombinations::Generate(const TGenerateConfig& params, bool progress) {
  std::optional<TTemplateMain::TOperation> busy;
  if (progress) busy.emplace(main_, "Генерация возможных комбинаций...");
  TCombList& list = store_.CombsList;
  list.Clear();
  bool ok;
  const std::string key = Format("generate|%d|%s", {params.Mode, params.Parameters});
  if (params.Mode == GenerateModeFile) {
    ok = main_.Guarded(Format("Ошибка чтения файла \"%s\"!", {params.Parameters}).c_str(),
                       [&] { ComputeOrTake(key, list, [&] { ReadListFile(params.Parameters, list); }); });
  } else {
    ok = main_.Guarded("Ошибка генерации файла комбинаций!", [&] {
      ComputeOrTake(key, list, [&] { EnumerateCombs(params.Mode, MyNumbersFromText(params.Parameters), list); });
    });
  }
  if (progress) {
    store_.History.Clear();
    ok = main_.Guarded("Ошибка генерации файла комбинаций!", [&] { store_.ForgetUndoAndBuffer(); }) && ok;
    Refresh();
  }
  return ok;
}

bool TCombinations::TakeUndoCopy(bool withStatus) {
  std::optional<TTemplateMain::TOperation> busy;
  if (withStatus) busy.emplace(main_, "Создание файла отката...");
  return main_.Guarded("", [&] { store_.TakeUndoCopy(); });
}

bool TCombinations::TakeUndoForRebuild(bool withStatus) {
  std::optional<TTemplateMain::TOperation> busy;
  if (withStatus) busy.emplace(main_, "Создание файла отката...");
  store_.TakeUndoForRebuild();
  return true;
}

void TCombinations::Undo(bool withStatus) {
  std::optional<TTemplateMain::TOperation> busy;
  if (withStatus) busy.emplace(main_, "Отмена изменений...");
  main_.Guarded("", [&] { store_.Undo(); });
  Refresh();
}

void TCombinations::UndoEmptied() {
  Undo(true);
  store_.History.AppendUndo(store_.CombsList.Count());
  main_.ViewChanged(TView::Filters);
}

void TCombinations::RemoveLastDraws(int lastDraws) {
  TTemplateMain::TOperation busy(main_, Format("Удаление из списка комбинаций %d последних тиражей...", {lastDraws}));
  main_.Guarded("", [&] {
    const TDrawRange range = LastDrawsRange(main_.Draws.Archive().Count(), main_.Draws.Offset(), lastDraws);
    const std::span<const TDrawRec> draws(main_.Draws.Archive().Draws().data() + range.First,
                                          static_cast<size_t>(range.Count));
    RemoveDrawMatches(store_.CombsUndoList, draws, store_.CombsList, [&](double percent) {
      main_.SetOperationText(
          Format("Удаление из списка комбинаций %d последних тиражей ( завершено %.0f %% )...", {lastDraws, percent}));
    });
    store_.History.Append("Последние тиражи", std::to_string(lastDraws), store_.CombsList.Count(),
                          THistoryIcon::Exclude);
  });
  Refresh();
}

bool TCombinations::Filter(TCustomStat& stat, const TStatDrawArray& selected, TFilterMode mode,
                           const std::string& caption, const std::string& valuesText) {
  if (selected.empty()) return true;
  TTemplateMain::TOperation busy(main_, "Фильтрация комбинаций...");
  const bool ok = main_.Guarded("", [&] {
    const TCombList& source = store_.CombsUndoList;
    TCombList& list = store_.CombsList;
    if (source.Empty()) {
      list.Clear();
      return;
    }
    const int last = std::max(0, main_.Draws.Archive().Count() - 1 - main_.Draws.Offset());
    const bool exclude = mode == TFilterMode::Exclude;
    std::string key = Format("filter|%s|%d|%d|%d|%d|",
                             {caption, static_cast<int>(mode), last, main_.View.SortedDraws ? 1 : 0, source.Count()});
    for (const TStatDrawRec& rec : selected) key += std::to_string(rec.Key()) + ",";
    try {
      ComputeOrTake(key, list, [&] {
        stat.LoadDraws(-1, last, main_.View.SortedDraws);
        list.AssignFiltered(source, *stat.PrepareMatches(selected, exclude, main_.View.SortedDraws, last), exclude);
      });
    } catch (...) {
      // A failure leaves the list as it was before the undo copy, whichever way that was taken.
      list.CopyFrom(source);
      throw;
    }
    store_.History.Append(caption, valuesText, list.Count(), HistoryIconOf(mode));
  });
  Refresh();
  return ok;
}

void TCombinations::FilterNumbers(TFilterMode mode, const std::string& caption,
                                  const std::function<TSelectedNumbers()>& collect) {
  TSelectedNumbers numbers;
  // Collected before the undo copy: an empty selection must leave the undo state alone too.
  if (!main_.Guarded("", [&] { numbers = collect(); })) return;
  TStatDrawArray selected;
  for (const int32_t number : numbers.Numbers) {
    // A number no combination holds must not wrap into one that some combination does.
    TStatDrawRec rec;
    rec.Key1 = static_cast<uint16_t>(number >= 1 && number <= NumberMax ? number : 0);
    selected.push_back(rec);
  }
  const int entry = main_.Stats.FindCode("NUMS");
  std::unique_ptr<TCustomStat> stat;
  if (!main_.Guarded("", [&] { stat = main_.Stats.CreateStat(entry); })) return;
  if (TakeUndoCopy(true)) Filter(*stat, selected, mode, caption, numbers.ValuesText);
}

bool TCombinations::StatFilterUpdate() const {
  return Idle() && !List().Empty() && !main_.Statistics.Selection.empty();
}

void TCombinations::StatFilterExecute(TFilterMode mode) {
  const std::vector<TStatTableRow>& rows = main_.Statistics.Page().Table.Rows;
  TStatDrawArray selected;
  std::string values;
  for (const int row : main_.Statistics.Selection) {
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) continue;
    selected.push_back(rows[row].Rec);
    if (!values.empty()) values += "; ";
    values += rows[row].Cells[ColValue];
  }
  if (selected.empty()) return;
  std::unique_ptr<TCustomStat> stat;
  if (!main_.Guarded("", [&] { stat = main_.Stats.CreateSelected(main_.Statistics.Page().Kinds); })) return;
  const TStatKindList& kinds = main_.Statistics.Page().Kinds;
  const std::string caption = kinds.ItemIndex >= 0 ? kinds.Items.at(kinds.ItemIndex).Text : std::string();
  if (TakeUndoCopy(true)) Filter(*stat, selected, mode, caption, values);
}

void TCombinations::BufferStore(int drawsOffset, int excluded) {
  const TBufferKey key{drawsOffset, excluded};
  if (key == store_.BufferKey()) return;
  TTemplateMain::TOperation busy(main_, "Создание буфера комбинаций...");
  main_.Guarded("Ошибка создания буфера комбинаций!", [&] { store_.BufferStore(key); });
}

bool TCombinations::BufferLoad(int drawsOffset, int excluded) {
  const TBufferKey key{drawsOffset, excluded};
  if (key != store_.BufferKey() || store_.CombsBuffer.Empty()) return false;
  TTemplateMain::TOperation busy(main_, "Загрузка буфера комбинаций...");
  bool loaded = false;
  main_.Guarded("Ошибка загрузки буфера комбинаций!", [&] { loaded = store_.BufferLoad(key); });
  Refresh();
  return loaded;
}

bool TCombinations::OpenFile(const std::string& path) {
  if (!TakeUndoCopy(true)) return false;
  TTemplateMain::TOperation busy(main_, Format("Загрузка файла \"%s\"...", {path}));
  const bool ok = main_.Guarded(Format("Ошибка чтения файла \"%s\"!", {path}).c_str(),
                                [&] { ReadListFile(path, store_.CombsList); });
  // The list has room for the copy that was just taken from it.
  if (!ok) store_.CombsList.CopyFrom(store_.CombsUndoList);
  store_.CombsUndoList.Clear();
  store_.History.Clear();
  Refresh();
  return ok;
}

bool TCombinations::SaveFile(const std::string& path) {
  TTemplateMain::TOperation busy(main_, Format("Сохранение файла \"%s\"...", {path}));
  const bool ok = main_.Guarded(Format("Ошибка записи в файл \"%s\"!", {path}).c_str(),
                                [&] { WriteListFile(path, store_.CombsList); });
  return ok;
}

// ---- commands ----

void TCombinations::GenExecute() {
  TGenerateDialogFields fields{main_.Generate.Mode, main_.Generate.Parameters, false};
  if (!main_.Host().EditGenerate(fields)) return;
  const TGenerateConfig params{fields.Mode, Utf8Prefix(fields.Parameters, GenerateParametersMaxLength)};
  if (fields.SaveAsDefault) {
    main_.Generate = params;
    main_.SaveGenerateConfig();
  }
  // Generation empties the undo copy again; the copy is taken as before every change.
  TakeUndoCopy(true);
  Generate(params, true);
}

void TCombinations::OpenExecute() {
  std::string path;
  if (main_.Host().ChooseOpenFile(ListFileFilter, ListFileExt, path)) OpenFile(path);
}

void TCombinations::SaveExecute() {
  std::string path;
  if (main_.Host().ChooseSaveFile(ListFileFilter, ListFileExt, path)) SaveFile(path);
}

void TCombinations::CopyExecute() {
  TTemplateMain::TOperation busy(main_, PleaseWait);
  main_.Guarded("", [&] { main_.Host().SetClipboardText(CombsClipboardText(store_.CombsList, Selection)); });
}

bool TCombinations::PasteUpdate() const {
  std::string text;
  return Idle() && main_.Host().GetClipboardText(text);
}

void TCombinations::PasteExecute() {
  TTemplateMain::TOperation busy(main_, PleaseWait);
  std::string text;
  if (main_.Host().GetClipboardText(text) && !text.empty() && TakeUndoCopy(false)) {
    if (main_.Guarded("", [&] { PasteCombs(text, store_.CombsList); }))
      store_.History.Clear();
    else
      store_.CombsList.CopyFrom(store_.CombsUndoList);
    store_.CombsUndoList.Clear();
    Refresh();
  }
}

void TCombinations::SelectAllExecute() {
  TTemplateMain::TOperation busy(main_, PleaseWait);
  Selection.SelectAll(store_.CombsList.Count());
}

void TCombinations::CheckNumsExecute() {
  int distinct;
  {
    TTemplateMain::TOperation busy(main_, PleaseWait);
    distinct = DistinctNumbers(store_.CombsList.Storage(), store_.CombsList.Count());
  }
  main_.Host().ShowInfo(Format("В текущем списке комбинаций содержится %d уникальных номеров", {distinct}));
}

void TCombinations::FindInDrawsExecute() {
  // The scan stops once more than this many draws were found, so the box lists at most 26.
  constexpr size_t MaxLines = 25;
  const int32_t row = Selection.First();
  if (row < 0 || row >= store_.CombsList.Count()) return;
  const TComb comb = store_.CombsList[row];
  std::string found;
  {
    TTemplateMain::TOperation busy(main_, "Поиск по архиву тиражей...");
    size_t lines = 0;
    for (int index = main_.Draws.Archive().Count() - 1; index >= 0 && lines <= MaxLines; --index) {
      const TDrawRec& draw = main_.Draws.Archive().At(index);
      if (CountMatches(draw, comb) != DrawSize) continue;
      found += '\r';
      found += DrawToText(draw);
      ++lines;
    }
  }
  if (found.empty())
    main_.Host().ShowInfo("Выделенная комбинация не найдена архиве тиражей!");
  else
    main_.Host().ShowInfo("Выделенная комбинация найдена в следующих тиражах:\r" + found);
}

void TCombinations::InfoExecute() {
  const int32_t row = Selection.First();
  if (row < 0 || row >= store_.CombsList.Count()) return;
  TDetailsView view;
  view.Numbers = store_.CombsList[row];
  view.MatrixCols = main_.Config.MatrixCols;
  view.ChannelSize = main_.Config.ChannelSize;
  main_.Statistics.AddGraphValues(
      view, [&](TCustomGraphStat& graph) { return main_.Statistics.CombinationValue(graph, view.Numbers); });
  main_.Host().ShowDetails(view);
}

bool TCombinations::ViewColorChecked() const { return main_.View.ColorCombs; }

void TCombinations::ViewColorExecute() {
  main_.View.ColorCombs = !main_.View.ColorCombs;
  main_.StoreViewSetting(&TViewSettings::ColorCombs);
  main_.ViewChanged(TView::CombsList);
}

bool TCombinations::DelExistsUpdate() const {
  return Idle() && !List().Empty() && main_.Draws.Archive().Count() > 0 && main_.View.DrawsExclude > 0;
}

void TCombinations::DelExistsExecute() {
  if (TakeUndoCopy(true)) RemoveLastDraws(main_.View.DrawsExclude);
}

void TCombinations::DelSelectedExecute() {
  if (!TakeUndoCopy(true)) return;
  TTemplateMain::TOperation busy(main_, "Удаление выделенных комбинаций...");
  const int64_t selected = Selection.Count();
  main_.Guarded("", [&] {
    store_.RemoveSelected(Selection);
    store_.History.Append("Выделенные комбинации", std::to_string(selected), store_.CombsList.Count(),
                          THistoryIcon::Exclude);
  });
  Selection.Clear();
  Refresh();
}

void TCombinations::UndoExecute() {
  // An empty undo copy would empty the list.
  if (store_.CombsUndoList.Empty()) return;
  Undo(true);
  store_.History.DeleteLast();
}

}  // namespace kavrin
