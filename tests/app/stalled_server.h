#pragma once
// A server on 127.0.0.1 that takes every request and answers none until it is destroyed.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "standin/web_standin.h"

namespace kavrin::test {

class StalledServer {
 public:
  StalledServer() {
    const auto hold = [this](const httplib::Request&, httplib::Response& res) {
      ++arrived_;
      std::unique_lock<std::mutex> lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(30), [this] { return release_; });
      res.set_content("", "text/html");
    };
    server_.Http().Get(R"(.*)", hold);
    server_.Http().Post(R"(.*)", hold);
    server_.Start();
  }
  ~StalledServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  std::string Address() const { return server_.Address(); }
  // Requests that have arrived so far.
  int Arrived() const { return arrived_; }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::atomic<int> arrived_ = 0;
  standin::LocalServer server_;  // last: stopped while what its handler uses is still there
};

}  // namespace kavrin::test
