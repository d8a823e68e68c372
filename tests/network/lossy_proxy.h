#pragma once
// A stand-in between a client till and its Main till that loses answers on purpose.
#include <mutex>
#include <string>
#include <vector>

#include "core/store/wire_json.h"
#include "tests/network/fake_server.h"
#include "tests/network/raw_http.h"

namespace duvarin::testing {

// Passes each request to the Main till; the answers of the first `lose` calls are replaced
// by a gateway error after the Main till has done them.
class LossyProxy {
  public:
    explicit LossyProxy(int main_port)
        : main_port_(main_port), server_([this](const std::string& path, const std::string& body) {
              RawReply r = raw_exchange(main_port_, post_bytes(path, body));
              if (path != "/call") return FakeAnswer{r.status, r.body};
              std::lock_guard lock(mutex_);
              ids_.push_back(WireJson::parse(body).value("request_id", ""));
              if (lose_ > 0) {
                  --lose_;
                  return FakeAnswer{502, "lost"};
              }
              return FakeAnswer{r.status, r.body};
          }) {}
    int port() const { return server_.port(); }
    void lose(int n) {
        std::lock_guard lock(mutex_);
        lose_ = n;
    }
    std::vector<std::string> ids() {
        std::lock_guard lock(mutex_);
        return ids_;
    }

  private:
    int main_port_;
    std::mutex mutex_;
    int lose_ = 0;
    std::vector<std::string> ids_;
    FakeServer server_;  // last: answers only once the members above exist
};

}  // namespace duvarin::testing
