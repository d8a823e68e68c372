#pragma once
// One push of today's figures to the owner dashboard, and the status of the last one.
#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace duvarin {

// Times of day "HH:MM:SS" or empty; message as the settings screen shows it.
struct PushStatus {
    std::string last_try;
    std::string last_ok;
    std::string message = "not enabled";
};

PushStatus online_status();

// POSTs {shop, token, snapshot} to the configured server followed by "/api/push" (HTTP or
// HTTPS, certificates checked) and returns (ok, message). Never throws; time-out 15 s.
std::pair<bool, std::string> push_online();

// Breaks off a push in progress (the pusher stopping at exit).
void cancel_push_in_flight();

// The parts of a dashboard address: "https://host:8443/base" gives https, host, 8443,
// "/base". Nothing for an address without http:// or https:// and a host.
struct DashboardAddress {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string base_path;
};
std::optional<DashboardAddress> parse_dashboard_address(const std::string& server);

namespace testing_hooks {
// Replaces the 15-second time-out (zero restores it).
void set_push_timeout(std::chrono::milliseconds timeout);
// Back to the status at program start.
void reset_push_status();
}  // namespace testing_hooks

}  // namespace duvarin
