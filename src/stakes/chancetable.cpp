#include "stakes/chancetable.h"

#include <algorithm>

#include "core/format.h"
#include "core/textcase.h"

namespace kavrin {
namespace {

constexpr int MinStakeSize = DrawSize;
constexpr long double SignificanceLevel = 0.05L;
constexpr TColor Blue = 0x0000FF, Red = 0xFF0000;

std::u32string FoldedKey(const std::string& comment) {
  std::u32string key = CodePoints(comment);
  for (char32_t& c : key) c = LocaleLower(c);
  return key;
}

// Rows are keyed by their comment the way the rating keys its rows; the index of the comment's row.
template <typename Row>
size_t RowOf(std::vector<Row>& rows, std::unordered_map<std::u32string, size_t>& index, const std::string& comment) {
  auto [it, added] = index.try_emplace(FoldedKey(comment), rows.size());
  if (added) {
    rows.emplace_back();
    rows.back().Key = comment;
  }
  return it->second;
}

std::string Integer(int64_t value) { return std::to_string(value); }

// One workbook sheet of a table: its captions, then each row's cells as the window shows them.
template <typename Captions, typename Row, typename CellsOf>
TExportTable ExportTable(const char* title, const Captions& captions, const std::vector<Row>& rows, CellsOf cellsOf) {
  TExportTable table{title, {captions.begin(), captions.end()}, {}, {}};
  for (const Row& row : rows) {
    const auto cells = cellsOf(row);
    table.Rows.emplace_back(cells.begin(), cells.end());
  }
  return table;
}

}  // namespace

const std::array<std::string, ChanceColumnCount>& ChanceCaptions() {
  static const std::array<std::string, ChanceColumnCount> captions = {
      "Комментарий", "Ставок", "Угадано", "Ожидаемо", "p угадано",    "С выигрышем",
      "Ожид. с выигрышем", "p выигрыш", "Профит", "Ожид. профит", "p с поправкой"};
  return captions;
}

TChanceTally::TChanceTally(const TConfigData& config) {
  for (int j = 0; j <= DrawSize; ++j) winning_[j] = StakePrize(config, j) > TCurrency();
  for (int m = MinStakeSize; m <= TNumberSet::Capacity; ++m) {
    TSize& size = sizes_[m];
    size.Overlaps = OverlapLaw(m);
    size.PWin = size.PNoWin = 0;
    // Random play's profit follows the same rule as a checked stake's: the price of its tickets
    // and the prize for its overlap count.
    for (int j = 0; j <= DrawSize; ++j) {
      const long double p = size.Overlaps.At(j);
      size.ExpectedProfit += p * StakeProfit(config, m, j).Amount();
      (winning_[j] ? size.PWin : size.PNoWin) += p;
    }
  }
}

void TChanceTally::Add(const TStakeData& stake) {
  const int m = stake.Numbers.Count, overlaps = stake.OverlapCount();
  if (!stake.Checked || stake.DrawNumber <= 0 || m < MinStakeSize || m > TNumberSet::Capacity || overlaps < 0 ||
      overlaps > DrawSize)
    return;
  TChanceRow& row = rows_[RowOf(rows_, index_, stake.Comment)];
  ++row.Stakes;
  ++row.Sizes[m];
  row.Overlaps += overlaps;
  if (winning_[overlaps]) ++row.Wins;
  row.Profit += stake.Profit;
}

TLaw ChanceOverlapLaw(const TChanceRow& row) {
  std::vector<std::pair<TLaw, int64_t>> parts;
  for (int m = MinStakeSize; m <= TNumberSet::Capacity; ++m)
    if (row.Sizes[m] > 0) parts.emplace_back(OverlapLaw(m), row.Sizes[m]);
  return SumLaw(parts);
}

std::vector<TChanceRow> TChanceTally::Rows() const {
  std::vector<TChanceRow> rows = rows_;
  for (TChanceRow& row : rows) {
    std::vector<std::pair<TLaw, int64_t>> overlaps, wins;
    row.ExpectedOverlaps = row.ExpectedWins = row.ExpectedProfit = 0;
    for (int m = MinStakeSize; m <= TNumberSet::Capacity; ++m) {
      const int64_t n = row.Sizes[m];
      if (n == 0) continue;
      const TSize& size = sizes_[m];
      overlaps.emplace_back(size.Overlaps, n);
      wins.emplace_back(BernoulliLaw(size.PWin, size.PNoWin), n);
      row.ExpectedOverlaps += static_cast<long double>(n) * DrawSize * m / 50;
      row.ExpectedWins += n * size.PWin;
      row.ExpectedProfit += n * size.ExpectedProfit;
    }
    row.POverlaps = SumLaw(overlaps).TailAtLeast(row.Overlaps);
    row.PWins = SumLaw(wins).TailAtLeast(row.Wins);
  }
  std::vector<long double> p;
  for (const TChanceRow& row : rows) p.push_back(row.POverlaps);
  const std::vector<long double> adjusted = HolmAdjust(p);
  for (size_t i = 0; i < rows.size(); ++i) rows[i].PAdjusted = adjusted[i];
  std::stable_sort(rows.begin(), rows.end(), [](const TChanceRow& a, const TChanceRow& b) {
    if (a.POverlaps != b.POverlaps) return a.POverlaps < b.POverlaps;
    return LocaleCompareStr(a.Key, b.Key) < 0;
  });
  return rows;
}

std::array<std::string, ChanceColumnCount> ChanceRowCells(const TChanceRow& row) {
  return {row.Key,
          Integer(row.Stakes),
          Integer(row.Overlaps),
          Format("%.3f", {row.ExpectedOverlaps}),
          Format("%.4f", {row.POverlaps}),
          Integer(row.Wins),
          Format("%.3f", {row.ExpectedWins}),
          Format("%.4f", {row.PWins}),
          Format("%.2f", {row.Profit}),
          Format("%.2f", {row.ExpectedProfit}),
          Format("%.4f", {row.PAdjusted})};
}

TExportTable ChanceExportTable(const std::vector<TChanceRow>& rows) {
  return ExportTable(ChanceTitle, ChanceCaptions(), rows, ChanceRowCells);
}

std::string ChanceVerdict(const std::vector<TChanceRow>& rows) {
  if (rows.empty()) return "Проверенных ставок нет: сравнивать со случайной игрой нечего.";
  const TChanceRow& best = rows.front();
  const std::string start =
      Format("Лучшая строка «%s»: угадано %d при %.3f ожидаемых у случайной игры; ",
             {best.Key, best.Overlaps, best.ExpectedOverlaps});
  if (best.PAdjusted < SignificanceLevel)
    return start + Format("даже с поправкой на число сравниваемых строк (%d) вероятность угадать столько же или больше "
                          "случайно равна %.4f, поэтому результат лучше случайной игры на уровне 5 %%.",
                          {rows.size(), best.PAdjusted});
  return start + Format("с поправкой на число сравниваемых строк (%d) вероятность угадать столько же или больше "
                        "случайно равна %.4f, поэтому на уровне 5 %% результат не лучше случайной игры: его могла "
                        "дать удача.",
                        {rows.size(), best.PAdjusted});
}

TGraphData ChanceOverlapGraph(const TChanceRow& row) {
  const TLaw law = ChanceOverlapLaw(row);
  TGraphData graph{Format("Распределение угаданных чисел при случайной игре: %s", {row.Key}), {}};
  graph.XAxisTitle = "Угадано";
  graph.YAxisTitle = "Вероятность, %";
  long double peak = 0;
  for (long double p : law.P) peak = std::max(peak, p);
  // The part of the law a chart can show, widened to take in the observed value.
  int64_t first = law.Last(), last = law.First;
  for (int64_t v = law.First; v <= law.Last(); ++v)
    if (law.At(v) >= peak * 1e-4L) {
      first = std::min(first, v);
      last = std::max(last, v);
    }
  first = std::min(first, row.Overlaps);
  last = std::max(last, row.Overlaps);
  for (int64_t v = first; v <= last; ++v)
    graph.AddGraphPoint(static_cast<int>(v), "Случайная игра", law.At(v) * 100, true, false, Blue);
  const std::string observed = "Угадано на самом деле";
  graph.AddGraphPoint(static_cast<int>(row.Overlaps), observed, 0, true, false, Red);
  graph.AddGraphPoint(static_cast<int>(row.Overlaps), observed, peak * 100, true, false, Red);
  return graph;
}

// ---- survival ----

const std::array<std::string, SurvivalColumnCount>& SurvivalCaptions() {
  static const std::array<std::string, SurvivalColumnCount> captions = {"Комментарий", "Тестов",  "Выжило",
                                                                        "Ожидаемо",    "p выжило", "p с поправкой"};
  return captions;
}

std::vector<TSurvivalRow> SurvivalTable(std::span<const TSurvivalRecord> records) {
  std::vector<TSurvivalRow> rows;
  std::unordered_map<std::u32string, size_t> index;
  std::vector<std::vector<long double>> shares;
  for (const TSurvivalRecord& record : records) {
    const size_t at = RowOf(rows, index, record.Comment);
    TSurvivalRow& row = rows[at];
    shares.resize(rows.size());
    const long double share =
        static_cast<long double>(std::clamp<int64_t>(record.ListSize, 0, FullSetSize)) / FullSetSize;
    shares[at].push_back(share);
    ++row.Tests;
    if (record.Survived) ++row.Survived;
    row.Expected += share;
  }
  std::vector<long double> p;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].P = PoissonBinomialTail(shares[i], rows[i].Survived);
    p.push_back(rows[i].P);
  }
  const std::vector<long double> adjusted = HolmAdjust(p);
  for (size_t i = 0; i < rows.size(); ++i) rows[i].PAdjusted = adjusted[i];
  return rows;
}

std::array<std::string, SurvivalColumnCount> SurvivalRowCells(const TSurvivalRow& row) {
  return {row.Key,
          Integer(row.Tests),
          Integer(row.Survived),
          Format("%.3f", {row.Expected}),
          Format("%.4f", {row.P}),
          Format("%.4f", {row.PAdjusted})};
}

TExportTable SurvivalExportTable(const std::vector<TSurvivalRow>& rows) {
  return ExportTable(SurvivalTitle, SurvivalCaptions(), rows, SurvivalRowCells);
}

}  // namespace kavrin
