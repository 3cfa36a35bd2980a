// The combinations area: generation, list files, clipboard, look-ups, removals, filters, the
// start-list buffer and undo.
#include "app/combinations.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

#include "combs/generate.h"
#include "combs/lastdraws.h"
#include "combs/listfile.h"
#include "core/cp1251.h"
#include "core/numberlist.h"

namespace kavrin {
namespace {

constexpr char PleaseWait[] = "Подождите пожалуйста...";

}  // namespace

// ---- operations ----

void TCombinations::Clear() {
  store_.CombsList.Clear();
  store_.CombsUndoList.Clear();
  store_.CombsBuffer.Clear();
}

void TCombinations::Refresh() {
  Selection.Limit(store_.CombsList.Count());
  ctx_.SetStatus(PanelCombs, Format("Комбинаций: %d", {store_.CombsList.Count()}));
  ctx_.ViewChanged(TView::CombsList);
  ctx_.ViewChanged(TView::Filters);
}

bool TCombinations::Generate(const TGenerateConfig& params, bool progress) {
  std::optional<TAreaContext::TOperation> busy;
  if (progress) busy.emplace(ctx_, "Генерация возможных комбинаций...");
  TCombList& list = store_.CombsList;
  list.Clear();
  bool ok;
  const std::string key = Format("generate|%d|%s", {params.Mode, params.Parameters});
  if (params.Mode == GenerateModeFile) {
    ok = ctx_.Guarded(Format("Ошибка чтения файла \"%s\"!", {params.Parameters}).c_str(),
                      [&] { ComputeOrTake(key, list, [&] { ReadListFile(params.Parameters, list); }); });
  } else {
    ok = ctx_.Guarded("Ошибка генерации файла комбинаций!", [&] {
      ComputeOrTake(key, list, [&] {
        const bool mine = GenerateModeTakesNumbers(params.Mode);
        EnumerateCombs(params.Mode, mine ? MyNumbersFromText(params.Parameters) : std::bitset<256>(), list);
      });
    });
  }
  if (progress) {
    store_.History.Clear();
    ok = ctx_.Guarded("Ошибка генерации файла комбинаций!", [&] { store_.ForgetUndoAndBuffer(); }) && ok;
    Refresh();
  }
  return ok;
}

bool TCombinations::TakeUndoCopy(bool withStatus) {
  std::optional<TAreaContext::TOperation> busy;
  if (withStatus) busy.emplace(ctx_, "Создание файла отката...");
  return ctx_.Guarded("", [&] { store_.TakeUndoCopy(); });
}

bool TCombinations::TakeUndoForRebuild(bool withStatus) {
  std::optional<TAreaContext::TOperation> busy;
  if (withStatus) busy.emplace(ctx_, "Создание файла отката...");
  store_.TakeUndoForRebuild();
  return true;
}

void TCombinations::Undo(bool withStatus) { Undo(withStatus, TUndoRow::Kept); }

void TCombinations::Undo(bool withStatus, TUndoRow row) {
  std::optional<TAreaContext::TOperation> busy;
  if (withStatus) busy.emplace(ctx_, "Отмена изменений...");
  ctx_.Guarded("", [&] { store_.Undo(); });
  // The history changes before the views are told, so that they never show a row of a list
  // that is gone.
  if (row == TUndoRow::Dropped) store_.History.DeleteLast();
  if (row == TUndoRow::Added) store_.History.AppendUndo(store_.CombsList.Count());
  Refresh();
}

void TCombinations::UndoEmptied() { Undo(true, TUndoRow::Added); }

void TCombinations::RemoveLastDraws(int lastDraws) {
  TAreaContext::TOperation busy(ctx_, Format("Удаление из списка комбинаций %d последних тиражей...", {lastDraws}));
  ctx_.Guarded("", [&] {
    const TDrawRange range = LastDrawsRange(draws_.Archive().Count(), draws_.Offset(), lastDraws);
    const std::span<const TDrawRec> draws(draws_.Archive().Draws().data() + range.First,
                                          static_cast<size_t>(range.Count));
    RemoveDrawMatches(store_.CombsUndoList, draws, store_.CombsList, [&](double percent) {
      ctx_.SetOperationText(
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
  TAreaContext::TOperation busy(ctx_, "Фильтрация комбинаций...");
  const bool ok = ctx_.Guarded("", [&] {
    const TCombList& source = store_.CombsUndoList;
    TCombList& list = store_.CombsList;
    if (source.Empty()) {
      list.Clear();
      return;
    }
    const int last = std::max(0, draws_.Archive().Count() - 1 - draws_.Offset());
    const bool exclude = mode == TFilterMode::Exclude;
    std::string key = Format("filter|%s|%d|%d|%d|%d|",
                             {caption, static_cast<int>(mode), last, ctx_.View.SortedDraws ? 1 : 0, source.Count()});
    for (const TStatDrawRec& rec : selected) key += std::to_string(rec.Key()) + ",";
    try {
      ComputeOrTake(key, list, [&] {
        stat.LoadDraws(-1, last, ctx_.View.SortedDraws);
        list.AssignFiltered(source, *stat.PrepareMatches(selected, exclude, ctx_.View.SortedDraws, last), exclude);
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
  if (!ctx_.Guarded("", [&] { numbers = collect(); })) return;
  TStatDrawArray selected;
  for (const int32_t number : numbers.Numbers) {
    // A number no combination holds must not wrap into one that some combination does.
    TStatDrawRec rec;
    rec.Key1 = static_cast<uint16_t>(number >= 1 && number <= NumberMax ? number : 0);
    selected.push_back(rec);
  }
  const int entry = ctx_.Stats.FindCode("NUMS");
  std::unique_ptr<TCustomStat> stat;
  if (!ctx_.Guarded("", [&] { stat = ctx_.Stats.CreateStat(entry); })) return;
  if (TakeUndoCopy(true)) Filter(*stat, selected, mode, caption, numbers.ValuesText);
}

bool TCombinations::StatFilterUpdate() const {
  return ctx_.Idle() && !List().Empty() && !statistics_.Selection.empty();
}

void TCombinations::StatFilterExecute(TFilterMode mode) {
  const std::vector<TStatTableRow>& rows = statistics_.Page().Table.Rows;
  TStatDrawArray selected;
  std::string values;
  for (const int row : statistics_.Selection) {
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) continue;
    selected.push_back(rows[row].Rec);
    if (!values.empty()) values += "; ";
    values += rows[row].Cells[ColValue];
  }
  if (selected.empty()) return;
  std::unique_ptr<TCustomStat> stat;
  if (!ctx_.Guarded("", [&] { stat = ctx_.Stats.CreateSelected(statistics_.Page().Kinds); })) return;
  const TStatKindList& kinds = statistics_.Page().Kinds;
  const std::string caption = kinds.ItemIndex >= 0 ? kinds.Items.at(kinds.ItemIndex).Text : std::string();
  if (TakeUndoCopy(true)) Filter(*stat, selected, mode, caption, values);
}

void TCombinations::BufferStore(int drawsOffset, int excluded) {
  const TBufferKey key{drawsOffset, excluded};
  if (key == store_.BufferKey()) return;
  TAreaContext::TOperation busy(ctx_, "Создание буфера комбинаций...");
  ctx_.Guarded("Ошибка создания буфера комбинаций!", [&] { store_.BufferStore(key); });
}

bool TCombinations::BufferLoad(int drawsOffset, int excluded) {
  const TBufferKey key{drawsOffset, excluded};
  if (key != store_.BufferKey() || store_.CombsBuffer.Empty()) return false;
  TAreaContext::TOperation busy(ctx_, "Загрузка буфера комбинаций...");
  bool loaded = false;
  ctx_.Guarded("Ошибка загрузки буфера комбинаций!", [&] { loaded = store_.BufferLoad(key); });
  Refresh();
  return loaded;
}

bool TCombinations::OpenFile(const std::string& path) {
  if (!TakeUndoCopy(true)) return false;
  TAreaContext::TOperation busy(ctx_, Format("Загрузка файла \"%s\"...", {path}));
  const bool ok = ctx_.Guarded(Format("Ошибка чтения файла \"%s\"!", {path}).c_str(),
                               [&] { ReadListFile(path, store_.CombsList); });
  // The list has room for the copy that was just taken from it.
  if (!ok) store_.CombsList.CopyFrom(store_.CombsUndoList);
  store_.CombsUndoList.Clear();
  store_.History.Clear();
  Refresh();
  return ok;
}

bool TCombinations::SaveFile(const std::string& path) {
  TAreaContext::TOperation busy(ctx_, Format("Сохранение файла \"%s\"...", {path}));
  const bool ok = ctx_.Guarded(Format("Ошибка записи в файл \"%s\"!", {path}).c_str(),
                               [&] { WriteListFile(path, store_.CombsList); });
  return ok;
}

// ---- commands ----

void TCombinations::GenExecute() {
  TGenerateDialogFields fields{ctx_.Generate.Mode, ctx_.Generate.Parameters, false};
  if (!ctx_.Host().EditGenerate(fields)) return;
  const TGenerateConfig params{fields.Mode, Utf8Prefix(fields.Parameters, GenerateParametersMaxLength)};
  // A list that cannot be read is neither kept as the default nor generated from.
  std::string problem;
  if (GenerateModeTakesNumbers(params.Mode) && !ReadNumberList(params.Parameters, 1, NumberMax, problem)) {
    ctx_.Host().ShowError(problem);
    return;
  }
  if (fields.SaveAsDefault) {
    ctx_.Generate = params;
    ctx_.SaveGenerateConfig();
  }
  // Generation empties the undo copy again; the copy is taken as before every change.
  TakeUndoCopy(true);
  Generate(params, true);
}

void TCombinations::OpenExecute() {
  std::string path;
  if (ctx_.Host().ChooseOpenFile(ListFileFilter, ListFileExt, path)) OpenFile(path);
}

void TCombinations::SaveExecute() {
  std::string path;
  if (ctx_.Host().ChooseSaveFile(ListFileFilter, ListFileExt, path)) SaveFile(path);
}

void TCombinations::CopyExecute() {
  TAreaContext::TOperation busy(ctx_, PleaseWait);
  ctx_.Guarded("", [&] { ctx_.Host().SetClipboardText(CombsClipboardText(store_.CombsList, Selection)); });
}

bool TCombinations::PasteUpdate() const {
  std::string text;
  return ctx_.Idle() && ctx_.Host().GetClipboardText(text);
}

void TCombinations::PasteExecute() {
  TAreaContext::TOperation busy(ctx_, PleaseWait);
  std::string text;
  if (ctx_.Host().GetClipboardText(text) && !text.empty() && TakeUndoCopy(false)) {
    if (ctx_.Guarded("", [&] { PasteCombs(text, store_.CombsList); }))
      store_.History.Clear();
    else
      store_.CombsList.CopyFrom(store_.CombsUndoList);
    store_.CombsUndoList.Clear();
    Refresh();
  }
}

void TCombinations::SelectAllExecute() {
  TAreaContext::TOperation busy(ctx_, PleaseWait);
  Selection.SelectAll(store_.CombsList.Count());
}

void TCombinations::CheckNumsExecute() {
  int distinct;
  {
    TAreaContext::TOperation busy(ctx_, PleaseWait);
    distinct = DistinctNumbers(store_.CombsList.Storage(), store_.CombsList.Count());
  }
  ctx_.Host().ShowInfo(Format("В текущем списке комбинаций содержится %d уникальных номеров", {distinct}));
}

void TCombinations::FindInDrawsExecute() {
  // The scan stops once more than this many draws were found, so the box lists at most 26.
  constexpr size_t MaxLines = 25;
  const int32_t row = Selection.First();
  if (row < 0 || row >= store_.CombsList.Count()) return;
  const TComb comb = store_.CombsList[row];
  std::string found;
  {
    TAreaContext::TOperation busy(ctx_, "Поиск по архиву тиражей...");
    size_t lines = 0;
    for (int index = draws_.Archive().Count() - 1; index >= 0 && lines <= MaxLines; --index) {
      const TDrawRec& draw = draws_.Archive().At(index);
      if (CountMatches(draw, comb) != DrawSize) continue;
      found += '\r';
      found += DrawToText(draw);
      ++lines;
    }
  }
  if (found.empty())
    ctx_.Host().ShowInfo("Выделенная комбинация не найдена в архиве тиражей!");
  else
    ctx_.Host().ShowInfo("Выделенная комбинация найдена в следующих тиражах:\r" + found);
}

void TCombinations::InfoExecute() {
  const int32_t row = Selection.First();
  if (row < 0 || row >= store_.CombsList.Count()) return;
  TDetailsView view;
  view.Numbers = store_.CombsList[row];
  view.MatrixCols = ctx_.Config.MatrixCols;
  view.ChannelSize = ctx_.Config.ChannelSize;
  statistics_.AddGraphValues(
      view, [&](TCustomGraphStat& graph) { return statistics_.CombinationValue(graph, view.Numbers); });
  ctx_.Host().ShowDetails(view);
}

bool TCombinations::ViewColorChecked() const { return ctx_.View.ColorCombs; }

void TCombinations::ViewColorExecute() {
  ctx_.View.ColorCombs = !ctx_.View.ColorCombs;
  ctx_.StoreViewSetting(&TViewSettings::ColorCombs);
  ctx_.ViewChanged(TView::CombsList);
}

bool TCombinations::DelExistsUpdate() const {
  return ctx_.Idle() && !List().Empty() && draws_.Archive().Count() > 0 && ctx_.View.DrawsExclude > 0;
}

void TCombinations::DelExistsExecute() {
  if (TakeUndoCopy(true)) RemoveLastDraws(ctx_.View.DrawsExclude);
}

void TCombinations::DelSelectedExecute() {
  if (!TakeUndoCopy(true)) return;
  TAreaContext::TOperation busy(ctx_, "Удаление выделенных комбинаций...");
  const int64_t selected = Selection.Count();
  ctx_.Guarded("", [&] {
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
  Undo(true, TUndoRow::Dropped);
}

}  // namespace kavrin
