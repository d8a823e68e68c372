#pragma once
// A stand-in between a client till and its Main till that notes every request going by.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/network/fake_server.h"
#include "tests/network/raw_http.h"

namespace duvarin::testing {

// Passes every request on to the Main till and notes what went by.
class RecordingProxy {
  public:
    explicit RecordingProxy(int main_port)
        : main_port_(main_port), server_([this](const std::string& path, const std::string& body) {
              {
                  std::lock_guard lock(mutex_);
                  seen_.push_back({path, body});
              }
              RawReply r = raw_exchange(main_port_, post_bytes(path, body));
              return FakeAnswer{r.status, r.body};
          }) {}
    int port() const { return server_.port(); }
    std::vector<std::pair<std::string, std::string>> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(seen_, {});
    }

  private:
    int main_port_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> seen_;
    FakeServer server_;  // last: answers only once the members above exist
};

}  // namespace duvarin::testing
