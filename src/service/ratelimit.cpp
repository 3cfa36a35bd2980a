#include "service/ratelimit.h"

#include <algorithm>

namespace kavrin::service {
namespace {
// Past this many keys, those whose bucket has filled up again are forgotten: a full bucket is
// what a new key gets anyway.
constexpr size_t KeysBeforePruning = 100000;
}  // namespace

bool TRateLimiter::Take(const std::string& key, double nowSeconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (buckets_.size() > KeysBeforePruning)
    std::erase_if(buckets_, [&](const auto& entry) {
      return entry.second.Tokens + (nowSeconds - entry.second.At) * perSecond_ >= burst_;
    });
  auto [it, added] = buckets_.try_emplace(key, TBucket{burst_, nowSeconds});
  TBucket& bucket = it->second;
  bucket.Tokens = std::min(burst_, bucket.Tokens + std::max(0.0, nowSeconds - bucket.At) * perSecond_);
  bucket.At = nowSeconds;
  if (bucket.Tokens < 1) return false;
  bucket.Tokens -= 1;
  return true;
}

}  // namespace kavrin::service
