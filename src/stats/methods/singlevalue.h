#pragma once
// The skeleton of a method that gives one value per draw: the sum, the largest difference, the
// number of occupied channels ... Such a method is its value function and nothing else; how a
// draw is merged into the table, how a combination is valued for the norm, how a selection is
// matched and prepared for the filter, and the graph's number are the same for all of them and
// are written here once.
//
// A method derives from TSingleValueStat<Base, Derived, Key> and gives its value function as
// `static int ValueOf(const TComb&)`. When the value depends on the instance's configuration (a
// grouping, a position, a table), ValueOf is a const member instead, and `Value() const` returns
// the same function as a copyable object holding what it needs: the prepared test keeps that copy
// and may outlive the instance, while the instance's own calls read its members without copying.
// With `static constexpr int PrefillFirst, PrefillLast` the values of that range are listed with
// count 0 before the draws are added.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "stats/customstat.h"
#include "stats/methods/combvalues.h"

namespace kavrin {

// How the value is written into a row's key and found in a selection (the Key parameter).

// Key1 = the value; a row is selected by its Key1 alone. The prepared test reads values below 256.
struct TWordValue {
  static TStatKey Key(int value) { return MakeStatKey(static_cast<uint16_t>(value)); }
  static bool Selected(const TStatDrawArray& selected, int value) {
    return MatchWord(selected, 1, static_cast<uint16_t>(value));
  }
  template <class Value>
  static std::unique_ptr<TPreparedMatch> Prepare(const TStatDrawArray& selected, Value value) {
    return MakePreparedMatch([set = SelectedWord1Bytes(selected), value](const TComb& c) {
      return set.Has(static_cast<uint8_t>(value(c))) != 0;
    });
  }
};

// A 32-bit value in Key1/Key2; a row is selected when its key is exactly (value, 0, 0, 0). The
// prepared test reads values below TSumValueSet::Size.
struct TSumValue {
  static TStatKey Key(int value) { return DwordStatKey(static_cast<uint32_t>(value)); }
  static bool Selected(const TStatDrawArray& selected, int value) {
    return MatchKeys(selected, static_cast<uint16_t>(value), 0, 0, 0);
  }
  template <class Value>
  static std::unique_ptr<TPreparedMatch> Prepare(const TStatDrawArray& selected, Value value) {
    return MakePreparedMatch([set = SelectedSingleSums(selected), value](const TComb& c) { return set.Has(value(c)); });
  }
};

// A 5-bit pattern over the draw positions in Key1/Key2; a row is selected by its first 32-bit word.
struct TPatternValue {
  static TStatKey Key(int value) { return DwordStatKey(static_cast<uint32_t>(value)); }
  static bool Selected(const TStatDrawArray& selected, int value) {
    return MatchDword(selected, 1, static_cast<uint32_t>(value));
  }
  template <class Value>
  static std::unique_ptr<TPreparedMatch> Prepare(const TStatDrawArray& selected, Value value) {
    uint32_t patterns = 0;
    for (const TStatDrawRec& s : selected)
      if (s.Dword1() < MaskPatternCount) patterns |= 1u << s.Dword1();
    return MakePreparedMatch([patterns, value](const TComb& c) { return (patterns >> value(c) & 1) != 0; });
  }
};

// A graph method's number for a combination is its value.
template <class Base, class Derived, bool Graph = std::is_base_of_v<TCustomGraphStat, Base>>
class TSingleValueBase : public Base {
 public:
  using Base::Base;
};

template <class Base, class Derived>
class TSingleValueBase<Base, Derived, true> : public Base {
 public:
  using Base::Base;
  int32_t CombinationValue(const TComb& comb, int, int, bool) override {
    return static_cast<const Derived&>(*this).ValueOf(comb);
  }
};

template <class Base, class Derived, class Key = TWordValue>
class TSingleValueStat : public TSingleValueBase<Base, Derived> {
 public:
  using TSingleValueBase<Base, Derived>::TSingleValueBase;

  // The prepared test's copy of the value function of a method whose ValueOf is static.
  static auto Value() {
    return [](const TComb& c) { return Derived::ValueOf(c); };
  }

  void PrepareValues(int lastIndex, TStatDrawArray& items) override {
    if constexpr (requires { Derived::PrefillFirst; }) {
      TCustomStat::PrepareValues(lastIndex, items);
      this->Prefill(items, Derived::PrefillFirst, Derived::PrefillLast);
    } else {
      Base::PrepareValues(lastIndex, items);
    }
  }
  void AddDraw(int index, int lastIndex, TLastValueArray& lastValues, TStatWork& work, TStatDrawArray& items,
               bool sorted) override {
    TCustomStat::AddDraw(index, lastIndex, lastValues, work, items, sorted);
    this->Merge(items, Key::Key(Self().ValueOf(this->Draw.Numbers)), true);
  }
  void AddCombination(const TComb& comb, TStatDrawArray& items) override {
    TCustomStat::AddCombination(comb, items);
    this->Merge(items, Key::Key(Self().ValueOf(comb)), false);
  }
  bool Matches(const TComb& comb, const TStatDrawArray& selected, bool, bool, int) override {
    return Key::Selected(selected, Self().ValueOf(comb));
  }
  std::unique_ptr<TPreparedMatch> PrepareMatches(const TStatDrawArray& selected, bool, bool, int) override {
    return Key::Prepare(selected, Self().Value());
  }

 private:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace kavrin
