#pragma once
// The stakes against random play: the table "Проверка на случайность" (the checked stakes of
// each comment against uniformly random stakes of the same sizes on the same draws), its verdict
// in plain words and its chart, and the survival table of a backtest (was the drawn combination
// in the list a stake was made from, against the share of all combinations the list held).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/config.h"
#include "core/money.h"
#include "core/xlsxexport.h"
#include "stakes/chance.h"
#include "stakes/graphdata.h"
#include "stakes/stakerecord.h"

namespace kavrin {

inline constexpr char ChanceTitle[] = "Проверка на случайность";
inline constexpr int ChanceColumnCount = 11;
const std::array<std::string, ChanceColumnCount>& ChanceCaptions();

struct TChanceRow {
  std::string Key;  // the comment as the first of its stakes spells it
  int64_t Stakes = 0;
  int64_t Overlaps = 0;
  long double ExpectedOverlaps = 0;
  long double POverlaps = 1;  // P(random play guesses at least Overlaps)
  int64_t Wins = 0;           // stakes with a prize above zero
  long double ExpectedWins = 0;
  long double PWins = 1;
  TCurrency Profit;                 // as the stakes carry it
  long double ExpectedProfit = 0;   // currency units, with the configured prices and prizes
  long double PAdjusted = 1;        // POverlaps after Holm's adjustment over all rows
  std::array<int64_t, TNumberSet::Capacity + 1> Sizes{};  // stakes by their number count
};

// Gathers the checked stakes by comment, letter case ignored as the rating does. The prizes and
// prices are those of `config`.
class TChanceTally {
 public:
  explicit TChanceTally(const TConfigData& config);
  // Counts a checked stake of 5..12 numbers; anything else is left out.
  void Add(const TStakeData& stake);
  // The rows with their laws and p-values, in ascending order of POverlaps, ties by comment.
  std::vector<TChanceRow> Rows() const;

 private:
  struct TSize {
    TLaw Overlaps;
    long double ExpectedProfit = 0;
    long double PWin = 0, PNoWin = 1;
  };
  std::array<bool, DrawSize + 1> winning_{};  // a prize above zero for that many overlaps
  std::array<TSize, TNumberSet::Capacity + 1> sizes_{};
  std::vector<TChanceRow> rows_;
  std::unordered_map<std::u32string, size_t> index_;  // the comment in lower case -> row
};

// The law of a row's "Угадано" under random play.
TLaw ChanceOverlapLaw(const TChanceRow& row);
std::array<std::string, ChanceColumnCount> ChanceRowCells(const TChanceRow& row);
TExportTable ChanceExportTable(const std::vector<TChanceRow>& rows);
// One sentence on the best row (the first): better than random play at the 5 % level once the
// number of rows compared is taken into account, or not.
std::string ChanceVerdict(const std::vector<TChanceRow>& rows);
// The row's "Угадано" under random play with the observed value marked.
TGraphData ChanceOverlapGraph(const TChanceRow& row);

// ---- survival of the drawn combination in a backtest ----
inline constexpr char SurvivalTitle[] = "Итоги теста";
// What the survival table's columns mean, shown below it.
inline constexpr char SurvivalNote[] =
    "«Выжило» — сколько раз комбинация тиража, на который делалась ставка, была в списке, из которого ставка "
    "сделана; «Ожидаемо» — сколько раз в среднем это случилось бы со случайными списками тех же размеров. "
    "«p выжило» — вероятность выжить столько же раз или больше случайно, «p с поправкой» — она же с учетом "
    "числа сравниваемых строк: результат лучше случайного на уровне 5 %, когда она меньше 0,05.";
inline constexpr int SurvivalColumnCount = 6;
const std::array<std::string, SurvivalColumnCount>& SurvivalCaptions();

// One pass of one line variant that staked: the draw that followed was in its list, or not.
struct TSurvivalRecord {
  std::string Comment;  // the stakes' comment
  bool Survived = false;
  int64_t ListSize = 0;
  friend bool operator==(const TSurvivalRecord&, const TSurvivalRecord&) = default;
};

struct TSurvivalRow {
  std::string Key;
  int64_t Tests = 0;
  int64_t Survived = 0;
  long double Expected = 0;  // the sum of the lists' shares of all combinations
  long double P = 1;         // P(at least Survived) for independent draws
  long double PAdjusted = 1;
};

// One row per comment (letter case ignored), in the order the comments first appear.
std::vector<TSurvivalRow> SurvivalTable(std::span<const TSurvivalRecord> records);
std::array<std::string, SurvivalColumnCount> SurvivalRowCells(const TSurvivalRow& row);
TExportTable SurvivalExportTable(const std::vector<TSurvivalRow>& rows);

}  // namespace kavrin
