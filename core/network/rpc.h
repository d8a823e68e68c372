#pragma once
// The client side of the till network: one request to the Main till, and the test of a
// Main till the settings screen offers.
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/store/errors.h"  // NetworkError
#include "core/store/wire_json.h"

namespace duvarin {

// The request never reached the Main till (refused, or no connection in time): nothing of
// it was done there.
class NotDelivered : public NetworkError {
  public:
    using NetworkError::NetworkError;
};

// POSTs `payload` (its token set to the configured network password) to `path` on the
// configured Main till and returns the reply. Throws UserError with the reply's `error`
// ("Server error" when it has none) when `ok` is not yes; NetworkError on a transport
// failure or after 8 seconds without an answer (NotDelivered when it never reached the
// Main till). Nothing is retried.
WireJson _rpc(const std::string& path, WireJson payload);

// Asks a Main till's "/ping"; (yes, "Connected to: {name}") or (no, why). Never throws.
std::pair<bool, std::string> ping_server(const std::string& host, int port = 8770,
                                         const std::string& token = "");

namespace testing_hooks {
// Replaces the 8-second LAN time-out (zero restores it).
void set_rpc_timeout(std::chrono::milliseconds timeout);
}  // namespace testing_hooks

}  // namespace duvarin
