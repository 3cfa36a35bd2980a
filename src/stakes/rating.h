#pragma once
// The rating: checked stakes summed up by their comment, one row per distinct comment (letter
// case ignored), kept in memory and mirrored whole in "Kavrin_5x50.lrt".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/game.h"
#include "core/money.h"
#include "stakes/stakerecord.h"

namespace kavrin {

inline constexpr char RatingFileName[] = "Kavrin_5x50.lrt";
inline constexpr size_t RatingRecordSize = 296;

struct TRatingData {
  std::string Key;  // the stakes' comment; at most 255 Windows-1251 characters once stored
  int32_t Stakes = 0;
  int32_t Overlaps = 0;                        // sum of the stakes' overlap counts
  std::array<int32_t, DrawSize + 1> Counts{};  // stakes with exactly 0..5 overlaps
  TCurrency Profit;
  // Stakes of 6..12 numbers (system stakes); the others have five. The rating file's record has
  // no room for them: they are kept beside it in the sizes file.
  std::array<int32_t, TNumberSet::Capacity - DrawSize> LargerStakes{};
  friend bool operator==(const TRatingData&, const TRatingData&) = default;
};
using TRatingsArray = std::vector<TRatingData>;

// How many of the rows' stakes random play would give 0..5 overlaps: each stake by its own
// number count.
std::array<long double, DrawSize + 1> RatingExpectedCounts(const TRatingData& row);

void EncodeRatingRecord(const TRatingData& row, uint8_t* out);
TRatingData DecodeRatingRecord(const uint8_t* in);
// Why a row read from the file cannot be right (no stakes, negative or impossible counts), or
// empty when it can.
std::string RatingRecordProblem(const TRatingData& row);
// Appends the file's records to `rows`; the rows read before a failure stay. A missing file
// adds nothing. Throws KavrinError, also for a file that ends inside a record and for a record
// whose fields are out of range (the error names the file and the record).
void ReadRatingsFile(const std::string& path, TRatingsArray& rows);
// The bytes of the file. WriteRatingsFile rewrites it atomically and throws KavrinError.
std::string EncodeRatingsFile(const TRatingsArray& rows);
void WriteRatingsFile(const std::string& path, const TRatingsArray& rows);

// The sizes file "Kavrin_5x50.lrs": for each row that holds stakes of more than five numbers, a
// 284-byte record of its key (short string) and the seven counts of stakes of 6..12 numbers
// (i32 each).
inline constexpr char RatingSizesFileName[] = "Kavrin_5x50.lrs";
inline constexpr size_t RatingSizesRecordSize = 284;
// Sets the counts of the rows whose key a record names. A record whose key no row has, or whose
// counts exceed its row's stakes, belongs to another rating and is passed over. A missing file
// sets nothing. Throws KavrinError for a file that ends inside a record or a negative count.
void ReadRatingSizesFile(const std::string& path, TRatingsArray& rows);
// The bytes of the sizes file. WriteRatingSizesFile rewrites it atomically and throws KavrinError.
std::string EncodeRatingSizesFile(const TRatingsArray& rows);
void WriteRatingSizesFile(const std::string& path, const TRatingsArray& rows);

// The rows of a rating by their comments with letter case ignored: a look-up hashes the
// comment's folded text once, whatever the number of rows. Of rows whose keys differ only in
// case (a file written elsewhere), the first one is found, as a walk over the rows would.
class TRatingKeys {
 public:
  explicit TRatingKeys(const TRatingsArray& rows);
  // The row of the comment, or -1.
  int64_t Find(std::string_view comment) const;
  void Add(std::string_view key, size_t row) { rows_.try_emplace(Folded(key), row); }

 private:
  static std::u32string Folded(std::string_view text);
  std::unordered_map<std::u32string, size_t> rows_;
};

// Counts a checked stake in the row of its comment, creating the row; stakes with a negative
// overlap count are ignored. Counters and the profit saturate rather than overflow. `keys` must
// index `rows` and is kept in step with them.
void RatingsAddStake(TRatingsArray& rows, TRatingKeys& keys, const TStakeData& stake);
// The same for a few stakes: the rows are indexed anew on every call.
void RatingsAddStake(TRatingsArray& rows, const TStakeData& stake);

// The view's ordering of two rows for a column (0..17) and direction (1 = descending). Averages
// and money compare at a resolution of 0.01; efficiency columns give no order; a row without
// stakes equals every row.
int RatingsCompare(const TRatingData& a, const TRatingData& b, int column, int direction);
// In-place quicksort with that comparison; rows that compare equal end in no particular order,
// and a column that gives no order leaves the rows as they are.
void RatingsSortRows(TRatingsArray& rows, int column, int direction);

// Profit per draw, in the order in which the draws first appear.
struct TProfitDraw {
  int32_t DrawNumber = 0;
  TCurrency Profit;
  friend bool operator==(const TProfitDraw&, const TProfitDraw&) = default;
};
class TProfitDrawArray {
 public:
  // Adds to the draw's element, or appends one for a draw not seen yet.
  void Add(int32_t drawNumber, TCurrency profit);
  const std::vector<TProfitDraw>& Items() const { return items_; }

 private:
  std::vector<TProfitDraw> items_;
  std::unordered_map<int32_t, size_t> index_;
};

}  // namespace kavrin
