#pragma once
// This device's till network settings, kept in "network.json" in the data directory.
#include <string>

#include "core/store/paths.h"  // is_demo_run

namespace duvarin {

inline constexpr int DEFAULT_PORT = 8770;

struct NetConfig {
    std::string mode = "standalone";  // "standalone", "server" or "client"
    std::string host;
    int port = DEFAULT_PORT;
    std::string token;
    // Keys of the file this program does not use, as a JSON object text ("" when none).
    std::string extra_json;
};

// The settings, read from the file once per run (a missing or unreadable file counts as
// empty; a key of the wrong kind keeps its default) and kept in memory. Reading them
// also points store access at the Main till on a client till.
NetConfig net_config();
// Replaces the file (owner read/write only) and the copy in memory, and switches store
// access at once. A port outside 1-65535 (0 for an empty field) becomes DEFAULT_PORT.
NetConfig set_net_config(const std::string& mode = "standalone", const std::string& host = "",
                         int port = DEFAULT_PORT, const std::string& token = "");

// A demo run (is_demo_run, store/paths.h) counts as a single till whatever the file says.
// Client: this thread's work goes to the Main till (never on a thread that serves other
// tills). Server: this device is the Main till.
bool is_client();
bool is_server();

// What the mode means to a person: "Single till", "Main till" or "Client till".
std::string mode_label(const std::string& mode);

namespace testing_hooks {
// Forgets the copy in memory (and the routing it set) so the next read goes to the file.
void forget_net_config();
}  // namespace testing_hooks

}  // namespace duvarin
