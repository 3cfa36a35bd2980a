#include "wheels/wheelgen.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "core/errors.h"

namespace kavrin {

using namespace wheels;

namespace {

using TClock = std::chrono::steady_clock;

// The annealing schedule, measured on the benchmark's cases: a cool start (the search starts
// from a system one combination short of a cover, which a hot start would only scatter), 1 %
// cooler every level of moves, and a search that has not improved for 30 levels has frozen.
constexpr double StartTemperature = 0.3;
constexpr double Cooling = 0.99;
constexpr int FrozenLevels = 30;

// xorshift64*: the annealing draws a few random numbers per move, and std::mt19937 would cost
// as much as the move.
class TRandom {
 public:
  explicit TRandom(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>((Next() >> 32) * n >> 32); }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // A random set bit of the mask.
  int Bit(TMask mask) {
    for (uint32_t skip = Below(std::popcount(mask)); skip; --skip) mask &= mask - 1;
    return std::countr_zero(mask);
  }

 private:
  uint64_t state_;
};

// The scan for the combinations nearest to a P-set is where the annealing spends its time; a
// processor with a population-count instruction runs it several times faster.
#if defined(__x86_64__) && defined(__GNUC__)
#define KAVRIN_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define KAVRIN_POPCOUNT_CLONES
#endif

// The most positions of `set` that a combination holds, and how many hold that many.
KAVRIN_POPCOUNT_CLONES int Nearest(const TMask* blocks, size_t count, TMask set, uint32_t& ties) {
  int nearest = -1;
  ties = 0;
  for (size_t j = 0; j < count; ++j) {
    const int meet = std::popcount(blocks[j] & set);
    if (meet > nearest) nearest = meet, ties = 1;
    else ties += meet == nearest;
  }
  return nearest;
}

// The index of the skip-th (from 0) of those combinations.
KAVRIN_POPCOUNT_CLONES size_t NearestAt(const TMask* blocks, TMask set, int nearest, uint32_t skip) {
  for (size_t j = 0;; ++j)
    if (std::popcount(blocks[j] & set) == nearest && skip-- == 0) return j;
}

// The P-sets of the problem and which of them a combination covers.
class TProblem {
 public:
  TProblem(int n, TGuaranteeKind kind) : n_(n), t_(kind.T), p_(kind.P), all_((TMask{1} << n) - 1) {
    sets_.reserve(Choose(n, p_));
    ForEachSubset(n, p_, [&](TMask set) { sets_.push_back(set); });
    for (int i = t_; i <= std::min(p_, BlockSize); ++i) {
      ForEachSubset(BlockSize, i, [&](TMask inner) { inner_[i].push_back(inner); });
      // The rest of the P-set comes from the N - 5 positions outside the combination.
      ForEachSubset(n - BlockSize, p_ - i, [&](TMask outer) {
        std::array<uint8_t, BlockSize> at{};
        int k = 0;
        for (TMask m = outer; m; m &= m - 1) at[k++] = static_cast<uint8_t>(std::countr_zero(m));
        outer_[i].push_back(at);
      });
    }
  }

  int N() const { return n_; }
  int T() const { return t_; }
  uint32_t Sets() const { return static_cast<uint32_t>(sets_.size()); }
  TMask Set(uint32_t rank) const { return sets_[rank]; }
  TMask All() const { return all_; }
  // P-sets one combination covers.
  int64_t PerBlock() const {
    int64_t count = 0;
    for (int i = t_; i <= std::min(p_, BlockSize); ++i) count += int64_t(inner_[i].size()) * outer_[i].size();
    return count;
  }

  // f(rank, set) for every P-set that meets the combination in T or more positions.
  template <typename F>
  void ForEachCovered(TMask block, F&& f) const {
    std::array<int, MaxPositions> in, out;
    MaskBits(block, in);
    const int outside = MaskBits(all_ & ~block, out);
    (void)outside;
    for (int i = t_; i <= std::min(p_, BlockSize); ++i) {
      const int rest = p_ - i;
      for (TMask inner : inner_[i]) {
        TMask part = 0;
        for (TMask m = inner; m; m &= m - 1) part |= TMask{1} << in[std::countr_zero(m)];
        for (const auto& at : outer_[i]) {
          TMask set = part;
          for (int k = 0; k < rest; ++k) set |= TMask{1} << out[at[k]];
          f(MaskRank(set), set);
        }
      }
    }
  }

 private:
  int n_, t_, p_;
  TMask all_;
  std::vector<TMask> sets_;  // by rank
  std::array<std::vector<TMask>, BlockSize + 1> inner_;
  std::array<std::vector<std::array<uint8_t, BlockSize>>, BlockSize + 1> outer_;
};

// One search thread's system and how often each P-set is covered.
class TSearch {
 public:
  TSearch(const TProblem& problem, uint64_t seed) : pr_(problem), random_(seed) {}

  const std::vector<TMask>& Blocks() const { return blocks_; }

  void Reset(const std::vector<TMask>& blocks) {
    cover_.assign(pr_.Sets(), 0);
    uncovered_.resize(pr_.Sets());
    where_.resize(pr_.Sets());
    for (uint32_t r = 0; r < pr_.Sets(); ++r) uncovered_[r] = where_[r] = r;
    blocks_.clear();
    for (TMask block : blocks) Add(block);
  }

  // Covers what is left: each step takes a random uncovered P-set and, of a few combinations
  // that cover it, the one that covers the most uncovered sets.
  void Greedy(const std::atomic<bool>& stop) {
    const int64_t per = std::max<int64_t>(1, pr_.PerBlock());
    const int tries = static_cast<int>(std::clamp<int64_t>(200000 / per, 2, 32));
    while (!uncovered_.empty()) {
      const TMask set = pr_.Set(uncovered_[random_.Below(static_cast<uint32_t>(uncovered_.size()))]);
      TMask best = 0;
      int64_t bestGain = -1;
      for (int k = 0; k < (stop ? 1 : tries); ++k) {
        TMask block = 0, from = set;
        for (int i = 0; i < pr_.T(); ++i) {
          const int bit = random_.Bit(from);
          block |= TMask{1} << bit;
          from &= ~(TMask{1} << bit);
        }
        while (std::popcount(block) < BlockSize) block |= TMask{1} << random_.Bit(pr_.All() & ~block);
        int64_t gain = 0;
        pr_.ForEachCovered(block, [&](uint32_t r, TMask) { gain += cover_[r] == 0; });
        if (gain > bestGain) bestGain = gain, best = block;
      }
      Add(best);
    }
  }

  // Drops the combination that alone covers the fewest P-sets.
  void DropOne() {
    int64_t fewest = INT64_MAX;
    size_t chosen = 0, ties = 0;
    for (size_t j = 0; j < blocks_.size(); ++j) {
      int64_t alone = 0;
      pr_.ForEachCovered(blocks_[j], [&](uint32_t r, TMask) { alone += cover_[r] == 1; });
      if (alone < fewest) fewest = alone, chosen = j, ties = 1;
      else if (alone == fewest && random_.Below(static_cast<uint32_t>(++ties)) == 0) chosen = j;
    }
    RemoveAt(chosen);
  }

  // Anneals at the present size until every P-set is covered (true) or the search freezes,
  // the time runs out or a stop comes (false). A fresh search starts at the start temperature;
  // one that goes on from its last success keeps the temperature it had reached.
  bool Anneal(TClock::time_point deadline, const std::atomic<bool>& stop, bool fresh) {
    const int t = pr_.T();
    if (fresh) temperature_ = StartTemperature;
    const int64_t level = std::max<int64_t>(2000, 8 * static_cast<int64_t>(blocks_.size()));
    size_t lowest = uncovered_.size();
    int still = 0;
    for (int64_t move = 1; !uncovered_.empty(); ++move) {
      if ((move & 255) == 0 && (stop || TClock::now() >= deadline)) return false;
      const TMask set = pr_.Set(uncovered_[random_.Below(static_cast<uint32_t>(uncovered_.size()))]);
      // Of the combinations nearest to covering the set, one at random.
      uint32_t ties = 0;
      const int nearest = Nearest(blocks_.data(), blocks_.size(), set, ties);
      const size_t chosen = NearestAt(blocks_.data(), set, nearest, random_.Below(ties));
      const TMask old = blocks_[chosen];
      TMask turned = old;
      for (int k = nearest; k < t; ++k) {
        turned &= ~(TMask{1} << random_.Bit(turned & ~set));
        turned |= TMask{1} << random_.Bit(set & ~turned);
      }
      int64_t lost = 0, gained = 0;
      pr_.ForEachCovered(old, [&](uint32_t r, TMask covered) {
        lost += cover_[r] == 1 && std::popcount(covered & turned) < t;
      });
      pr_.ForEachCovered(turned, [&](uint32_t r, TMask) { gained += cover_[r] == 0; });
      const int64_t delta = lost - gained;
      if (delta <= 0 || random_.Unit() < std::exp(-static_cast<double>(delta) / temperature_)) {
        RemoveAt(chosen);
        Add(turned);
      }
      if (move % level == 0) {
        temperature_ *= Cooling;
        if (uncovered_.size() < lowest) lowest = uncovered_.size(), still = 0;
        else if (++still > FrozenLevels) return false;
      }
    }
    return true;
  }

 private:
  void Add(TMask block) {
    blocks_.push_back(block);
    pr_.ForEachCovered(block, [&](uint32_t r, TMask) {
      if (cover_[r]++ == 0) {
        const uint32_t last = uncovered_.back();
        uncovered_[where_[r]] = last;
        where_[last] = where_[r];
        uncovered_.pop_back();
      }
    });
  }

  void RemoveAt(size_t j) {
    const TMask block = blocks_[j];
    blocks_[j] = blocks_.back();
    blocks_.pop_back();
    pr_.ForEachCovered(block, [&](uint32_t r, TMask) {
      if (--cover_[r] == 0) {
        where_[r] = static_cast<uint32_t>(uncovered_.size());
        uncovered_.push_back(r);
      }
    });
  }

  const TProblem& pr_;
  TRandom random_;
  double temperature_ = 0;  // kept from one size to the next while the search succeeds
  std::vector<TMask> blocks_;
  std::vector<uint32_t> cover_;
  std::vector<uint32_t> uncovered_;  // the uncovered P-sets, in no order
  std::vector<uint32_t> where_;      // of an uncovered P-set, its place in uncovered_
};

// The searches' meeting point: the best verified system so far.
class TBest {
 public:
  TBest(int n, TGuaranteeKind kind, int64_t bound) : n_(n), kind_(kind), bound_(bound) {}

  std::atomic<bool> Stop = false;

  // Keeps the system when it is smaller than the best and passes the exact verification.
  void Offer(const std::vector<TMask>& blocks) {
    if (static_cast<int64_t>(blocks.size()) >= Size()) return;
    TWheel wheel{n_, blocks};
    if (!WheelHolds(wheel, kind_)) return;
    std::lock_guard lock(mutex_);
    if (best_.Blocks.empty() || blocks.size() < best_.Blocks.size()) best_ = std::move(wheel);
    size_ = static_cast<int64_t>(best_.Blocks.size());
    if (size_ <= bound_) Stop = true;
  }
  int64_t Size() const { return size_; }
  TWheel Wheel() const {
    std::lock_guard lock(mutex_);
    return best_;
  }

 private:
  const int n_;
  const TGuaranteeKind kind_;
  const int64_t bound_;
  mutable std::mutex mutex_;
  TWheel best_;
  std::atomic<int64_t> size_ = INT64_MAX;
};

// T = 1: the positions 1..N-P+1 in combinations of five (the last one filled up from the
// rest), so that any P positions include one of them; no fewer combinations can.
// T = 5: only the whole set of combinations meets every five positions in five.
std::optional<TWheel> Construction(int n, TGuaranteeKind kind) {
  TWheel wheel{n, {}};
  if (kind.T == 1) {
    const int needed = n - kind.P + 1;
    for (int first = 0; first < needed; first += BlockSize) {
      const int start = std::min(first, n - BlockSize);
      wheel.Blocks.push_back(((TMask{1} << BlockSize) - 1) << start);
    }
    return wheel;
  }
  if (kind.T == BlockSize) {
    ForEachSubset(n, BlockSize, [&](TMask block) { wheel.Blocks.push_back(block); });
    return wheel;
  }
  return std::nullopt;
}

}  // namespace

TWheelResult GenerateWheel(const TWheelRequest& request, const TWheelProgressFn& progress) {
  CheckWheelKind(request.Numbers, request.Kind);
  const TClock::time_point start = TClock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(TClock::now() - start).count(); };
  TWheelResult result{{}, request.Kind, WheelLowerBound(request.Numbers, request.Kind), 0};
  if (std::optional<TWheel> built = Construction(request.Numbers, request.Kind)) {
    if (!WheelHolds(*built, request.Kind)) throw KavrinError("Построенная система не выдержала проверки.");
    result.Wheel = std::move(*built);
    result.Seconds = elapsed();
    return result;
  }

  const TProblem problem(request.Numbers, request.Kind);
  TBest best(request.Numbers, request.Kind, result.Bound);
  const TClock::time_point deadline =
      start + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(std::max(0.0, request.Seconds)));
  const int threads =
      request.Threads > 0 ? request.Threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const uint64_t seed = request.Seed ? request.Seed : std::random_device{}() * 0x100000001ull + std::random_device{}();

  std::mutex doneMutex;
  std::condition_variable doneSignal;
  int running = threads;
  std::vector<std::thread> workers;
  for (int w = 0; w < threads; ++w)
    workers.emplace_back([&, w] {
      TSearch search(problem, seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(w + 1));
      search.Reset({});
      // The greedy start is the system that is always there, whatever the time allowed.
      search.Greedy(best.Stop);
      best.Offer(search.Blocks());
      // Far from the best size several combinations go at once; each failure halves the step.
      int64_t step = std::max<int64_t>(1, best.Size() / 40);
      bool fresh = true;
      while (!best.Stop && TClock::now() < deadline) {
        if (fresh || static_cast<int64_t>(search.Blocks().size()) > best.Size()) search.Reset(best.Wheel().Blocks);
        for (int64_t k = 0; k < step && search.Blocks().size() > 1; ++k) search.DropOne();
        if (search.Anneal(deadline, best.Stop, fresh)) {
          best.Offer(search.Blocks());
          fresh = false;
        } else {
          step = std::max<int64_t>(1, step / 2);
          fresh = true;
        }
      }
      std::lock_guard lock(doneMutex);
      if (--running == 0) doneSignal.notify_all();
    });

  {
    std::unique_lock lock(doneMutex);
    while (running > 0) {
      doneSignal.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; });
      if (running == 0 || !progress) continue;
      const int64_t size = best.Size();
      lock.unlock();
      const bool goOn = progress({size == INT64_MAX ? 0 : size, result.Bound, elapsed()});
      lock.lock();
      if (!goOn) best.Stop = true;
    }
  }
  for (std::thread& worker : workers) worker.join();
  result.Wheel = best.Wheel();
  if (result.Wheel.Blocks.empty()) throw KavrinError("Поиск системы не дал результата.");
  result.Seconds = elapsed();
  return result;
}

}  // namespace kavrin
