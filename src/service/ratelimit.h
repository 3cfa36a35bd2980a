#pragma once
// A token bucket per key (an address, an owner): each key may spend `burst` requests at once and
// regains `perSecond` of them every second. Safe to share between the server's threads.
#include <mutex>
#include <string>
#include <unordered_map>

namespace kavrin::service {

class TRateLimiter {
 public:
  TRateLimiter(double burst, double perSecond) : burst_(burst), perSecond_(perSecond) {}
  // Whether the key may make one more request at `nowSeconds` (any steady clock); spends it.
  bool Take(const std::string& key, double nowSeconds);

 private:
  struct TBucket {
    double Tokens = 0;
    double At = 0;
  };
  double burst_, perSecond_;
  std::mutex mutex_;
  std::unordered_map<std::string, TBucket> buckets_;
};

}  // namespace kavrin::service
