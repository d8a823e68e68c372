#include "network/net_config.h"

#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "network/lan_store.h"
#include "network/private_file.h"
#include "store/db.h"
#include "store/paths.h"

namespace duvarin {

namespace {
using Json = nlohmann::ordered_json;

std::mutex g_mutex;
std::optional<NetConfig> g_config;

fs::path config_file() {
    return data_dir() / "network.json";
}

bool usable_port(long long p) {
    return p > 0 && p < 65536;
}

std::optional<int> port_of(const Json& v) {
    if (v.is_number_integer() && usable_port(v.get<long long>())) return v.get<int>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::floor(d) == d && usable_port(static_cast<long long>(d)))
            return static_cast<int>(d);
    }
    if (v.is_string()) {
        auto n = parse_number(v.get<std::string>());
        if (n && std::floor(*n) == *n && usable_port(static_cast<long long>(*n)))
            return static_cast<int>(*n);
    }
    return std::nullopt;
}

NetConfig read_file() {
    NetConfig c;
    c.extra_json = read_json_settings(config_file(), [&](const std::string& key, const Json& v) {
        if (key == "mode") {
            if (v.is_string()) c.mode = v.get<std::string>();
        } else if (key == "host") {
            if (v.is_string()) c.host = v.get<std::string>();
        } else if (key == "token") {
            if (v.is_string()) c.token = v.get<std::string>();
        } else if (key == "port") {
            if (auto p = port_of(v)) c.port = *p;
        } else {
            return false;
        }
        return true;
    });
    return c;
}

bool client_mode(const NetConfig& c) {
    return !is_demo_run() && c.mode == "client";
}

// Called with g_mutex held, whenever the copy in memory changes.
void route_store(const NetConfig& c) {
    set_remote_store(client_mode(c) ? make_lan_store() : nullptr);
}

const NetConfig& loaded() {
    if (!g_config) {
        g_config = read_file();
        route_store(*g_config);
    }
    return *g_config;
}

// The store asks before each use, so whichever entry point touches it first, a client
// till's statements and whole operations already go to the Main till.
void decide_routing() {
    std::lock_guard lock(g_mutex);
    loaded();
}
const bool g_router_set = (set_store_router(&decide_routing), true);
}  // namespace

NetConfig net_config() {
    std::lock_guard lock(g_mutex);
    return loaded();
}

NetConfig set_net_config(const std::string& mode, const std::string& host, int port,
                         const std::string& token) {
    NetConfig c{mode, host, usable_port(port) ? port : DEFAULT_PORT, token, ""};
    Json j = {{"mode", c.mode}, {"host", c.host}, {"port", c.port}, {"token", c.token}};
    std::lock_guard lock(g_mutex);
    write_private_file(config_file(), j.dump(2, ' ', false, Json::error_handler_t::replace));
    g_config = c;
    route_store(c);
    return c;
}

bool is_demo_run() {
    return env_or_empty("DUVARIN_DEMO") == "1";
}

bool is_client() {
    if (detail::local_store_pinned()) return false;
    std::lock_guard lock(g_mutex);
    return client_mode(loaded());
}

bool is_server() {
    return !is_demo_run() && net_config().mode == "server";
}

std::string mode_label(const std::string& mode) {
    if (mode == "server") return "Main till";
    if (mode == "client") return "Client till";
    return "Single till";
}

namespace testing_hooks {
void forget_net_config() {
    std::lock_guard lock(g_mutex);
    g_config.reset();
    set_remote_store(nullptr);
}
}  // namespace testing_hooks

}  // namespace duvarin
