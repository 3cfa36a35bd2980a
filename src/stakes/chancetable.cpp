#include "stakes/chancetable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

#include "core/format.h"
#include "core/textcase.h"

namespace kavrin {
namespace {

constexpr int MinStakeSize = DrawSize;
constexpr long double SignificanceLevel = 0.05L;
constexpr long double PShownLeast = 0.0001L;  // four decimals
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

// A count said "about": up to the next ten (hundred from a thousand), so that the noun after it
// reads the same whatever the last digit ("около 1300 ставок").
int64_t RoundUpForWords(int64_t n) {
  const int64_t step = n >= 1000 ? 100 : 10;
  return (n + step - 1) / step * step;
}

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

// The law of the total of n stakes on distinct draws, grown one stake at a time with the ends
// below 1e-20 dropped: the power figure reads no tail smaller than 0.05 / tests, and the exact
// laws of thousands of stakes stay narrow. Doubles: a figure said "about" needs no more.
class TGrowingSum {
 public:
  explicit TGrowingSum(const std::vector<long double>& stake) : stake_(stake.begin(), stake.end()) {}

  void AddStake() {
    const size_t old = law_.size();
    law_.resize(old + stake_.size() - 1, 0.0);
    // From the top down, so that every value read is still the old one.
    for (size_t v = law_.size(); v-- > 0;) {
      double sum = 0;
      for (size_t j = 0; j < stake_.size() && j <= v; ++j)
        if (v - j < old) sum += stake_[j] * law_[v - j];
      law_[v] = sum;
    }
    size_t front = 0;
    while (front + 1 < law_.size() && law_[front] < Dropped) ++front;
    while (law_.size() > front + 1 && law_.back() < Dropped) law_.pop_back();
    law_.erase(law_.begin(), law_.begin() + static_cast<std::ptrdiff_t>(front));
    first_ += static_cast<int64_t>(front);
  }
  int64_t Last() const { return first_ + static_cast<int64_t>(law_.size()) - 1; }
  double TailAtLeast(int64_t value) const {
    double tail = 0;
    for (int64_t v = Last(); v >= std::max(value, first_); --v) tail += law_[static_cast<size_t>(v - first_)];
    return tail;
  }
  // The least value whose upper tail is below `p`; Last() + 1 when there is none.
  int64_t LeastWithTailBelow(double p) const {
    int64_t least = Last() + 1;
    double tail = 0;
    for (int64_t v = Last(); v >= first_; --v) {
      tail += law_[static_cast<size_t>(v - first_)];
      if (tail >= p) break;
      least = v;
    }
    return least;
  }

 private:
  static constexpr double Dropped = 1e-20;
  std::vector<double> stake_;
  std::vector<double> law_ = {1.0};
  int64_t first_ = 0;
};

}  // namespace

const std::array<std::string, ChanceColumnCount>& ChanceCaptions() {
  static const std::array<std::string, ChanceColumnCount> captions = {"Комментарий",
                                                                      "Ставок",
                                                                      "Угадано",
                                                                      "Ожидаемо",
                                                                      "p угадано",
                                                                      "С выигрышем",
                                                                      "Ожид. с выигрышем",
                                                                      "p выигрыш",
                                                                      "Профит",
                                                                      "Ожид. профит",
                                                                      "p угадано с поправкой",
                                                                      "p выигрыш с поправкой"};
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
  uint64_t numbers = 0;
  for (int i = 0; i < m; ++i) {
    const int n = stake.Numbers.Numbers[i];
    if (n < 1 || n > NumberMax) return;
    numbers |= uint64_t{1} << (n - 1);
  }
  if (std::popcount(numbers) != m) return;
  const size_t at = RowOf(rows_, index_, stake.Comment);
  placed_.resize(rows_.size());
  placed_[at].push_back({stake.DrawNumber, numbers});
  TChanceRow& row = rows_[at];
  ++row.Stakes;
  ++row.Sizes[m];
  row.Overlaps += overlaps;
  if (winning_[overlaps]) ++row.Wins;
  row.Profit += stake.Profit;
}

// The row's laws: a stake alone on its draw by its size, as an independent ticket; the stakes
// sharing a draw together, by the law of their draw. Draws whose stakes have the same shape (the
// same stakes once their union is renumbered in order) share one law, so a system played draw
// after draw is counted once.
void TChanceTally::AddLaws(TChanceRow& row, std::vector<TPlaced> stakes,
                           std::unordered_map<std::string, TDrawLaws>& sharedLaws) const {
  std::sort(stakes.begin(), stakes.end(), [](const TPlaced& a, const TPlaced& b) { return a.Draw < b.Draw; });
  std::array<int64_t, TNumberSet::Capacity + 1> alone{};
  std::map<std::string, int64_t> shapes;
  for (size_t first = 0, last; first < stakes.size(); first = last) {
    last = first + 1;
    while (last < stakes.size() && stakes[last].Draw == stakes[first].Draw) ++last;
    if (last - first == 1) {
      ++alone[std::popcount(stakes[first].Numbers)];
      continue;
    }
    uint64_t all = 0;
    for (size_t i = first; i < last; ++i) all |= stakes[i].Numbers;
    std::vector<uint64_t> shape;
    for (size_t i = first; i < last; ++i) {
      uint64_t renumbered = 0;
      int bit = 0;
      for (uint64_t rest = all; rest != 0; rest &= rest - 1, ++bit)
        if (stakes[i].Numbers & rest & ~(rest - 1)) renumbered |= uint64_t{1} << bit;
      shape.push_back(renumbered);
    }
    std::sort(shape.begin(), shape.end());
    std::string key(reinterpret_cast<const char*>(shape.data()), shape.size() * sizeof(uint64_t));
    if (!sharedLaws.contains(key)) sharedLaws.emplace(key, SharedDrawLaws(shape, winning_));
    ++shapes[key];
  }
  std::vector<std::pair<TLaw, int64_t>> overlaps, wins;
  for (int m = MinStakeSize; m <= TNumberSet::Capacity; ++m)
    if (alone[m] > 0) {
      overlaps.emplace_back(sizes_[m].Overlaps, alone[m]);
      wins.emplace_back(BernoulliLaw(sizes_[m].PWin, sizes_[m].PNoWin), alone[m]);
    }
  for (const auto& [key, count] : shapes) {
    const TDrawLaws& laws = sharedLaws.at(key);
    overlaps.emplace_back(laws.Overlaps, count);
    wins.emplace_back(laws.Wins, count);
  }
  row.OverlapsLaw = SumLaw(overlaps);
  row.WinsLaw = SumLaw(wins);
}

std::vector<TChanceRow> TChanceTally::Rows() const {
  std::vector<TChanceRow> rows = rows_;
  std::unordered_map<std::string, TDrawLaws> sharedLaws;
  for (size_t r = 0; r < rows.size(); ++r) {
    TChanceRow& row = rows[r];
    // Expectations are sums over the stakes, whether they share draws or not.
    row.ExpectedOverlaps = row.ExpectedWins = row.ExpectedProfit = 0;
    for (int m = MinStakeSize; m <= TNumberSet::Capacity; ++m) {
      const int64_t n = row.Sizes[m];
      row.ExpectedOverlaps += static_cast<long double>(n) * DrawSize * m / NumberMax;
      row.ExpectedWins += n * sizes_[m].PWin;
      row.ExpectedProfit += n * sizes_[m].ExpectedProfit;
    }
    AddLaws(row, placed_[r], sharedLaws);
    row.POverlaps = row.OverlapsLaw.TailAtLeast(row.Overlaps);
    row.PWins = row.WinsLaw.TailAtLeast(row.Wins);
  }
  std::vector<long double> p;
  for (const TChanceRow& row : rows) p.push_back(row.POverlaps);
  for (const TChanceRow& row : rows) p.push_back(row.PWins);
  const std::vector<long double> adjusted = HolmAdjust(p);
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].PAdjusted = adjusted[i];
    rows[i].PWinsAdjusted = adjusted[rows.size() + i];
  }
  std::stable_sort(rows.begin(), rows.end(), [](const TChanceRow& a, const TChanceRow& b) {
    const long double pa = std::min(a.PAdjusted, a.PWinsAdjusted), pb = std::min(b.PAdjusted, b.PWinsAdjusted);
    if (pa != pb) return pa < pb;
    if (a.POverlaps != b.POverlaps) return a.POverlaps < b.POverlaps;
    return LocaleCompareStr(a.Key, b.Key) < 0;
  });
  return rows;
}

// The user's decimal separator also in the bound.
std::string ChancePText(long double p) {
  return p < PShownLeast ? Format("< %.4f", {PShownLeast}) : Format("%.4f", {p});
}

std::array<std::string, ChanceColumnCount> ChanceRowCells(const TChanceRow& row) {
  return {row.Key,
          Integer(row.Stakes),
          Integer(row.Overlaps),
          Format("%.3f", {row.ExpectedOverlaps}),
          ChancePText(row.POverlaps),
          Integer(row.Wins),
          Format("%.3f", {row.ExpectedWins}),
          ChancePText(row.PWins),
          Format("%.2f", {row.Profit}),
          Format("%.2f", {row.ExpectedProfit}),
          ChancePText(row.PAdjusted),
          ChancePText(row.PWinsAdjusted)};
}

TExportTable ChanceExportTable(const std::vector<TChanceRow>& rows) {
  return ExportTable(ChanceTitle, ChanceCaptions(), rows, ChanceRowCells);
}

int64_t ChanceStakesForModestEdge(int64_t tests) {
  constexpr int64_t Most = 20000;
  constexpr long double Power = 0.8L, Edge = 1.1L;
  const TLaw null = OverlapLaw(DrawSize);
  // The player with the edge: random play's law tilted (P(j) e^(t j), normalised) to guess 10 %
  // more on average, the least change of the law that does it.
  const long double target = null.Mean() * Edge;
  long double low = 0, high = 5;
  TLaw edge = null;
  for (int step = 0; step < 200; ++step) {
    const long double t = (low + high) / 2;
    long double total = 0;
    for (int j = 0; j <= DrawSize; ++j) total += edge.P[j] = null.P[j] * std::exp(t * j);
    for (long double& p : edge.P) p /= total;
    (edge.Mean() < target ? low : high) = t;
  }
  TGrowingSum nullSum(null.P), edgeSum(edge.P);
  for (int64_t n = 1; n <= Most; ++n) {
    nullSum.AddStake();
    edgeSum.AddStake();
    // The least total that shows at the 5 % level with the correction, and how often the edge
    // reaches it.
    const int64_t critical =
        nullSum.LeastWithTailBelow(static_cast<double>(SignificanceLevel / static_cast<long double>(tests)));
    if (critical <= nullSum.Last() && edgeSum.TailAtLeast(critical) >= Power) return n;
  }
  return 0;
}

std::string ChanceVerdict(const std::vector<TChanceRow>& rows) {
  if (rows.empty()) return "Проверенных ставок нет: сравнивать со случайной игрой нечего.";
  const TChanceRow& best = rows.front();
  const int64_t tests = 2 * static_cast<int64_t>(rows.size());
  const long double p = std::min(best.PAdjusted, best.PWinsAdjusted);
  const std::string start =
      Format("Лучшая строка «%s» (ставок: %d): угадано %d при %.3f ожидаемых у случайной игры, с выигрышем %d при "
             "%.3f ожидаемых; ",
             {best.Key, best.Stakes, best.Overlaps, best.ExpectedOverlaps, best.Wins, best.ExpectedWins});
  const std::string value = p < PShownLeast ? Format("меньше %.4f", {PShownLeast}) : "равна " + ChancePText(p);
  const std::string odds =
      Format("с поправкой на число проверок (%d) вероятность такого результата у случайной игры %s, ", {tests, value});
  if (p < SignificanceLevel) return start + "даже " + odds + "поэтому результат лучше случайной игры на уровне 5 %.";
  // The smallest p-value the row could have had: every stake guessing all it can, or winning.
  const long double bestPossible =
      std::min(best.OverlapsLaw.At(best.OverlapsLaw.Last()), best.WinsLaw.At(best.WinsLaw.Last()));
  if (best.Stakes < ChanceMinStakes || bestPossible * tests >= SignificanceLevel) {
    const int64_t needed = ChanceStakesForModestEdge(tests);
    return start + "ставок слишком мало, чтобы отличить результат от случайной игры. " +
           (needed == 0
                ? Format("Преимущество в 10 %% угаданных чисел при числе проверок %d не стало бы заметно "
                         "и за 20000 ставок по пять чисел.",
                         {tests})
                : Format("Чтобы преимущество в 10 %% угаданных чисел над случайной игрой было заметно на "
                         "уровне 5 %% (с поправкой на число проверок, %d) в четырех случаях из пяти, нужно около "
                         "%d ставок по пять чисел.",
                         {tests, RoundUpForWords(needed)}));
  }
  return start + odds + "поэтому нет оснований считать результат лучше случайной игры: его могла дать удача.";
}

std::string ChanceDialogText(const std::vector<TChanceRow>& rows) { return ChanceVerdict(rows) + "\n\n" + ChanceNote; }

TGraphData ChanceOverlapGraph(const TChanceRow& row) {
  const TLaw& law = row.OverlapsLaw;
  TGraphData graph{Format("Распределение угаданных чисел при случайных тиражах: %s", {row.Key}), {}};
  graph.XAxisTitle = "Угадано";
  graph.YAxisTitle = "Вероятность, %";
  long double peak = 0;
  for (long double p : law.P) peak = std::max(peak, p);
  // The part of the law a chart can show, widened to take in the observed value. Stakes sharing
  // a draw move the total in steps, and the values between are impossible: they are left out.
  int64_t first = law.Last(), last = law.First;
  for (int64_t v = law.First; v <= law.Last(); ++v)
    if (law.At(v) >= peak * 1e-4L) {
      first = std::min(first, v);
      last = std::max(last, v);
    }
  first = std::min(first, row.Overlaps);
  last = std::max(last, row.Overlaps);
  for (int64_t v = first; v <= last; ++v)
    if (law.At(v) > 0 || v == first || v == last)
      graph.AddGraphPoint(static_cast<int>(v), "Случайная игра", law.At(v) * 100, true, false, Blue);
  const std::string observed = "Угадано на самом деле";
  graph.AddGraphPoint(static_cast<int>(row.Overlaps), observed, 0, true, false, Red);
  graph.AddGraphPoint(static_cast<int>(row.Overlaps), observed, peak * 100, true, false, Red);
  return graph;
}

// ---- survival ----

const std::array<std::string, SurvivalColumnCount>& SurvivalCaptions() {
  static const std::array<std::string, SurvivalColumnCount> captions = {"Комментарий", "Тестов",   "Выжило",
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
