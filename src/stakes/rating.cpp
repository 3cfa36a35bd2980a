/*
 * Keeps the stakes rating: per comment, the stake count, the overlap sum, stakes by overlap
 * number, profit and counts of stakes with more numbers than a draw. Two fixed-size binary record
 * files hold it, the main file and a sizes file keyed by comment, and each is checked record by
 * record on reading. The sizes file attaches to rows already loaded, so it is read after the main
 * one. New stakes reach rows through TRatingKeys, a case-folded comment index that has to stay in
 * step with the row array. Rows sort by a displayed column, and profit is also totalled per draw.
 */
#include "stakes/rating.h"

#include <algorithm>
#include <climits>

#include "core/binio.h"
#include "core/errors.h"
#include "core/fileio.h"
#include "core/format.h"
#include "core/inputbounds.h"
#include "core/textcase.h"
#include "stakes/chance.h"

namespace kavrin {

void EncodeRatingRecord(const TRatingData& row, uint8_t* out) {
  RecordWriter w(out, RatingRecordSize);
  w.ShortString(0, 255, row.Key);
  w.I32(256, row.Stakes);
  w.I32(260, row.Overlaps);
  for (int i = 0; i <= DrawSize; ++i) w.I32(264 + 4 * i, row.Counts[i]);
  w.I64(288, row.Profit.Raw());
}

TRatingData DecodeRatingRecord(const uint8_t* in) {
  RecordReader r(in, RatingRecordSize);
  TRatingData row;
  row.Key = r.ShortString(0, 255);
  row.Stakes = r.I32(256);
  row.Overlaps = r.I32(260);
  for (int i = 0; i <= DrawSize; ++i) row.Counts[i] = r.I32(264 + 4 * i);
  row.Profit = TCurrency::FromRaw(r.I64(288));
  return row;
}

// Gives an empty string for a consistent record, else a message the reader wraps with file and
// record number; Counts may sum below Stakes because a stake with more overlaps than a draw has
// counts in no column, e.g. Stakes 3 allows Overlaps 0..3*DrawSize.
std::string RatingRecordProblem(const TRatingData& row) {
  if (row.Stakes < 1) return Format("количество ставок %d меньше 1", {row.Stakes});
  if (row.Overlaps < 0 || row.Overlaps > static_cast<int64_t>(row.Stakes) * DrawSize)
    return Format("сумма совпадений %d вне диапазона от 0 до %d",
                  {row.Overlaps, static_cast<int64_t>(row.Stakes) * DrawSize});
  int64_t counted = 0;
  for (int i = 0; i <= DrawSize; ++i) {
    if (row.Counts[i] < 0) return Format("количество ставок с %d совпадениями отрицательно", {i});
    counted += row.Counts[i];
  }
  if (counted > row.Stakes)
    return Format("ставок по числу совпадений (%d) больше, чем ставок (%d)", {counted, row.Stakes});
  return "";
}

// Appends to rows without clearing them, and a missing file leaves them unchanged; a record
// failing RatingRecordProblem aborts the whole read with an error.
void ReadRatingsFile(const std::string& path, TRatingsArray& rows) {
  if (!FileExists(path)) return;
  const size_t tail = ForEachRecord<RatingRecordSize>(ReadBoundedFile(path, RatingFileBounds), [&](const uint8_t* record) {
    TRatingData row = DecodeRatingRecord(record);
    const std::string problem = RatingRecordProblem(row);
    if (!problem.empty()) throw KavrinError(Format("Файл %s, запись %d: %s.", {path, rows.size() + 1, problem}));
    rows.push_back(std::move(row));
  });
  // A nonzero remainder from ForEachRecord means the file ends partway through a record.
  if (tail != 0) throw KavrinError(Format("Файл %s обрывается внутри записи %d.", {path, rows.size() + 1}));
}

std::string EncodeRatingsFile(const TRatingsArray& rows) {
  return EncodeRecords<RatingRecordSize>(rows, EncodeRatingRecord);
}

void WriteRatingsFile(const std::string& path, const TRatingsArray& rows) {
  WriteFileAtomic(path, EncodeRatingsFile(rows));
}

// Expected stakes per overlap number on random draws: LargerStakes slot k holds stakes of
// DrawSize+1+k numbers, each weighed by OverlapLaw of that size, and the rest of Stakes count as
// DrawSize-number stakes, e.g. Stakes 10 with slots {2, 1, 0, ...} gives 7, 2 and 1 stakes under
// the three laws.
std::array<long double, DrawSize + 1> RatingExpectedCounts(const TRatingData& row) {
  int64_t five = row.Stakes;
  std::array<long double, DrawSize + 1> expected{};
  auto add = [&](int m, int64_t stakes) {
    const TLaw law = OverlapLaw(m);
    for (int i = 0; i <= DrawSize; ++i) expected[i] += static_cast<long double>(stakes) * law.At(i);
  };
  for (size_t k = 0; k < row.LargerStakes.size(); ++k) {
    add(DrawSize + 1 + static_cast<int>(k), row.LargerStakes[k]);
    five -= row.LargerStakes[k];
  }
  // Clamped at zero in case the larger counts exceed Stakes.
  add(DrawSize, std::max<int64_t>(five, 0));
  return expected;
}

namespace {

void EncodeSizesRecord(const TRatingData& row, uint8_t* out) {
  RecordWriter w(out, RatingSizesRecordSize);
  w.ShortString(0, 255, row.Key);
  for (size_t k = 0; k < row.LargerStakes.size(); ++k) w.I32(256 + 4 * k, row.LargerStakes[k]);
}

bool HasLargerStakes(const TRatingData& row) {
  return std::any_of(row.LargerStakes.begin(), row.LargerStakes.end(), [](int32_t n) { return n != 0; });
}

}  // namespace

// Matches records against the rows' keys exactly, letter case included; every row with that key
// takes the counts unless their total exceeds its Stakes, a later record for the same key
// overwrites an earlier one, and a key with no row is skipped.
void ReadRatingSizesFile(const std::string& path, TRatingsArray& rows) {
  if (!FileExists(path)) return;
  std::unordered_map<std::string, std::vector<size_t>> byKey;
  for (size_t row = 0; row < rows.size(); ++row) byKey[rows[row].Key].push_back(row);
  size_t records = 0;
  const size_t tail = ForEachRecord<RatingSizesRecordSize>(ReadBoundedFile(path, RatingFileBounds), [&](const uint8_t* record) {
    ++records;
    RecordReader r(record, RatingSizesRecordSize);
    const std::string key = r.ShortString(0, 255);
    std::array<int32_t, TNumberSet::Capacity - DrawSize> counts{};
    int64_t total = 0;
    for (size_t k = 0; k < counts.size(); ++k) {
      counts[k] = r.I32(256 + 4 * k);
      if (counts[k] < 0)
        throw KavrinError(Format("Файл %s, запись %d: количество ставок из %d чисел отрицательно.",
                                 {path, records, DrawSize + 1 + static_cast<int>(k)}));
      total += counts[k];
    }
    if (const auto named = byKey.find(key); named != byKey.end())
      for (size_t row : named->second)
        if (total <= rows[row].Stakes) rows[row].LargerStakes = counts;
  });
  if (tail != 0) throw KavrinError(Format("Файл %s обрывается внутри записи %d.", {path, records + 1}));
}

// Only rows with a nonzero larger count are written, so a rating with no larger stakes gives no
// records.
std::string EncodeRatingSizesFile(const TRatingsArray& rows) {
  TRatingsArray written;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(written), HasLargerStakes);
  return EncodeRecords<RatingSizesRecordSize>(written, EncodeSizesRecord);
}

void WriteRatingSizesFile(const std::string& path, const TRatingsArray& rows) {
  WriteFileAtomic(path, EncodeRatingSizesFile(rows));
}

TRatingKeys::TRatingKeys(const TRatingsArray& rows) {
  rows_.reserve(rows.size());
  for (size_t row = 0; row < rows.size(); ++row) Add(rows[row].Key, row);
}

// Lowers each code point on its own with the locale, so comments differing only in letter case
// share a key.
std::u32string TRatingKeys::Folded(std::string_view text) {
  std::u32string folded = CodePoints(text);
  for (char32_t& c : folded) c = LocaleLower(c);
  return folded;
}

// -1 when no row has this comment.
int64_t TRatingKeys::Find(std::string_view comment) const {
  const auto found = rows_.find(Folded(comment));
  return found == rows_.end() ? -1 : static_cast<int64_t>(found->second);
}

// Builds a whole index for one stake; adding many stakes is cheaper through the overload with a
// kept TRatingKeys.
void RatingsAddStake(TRatingsArray& rows, const TStakeData& stake) {
  TRatingKeys keys(rows);
  RatingsAddStake(rows, keys, stake);
}

void RatingsAddStake(TRatingsArray& rows, TRatingKeys& keys, const TStakeData& stake) {
  const int overlaps = stake.OverlapCount();
  // A negative overlap count leaves the stake out of every row.
  if (overlaps < 0) return;
  // A damaged record may claim more overlaps than a draw has; it still counts, in no column.
  const bool counted = overlaps <= DrawSize;
  // A stake of DrawSize+1 numbers gives slot 0; stakes of DrawSize numbers or fewer give a
  // negative index and fill no slot.
  const int larger = stake.Numbers.Count - DrawSize - 1;  // index into LargerStakes
  auto addSize = [&](TRatingData& row) {
    if (larger >= 0 && larger < static_cast<int>(row.LargerStakes.size()))
      row.LargerStakes[larger] = SaturatingAdd32(row.LargerStakes[larger], 1);
  };
  if (const int64_t found = keys.Find(stake.Comment); found >= 0) {
    TRatingData& row = rows[static_cast<size_t>(found)];
    // Saturating adds hold the int32 fields at their limit instead of wrapping.
    row.Stakes = SaturatingAdd32(row.Stakes, 1);
    row.Overlaps = SaturatingAdd32(row.Overlaps, overlaps);
    row.Profit += stake.Profit;
    if (counted) row.Counts[overlaps] = SaturatingAdd32(row.Counts[overlaps], 1);
    addSize(row);
    return;
  }
  TRatingData row;
  row.Key = stake.Comment;
  row.Stakes = 1;
  row.Overlaps = overlaps;
  row.Profit = stake.Profit;
  if (counted) row.Counts[overlaps] = 1;
  addSize(row);
  // The index is given rows.size() before the push, i.e. the position the new row is about to
  // take.
  keys.Add(row.Key, rows.size());
  rows.push_back(row);
}

namespace {

int ToInt32(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Column 3 compares mean overlaps and column 5 profit per stake, both in hundredths rounded
// half-even, so means 1.234 and 1.238 differ by 0.4 hundredths, round to 0 and compare equal;
// columns 4 and 5 divide raw profit by TCurrency::Scale, and columns 6..11 compare Counts by
// overlap number.
int Compare(const TRatingData& a, const TRatingData& b, int column) {
  const long double sa = a.Stakes, sb = b.Stakes;
  const long double pa = static_cast<long double>(a.Profit.Raw()), pb = static_cast<long double>(b.Profit.Raw());
  switch (column) {
    case 0: return LocaleCompareStr(a.Key, b.Key);
    case 1: return ToInt32(static_cast<int64_t>(a.Stakes) - b.Stakes);
    case 2: return ToInt32(static_cast<int64_t>(a.Overlaps) - b.Overlaps);
    case 3: return ToInt32(RoundHalfEven((a.Overlaps / sa - b.Overlaps / sb) * 100));
    case 4: return ToInt32(RoundHalfEven((pa - pb) * 100 / TCurrency::Scale));
    case 5: return ToInt32(RoundHalfEven((pa / sa - pb / sb) * 100 / TCurrency::Scale));
    default:
      if (column >= 6 && column <= 11)
        return ToInt32(static_cast<int64_t>(a.Counts[column - 6]) - b.Counts[column - 6]);
      return 0;
  }
}

}  // namespace

int RatingsCompare(const TRatingData& a, const TRatingData& b, int column, int direction) {
  // A row with no stakes equals every row, which also keeps columns 3 and 5 from dividing by zero.
  if (a.Stakes == 0 || b.Stakes == 0) return 0;
  // Reversing the order must not negate the smallest integer.
  const int result = std::max(Compare(a, b, column), -INT_MAX);
  // direction 1 reverses the order; any other value keeps it.
  return direction == 1 ? -result : result;
}

void RatingsSortRows(TRatingsArray& rows, int column, int direction) {
  // A column that gives no order leaves the rows as they are (partitioning would shuffle them).
  if (column < 0 || column > 11) return;
  // Hoare's partition with bounded scans: rounded comparisons are not transitive, and the
  // bounds keep the sort inside the array whatever they answer.
  auto sort = [&](auto&& self, int64_t left, int64_t right) -> void {
    while (left < right) {
      int64_t i = left, j = right;
      // Copied by value because the swaps below may move the middle row away.
      const TRatingData pivot = rows[static_cast<size_t>((left + right) / 2)];
      do {
        while (i < right && RatingsCompare(rows[i], pivot, column, direction) < 0) ++i;
        while (j > left && RatingsCompare(rows[j], pivot, column, direction) > 0) --j;
        if (i <= j) {
          std::swap(rows[i], rows[j]);
          ++i;
          --j;
        }
      } while (i <= j);
      // Recurse into the smaller part so the depth stays logarithmic.
      if (j - left < right - i) {
        self(self, left, j);
        left = i;
      } else {
        self(self, i, right);
        right = j;
      }
    }
  };
  // An empty array gives right = -1 and the loop never runs.
  sort(sort, 0, static_cast<int64_t>(rows.size()) - 1);
}

// The first profit for a draw number appends an item at zero, recorded in index_, so items keep
// the order draws first appear in and later profits add to that item.
void TProfitDrawArray::Add(int32_t drawNumber, TCurrency profit) {
  auto [it, added] = index_.try_emplace(drawNumber, items_.size());
  if (added) items_.push_back({drawNumber, TCurrency()});
  items_[it->second].Profit += profit;
}

}  // namespace kavrin
