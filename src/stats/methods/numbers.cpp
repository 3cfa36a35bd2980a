// Group 0 ("num"): the numbers of one draw by themselves — which numbers, which digits, how many
// are even, small or prime and where, the number at a position and the extra number.
#include "stats/methods/numbers.h"

#include "stats/customstat.h"
#include "stats/methods/combvalues.h"
#include "stats/methods/singlevalue.h"

namespace kavrin {
namespace {

// ---- "NUMS": the numbers of the draw ----

class TstValues final : public TCustomValuesStat {
 public:
  using TCustomValuesStat::TCustomValuesStat;
  static std::string CodeFormat() { return "NUMS"; }
  static std::string CaptionFormat() { return "Числа тиража"; }
  static int GroupIndex() { return 0; }
  static uint32_t MethodFlags() { return FlagNorm; }

  // Every number 1..NumberMax gets a row with count 0 before any draw is merged, so a number never
  // drawn still has a row.
  void PrepareValues(int lastIndex, TStatDrawArray& items) override {
    TCustomStat::PrepareValues(lastIndex, items);
    Prefill(items, 1, NumberMax);
  }
  void AddDraw(int index, int lastIndex, TLastValueArray& lastValues, TStatWork& work, TStatDrawArray& items,
               bool sorted) override {
    TCustomStat::AddDraw(index, lastIndex, lastValues, work, items, sorted);
    // Draws merge with periods tracked. Combinations, below, pass false, since no periods are
    // tracked for them.
    for (uint8_t n : Draw.Numbers) Merge(items, MakeStatKey(n), true);
  }
  void AddCombination(const TComb& comb, TStatDrawArray& items) override {
    TCustomStat::AddCombination(comb, items);
    for (uint8_t n : comb) Merge(items, MakeStatKey(n), false);
  }
  // A combination passes as soon as any one of its five numbers is among the selected values; it
  // does not need all of them.
  bool Matches(const TComb& comb, const TStatDrawArray& selected, bool, bool, int) override {
    for (uint8_t n : comb)
      if (MatchKeys(selected, n, 0, 0, 0)) return true;
    return false;
  }
  std::unique_ptr<TPreparedMatch> PrepareMatches(const TStatDrawArray& selected, bool, bool, int) override {
    // The selected rows are gathered into a number set once here, so each combination is tested
    // against that set instead of walking the selection again.
    return std::make_unique<TNumberSetMatch>(SelectedSingleBytes(selected));
  }
};

// ---- "DIGS": the decimal digits of the numbers ----

class TstDigits final : public TCustomNumbersStat {
 public:
  using TCustomNumbersStat::TCustomNumbersStat;
  static std::string CodeFormat() { return "DIGS"; }
  static std::string CaptionFormat() { return "Цифры тиража"; }
  static int GroupIndex() { return 0; }
  static uint32_t MethodFlags() { return FlagNorm; }

  void AddDraw(int index, int lastIndex, TLastValueArray& lastValues, TStatWork& work, TStatDrawArray& items,
               bool sorted) override {
    TCustomStat::AddDraw(index, lastIndex, lastValues, work, items, sorted);
    // A digit met again in the same draw would measure a gap of 0 and wipe its PeriodMin, so
    // only its first merge in the draw tracks periods.
    bool seen[10] = {};
    // Example: the numbers 11 and 21 give the digits 1, 1, 2, 1. Digit 1 is merged three times,
    // adding 3 to its count, but only its first merge in the draw tracks periods.
    for (uint8_t n : Draw.Numbers)
      for (char c : std::to_string(n)) {
        // std::to_string on a uint8_t goes through the int overload, so 7 gives "7" and 42 gives
        // "4" then "2"; each character minus '0' is a digit 0..9.
        const int digit = c - '0';
        Merge(items, MakeStatKey(static_cast<uint16_t>(digit)), !seen[digit]);
        seen[digit] = true;
      }
  }
  void AddCombination(const TComb& comb, TStatDrawArray& items) override {
    TCustomStat::AddCombination(comb, items);
    // A combination adds every digit it contains, repeats included, so 11 adds 2 to digit 1. No
    // periods are tracked.
    for (uint8_t n : comb)
      for (char c : std::to_string(n)) Merge(items, MakeStatKey(static_cast<uint16_t>(c - '0')), false);
  }
  // The combination passes if any digit of any of its numbers is selected.
  bool Matches(const TComb& comb, const TStatDrawArray& selected, bool, bool, int) override {
    for (uint8_t n : comb)
      for (char c : std::to_string(n))
        if (MatchKeys(selected, static_cast<uint16_t>(c - '0'), 0, 0, 0)) return true;
    return false;
  }
  std::unique_ptr<TPreparedMatch> PrepareMatches(const TStatDrawArray& selected, bool, bool, int) override {
    // The numbers that have a selected digit, looked up once per number of the combination.
    const TByteValueSet digits = SelectedSingleBytes(selected);
    // The set holds every number 1..50 with at least one selected digit. Example: selecting digit
    // 3 gives 3, 13, 23, 30..39 and 43.
    const TByteValueSet numbers = NumberClass([&](int n) {
      for (char c : std::to_string(n))
        if (digits.Has(static_cast<uint8_t>(c - '0'))) return true;
      return false;
    });
    // This agrees with Matches: at least one number of the combination must hold a selected digit.
    return MakePreparedMatch([numbers](const TComb& c) { return ClassCount(c, numbers) > 0; });
  }
};

// ---- "EVEN", "SMAL", "PRIM": how many numbers belong to a class, shown as k:5-k ----

template <bool (*InClass)(int)>
class TClassCountStat : public TSingleValueStat<TCustomRatioStat, TClassCountStat<InClass>> {
 public:
  using TSingleValueStat<TCustomRatioStat, TClassCountStat>::TSingleValueStat;
  static int GroupIndex() { return 0; }
  static uint32_t MethodFlags() { return FlagNorm; }
  static constexpr int PrefillFirst = 1, PrefillLast = DrawSize;

  // Example: with IsEvenNumber, the draw 2, 7, 10, 33, 48 has three even numbers (2, 10, 48), so
  // the value is 3, shown as 3:2. The result always lies in 0..DrawSize.
  static int ValueOf(const TComb& comb) {
    int k = 0;
    for (uint8_t n : comb) k += InClass(n);
    return k;
  }
  // Keyed by the count, which adds one for each number of the class: filtered together with the
  // sums over a list of known shape without enumerating it.
  std::unique_ptr<TPreparedMatch> PrepareMatches(const TStatDrawArray& selected, bool, bool, int) override {
    // The mark table has DrawSize + 1 entries, one for each count 0..5 that ValueOf can return,
    // and is set from the first key word of the selected rows.
    return std::make_unique<TKeyedMatchOf<&ValueOf, DrawSize + 1, &InClassWeight>>(
        SelectedWord1Bytes(selected).Marks());
  }

 private:
  // Summing this weight over the five numbers gives exactly ValueOf, which is what lets the keyed
  // match work from sums.
  static uint16_t InClassWeight(int n) { return InClass(n) ? 1 : 0; }
};

class TstEvenCount final : public TClassCountStat<IsEvenNumber> {
 public:
  using TClassCountStat::TClassCountStat;
  static std::string CodeFormat() { return "EVEN"; }
  static std::string CaptionFormat() { return "Количество четных чисел в тираже (Ч:Н)"; }
};

class TstSmallCount final : public TClassCountStat<IsSmallNumber> {
 public:
  using TClassCountStat::TClassCountStat;
  static std::string CodeFormat() { return "SMAL"; }
  static std::string CaptionFormat() { return "Количество чисел из первой половины диапазона (1П:2П)"; }
};

class TstPrimeCount final : public TClassCountStat<IsPrimeNumber> {
 public:
  using TClassCountStat::TClassCountStat;
  static std::string CodeFormat() { return "PRIM"; }
  static std::string CaptionFormat() { return "Количество простых чисел (П:С)"; }
};

// ---- "EVNV", "SMLV", "PRMV": the pattern of a class over the five positions ----

template <bool (*BitOne)(int)>
class TClassMaskStat : public TSingleValueStat<TCustomMaskStat, TClassMaskStat<BitOne>, TPatternValue> {
 public:
  using TSingleValueStat<TCustomMaskStat, TClassMaskStat, TPatternValue>::TSingleValueStat;
  static int GroupIndex() { return 0; }
  static uint32_t MethodFlags() { return FlagPositional | FlagNorm; }

  // Position 1 the most significant bit.
  static int ValueOf(const TComb& c) {
    // Bits range 0..31. Example for EVNV, where odd numbers are the one bits: 2, 7, 10, 33, 48
    // gives 0b01010 = 10, shown with ZeroSymbol for each even position and OneSymbol for each odd
    // one.
    return Class.Has(c[0]) << 4 | Class.Has(c[1]) << 3 | Class.Has(c[2]) << 2 | Class.Has(c[3]) << 1 | Class.Has(c[4]);
  }

 private:
  // Built once per instantiation and shared by every object of that class; ValueOf is static and
  // reads only this set.
  static inline const TByteValueSet Class = NumberClass(BitOne);
};

// Defined as the complement so that in EVNV a one bit marks an odd number and an even number reads
// as zero, matching its symbols.
bool IsOddNumber(int n) { return !IsEvenNumber(n); }
// Likewise for SMLV, a one bit marks a number outside the small half, shown as "2".
bool IsLargeNumber(int n) { return !IsSmallNumber(n); }

class TstEvenValues final : public TClassMaskStat<IsOddNumber> {
 public:
  using TClassMaskStat::TClassMaskStat;
  static std::string CodeFormat() { return "EVNV"; }
  static std::string CaptionFormat() { return "Четные и нечетные числа в тираже (Чн..нЧ)"; }
  std::string ZeroSymbol() const override { return "Ч"; }
  std::string OneSymbol() const override { return "н"; }
};

class TstSmallValues final : public TClassMaskStat<IsLargeNumber> {
 public:
  using TClassMaskStat::TClassMaskStat;
  static std::string CodeFormat() { return "SMLV"; }
  static std::string CaptionFormat() { return "Числа из первой половины диапазона (12..12)"; }
  std::string ZeroSymbol() const override { return "1"; }
  std::string OneSymbol() const override { return "2"; }
  // Only the patterns that occur are listed; Current is left as it is.
  void PrepareValues(int, TStatDrawArray&) override {}
};

class TstPrimeValues final : public TClassMaskStat<IsPrimeNumber> {
 public:
  using TClassMaskStat::TClassMaskStat;
  static std::string CodeFormat() { return "PRMV"; }
  static std::string CaptionFormat() { return "Простые и составные числа (ПС..СП)"; }
  std::string ZeroSymbol() const override { return "С"; }
  std::string OneSymbol() const override { return "П"; }
};

// ---- "POS%d": the number at a position ----

class TstPosVal final : public TSingleValueStat<TCustomGraphStat, TstPosVal> {
 public:
  TstPosVal(TStatList& owner, int index)
      : TSingleValueStat(owner, index), position_(index >= 1 && index <= DrawSize ? index - 1 : 0) {}
  static std::string CodeFormat() { return "POS%d"; }
  static std::string CaptionFormat() { return "Число в %0:d позиции тиража"; }
  static std::string HelpCodeFormat() { return "POSx"; }
  static int GroupIndex() { return 0; }
  static uint32_t MethodFlags() { return FlagPositional | FlagNorm; }
  static bool IsIndexed() { return true; }
  // One entry per position 1..DrawSize, each built with its position as index.
  static void IndexRange(const TStatList&, int& first, int& last) { first = 1, last = DrawSize; }

  static constexpr int PrefillFirst = 1, PrefillLast = NumberMax;

  int ValueOf(const TComb& comb) const { return comb[position_]; }
  auto Value() const {
    // The position is captured by value, so the prepared test keeps working from its own copy
    // rather than reading the object.
    return [p = position_](const TComb& c) { return static_cast<int>(c[p]); };
  }

 private:
  int position_;  // 0-based; an index outside 1..5 reads the first position
};

// ---- "POE%d": the extra number; shown, never filtered ----

class TstPosExt final : public TCustomGraphStat {
 public:
  using TCustomGraphStat::TCustomGraphStat;
  static std::string CodeFormat() { return "POE%d"; }
  static std::string CaptionFormat() { return "Extra (Bonus, Star...) - число (!без фильтра!)"; }
  static std::string HelpCodeFormat() { return "POSx"; }
  static int GroupIndex() { return 0; }
  static uint32_t MethodFlags() { return 0; }
  static bool IsIndexed() { return true; }
  // A single entry, whose index equals ExtraCount.
  static void IndexRange(const TStatList&, int& first, int& last) { first = last = ExtraCount; }

  void AddDraw(int index, int lastIndex, TLastValueArray& lastValues, TStatWork& work, TStatDrawArray& items,
               bool sorted) override {
    TCustomStat::AddDraw(index, lastIndex, lastValues, work, items, sorted);
    // Only the extra number of the draw is merged, with periods tracked; the five main numbers add
    // nothing here.
    Merge(items, MakeStatKey(Draw.Extra), true);
  }
  // Both match forms reject every combination whatever is selected, so selecting rows of this
  // method cannot pass a combination.
  bool Matches(const TComb&, const TStatDrawArray&, bool, bool, int) override { return false; }
  std::unique_ptr<TPreparedMatch> PrepareMatches(const TStatDrawArray&, bool, bool, int) override {
    return MakePreparedMatch([](const TComb&) { return false; });
  }
  // The combination is ignored, since a TComb holds only the five main numbers. The value is the
  // extra number of the draw at drawIndex, so LoadDraws must run before Draw.Extra is read.
  int32_t CombinationValue(const TComb&, int drawIndex, int lastIndex, bool sorted) override {
    LoadDraws(drawIndex, lastIndex, sorted);
    return Draw.Extra;
  }
};

}  // namespace

// Slots 0..7 hold the whole-draw methods, each count followed by its pattern, and the positional
// methods take 101 and 102. Assigning a slot again would replace the earlier entry.
void RegisterNumberMethods(TStatRegistrationTable& table) {
  table[0] = &ClassOf<TstValues>();
  table[1] = &ClassOf<TstDigits>();
  table[2] = &ClassOf<TstEvenCount>();
  table[3] = &ClassOf<TstEvenValues>();
  table[4] = &ClassOf<TstSmallCount>();
  table[5] = &ClassOf<TstSmallValues>();
  table[6] = &ClassOf<TstPrimeCount>();
  table[7] = &ClassOf<TstPrimeValues>();
  table[101] = &ClassOf<TstPosVal>();
  table[102] = &ClassOf<TstPosExt>();
}

}  // namespace kavrin
