#pragma once
// This device's till network settings, kept in "network.json" in the data directory.
#include <string>

namespace duvarin {

inline constexpr int DEFAULT_PORT = 8770;

struct NetConfig {
    std::string mode = "standalone";  // "standalone", "server" or "client"
    std::string host;
    int port = DEFAULT_PORT;
    std::string token;
};

// The settings, read from the file once per run (a missing or unreadable file counts as
// empty) and kept in memory.
NetConfig net_config();
// Replaces the file (owner read/write only) and the copy in memory.
NetConfig set_net_config(const std::string& mode = "standalone", const std::string& host = "",
                         int port = DEFAULT_PORT, const std::string& token = "");

// A demo run (DUVARIN_DEMO=1) counts as a single till whatever the file says.
bool is_demo_run();
bool is_client();
bool is_server();

// What the mode means to a person: "Single till", "Main till" or "Client till".
std::string mode_label(const std::string& mode);

namespace testing_hooks {
// Forgets the copy in memory so the next read goes to the file again.
void forget_net_config();
}  // namespace testing_hooks

}  // namespace duvarin
