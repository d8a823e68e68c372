#pragma once
// The owner dashboard settings of this device, kept in "online.json" in the data directory.
#include <string>

#include "core/store/value.h"

namespace duvarin {

struct OnlineConfig {
    bool enabled = false;
    std::string server;  // base address: scheme, host, optional port; no trailing "/"
    std::string shop;
    std::string token;
    int interval = 5;  // minutes between pushes, at least 1
    // Keys of the file this program does not use, as a JSON object text ("" when none).
    std::string extra_json;
};

// Read from the file once per run (missing or unreadable counts as empty; an interval
// that is not a number counts as 5) and kept in memory.
OnlineConfig online_config();

// Cleans the values (server and texts trimmed, trailing "/" of the server removed; the
// interval a whole number, empty or 0 giving 5, at least 1), replaces the file (owner
// read/write only) and the copy in memory, and returns the new record.
OnlineConfig set_online_config(bool enabled, const std::string& server, const std::string& shop,
                               const std::string& token, const Value& interval = 5);

namespace testing_hooks {
void forget_online_config();
}  // namespace testing_hooks

}  // namespace duvarin
