/*
 * Thin calls from the shell into the till network code, turning exceptions into plain return
 * values where a caller needs to carry on.
 */
#include "ui/shell/till_hooks.h"

#include <exception>

#include "core/network/net_config.h"
#include "core/network/online_sync.h"
#include "core/network/rpc.h"
#include "core/network/till_server.h"

namespace duvarin::ui {

bool main_till_answers() {
    NetConfig c = net_config();
    // The first part of the ping result is the yes or no; the rest is dropped.
    return ping_server(c.host, c.port, c.token).first;
}

std::vector<LeftInDoubt> calls_left_in_doubt() {
    try {
        return settle_left_in_doubt();
    } catch (const std::exception&) {
        return {};  // still kept
    }
}

std::optional<std::string> start_till_server() {
    try {
        start_server();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

// The pusher itself skips client tills and demo runs.
void start_dashboard_pusher() { start_online_sync(); }

void stop_background_work() {
    // The pusher stops first, then the server.
    stop_online_sync();
    stop_server();
}

}  // namespace duvarin::ui
