#pragma once
// The stakes against random play: the table "Проверка на случайность" (the checked stakes of
// each comment, kept as they were, against random draws), its verdict in plain words and its
// chart, and the survival table of a backtest (was the drawn combination in the list a stake was
// made from, against the share of all combinations the list held).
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
inline constexpr int ChanceColumnCount = 12;
const std::array<std::string, ChanceColumnCount>& ChanceCaptions();
// What the table compares, shown below it in the window.
inline constexpr char ChanceNote[] =
    "Ставки остаются такими, какими были, случайным считается тираж. «p угадано» — вероятность, что на "
    "случайных тиражах те же ставки угадали бы столько же чисел или больше, «p выигрыш» — то же для числа "
    "ставок с выигрышем. Ставки одного тиража с общими числами угадывают и промахиваются вместе, поэтому "
    "закон их суммы считается по тиражу целиком, а не как для независимых билетов. Поправка (метод Холма) "
    "учитывает все проверки таблицы: по две на каждую строку.";
// Below this many stakes a row is too small to tell from random play, whatever its p says.
inline constexpr int64_t ChanceMinStakes = 20;

struct TChanceRow {
  std::string Key;  // the comment as the first of its stakes spells it
  int64_t Stakes = 0;
  int64_t Overlaps = 0;
  long double ExpectedOverlaps = 0;
  long double POverlaps = 1;  // P(random draws give at least Overlaps)
  int64_t Wins = 0;           // stakes with a prize above zero
  long double ExpectedWins = 0;
  long double PWins = 1;
  TCurrency Profit;                // as the stakes carry it
  long double ExpectedProfit = 0;  // currency units, with the configured prices and prizes
  // Both p-values after Holm's adjustment over every p-value of the table (two per row).
  long double PAdjusted = 1;
  long double PWinsAdjusted = 1;
  std::array<int64_t, TNumberSet::Capacity + 1> Sizes{};  // stakes by their number count
  // The laws of "Угадано" and "С выигрышем" on random draws, the stakes as they were.
  TLaw OverlapsLaw;
  TLaw WinsLaw;
};

// Gathers the checked stakes by comment, letter case ignored as the rating does, and each
// comment's stakes by draw. The prizes and prices are those of `config`.
class TChanceTally {
 public:
  explicit TChanceTally(const TConfigData& config);
  // Counts a checked stake of 5..12 distinct numbers 1..50; anything else is left out.
  void Add(const TStakeData& stake);
  // The rows with their laws and p-values, the most telling first: in ascending order of the
  // smaller adjusted p-value, then of POverlaps, ties by comment.
  std::vector<TChanceRow> Rows() const;

 private:
  struct TSize {
    TLaw Overlaps;
    long double ExpectedProfit = 0;
    long double PWin = 0, PNoWin = 1;
  };
  struct TPlaced {
    int32_t Draw;
    uint64_t Numbers;  // bit n - 1 for number n
  };
  void AddLaws(TChanceRow& row, std::vector<TPlaced> stakes,
               std::unordered_map<std::string, TDrawLaws>& sharedLaws) const;

  std::array<bool, DrawSize + 1> winning_{};  // a prize above zero for that many overlaps
  std::array<TSize, TNumberSet::Capacity + 1> sizes_{};
  std::vector<TChanceRow> rows_;
  std::vector<std::vector<TPlaced>> placed_;          // per row, its stakes with their draws
  std::unordered_map<std::u32string, size_t> index_;  // the comment in lower case -> row
};

std::array<std::string, ChanceColumnCount> ChanceRowCells(const TChanceRow& row);
TExportTable ChanceExportTable(const std::vector<TChanceRow>& rows);
// A p-value as the table and the verdict show it: four decimals, "< 0.0001" below them.
std::string ChancePText(long double p);
// A sentence or two on the most telling row (the first): better than random play at the 5 % level
// once every p-value of the table is taken into account; no grounds to think so; or too few
// stakes to tell, with how many a modest edge would need.
std::string ChanceVerdict(const std::vector<TChanceRow>& rows);
// The verdict and the note, as the window shows them below the table.
std::string ChanceDialogText(const std::vector<TChanceRow>& rows);
// How many five-number stakes on distinct draws a player guessing 10 % more numbers than random
// play needs for that edge to show at the 5 % level, with Holm's factor for `tests` p-values, in
// four cases of five: found with the exact laws of the stakes' total with and without the edge.
// 0 when it would take more than 20,000.
int64_t ChanceStakesForModestEdge(int64_t tests);
// The row's "Угадано" on random draws with the observed value marked.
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
