/*
 * Loads, saves and caches the network settings and keeps store routing in step with them. The
 * first use, through a reader here or the store's router, reads the file; set_net_config writes
 * the file, then swaps the copy and the routing. One mutex covers the copy, and routing changes
 * are made while it is held, so the two cannot disagree.
 */
#include "core/network/net_config.h"

#include <cmath>
#include <mutex>
#include <optional>

#include "core/network/lan_store.h"
#include "core/network/sealed_secret.h"
#include "core/network/settings_file.h"
#include "core/store/db.h"
#include "core/store/paths.h"

namespace duvarin {

namespace {
std::mutex g_mutex;
std::optional<NetConfig> g_config;

fs::path config_file() {
    return data_dir() / "network.json";
}

bool usable_port(long long p) {
    return p > 0 && p < 65536;
}

// A whole number, or text holding one, from 1 to 65535.
std::optional<int> port_of(std::optional<double> n) {
    // Fraction and range are checked before the cast: 8770.0 gives 8770, while 8770.5, 0 and 65536
    // give nothing and the default port stands.
    if (n && std::floor(*n) == *n && *n > 0 && *n < 65536) return static_cast<int>(*n);
    return std::nullopt;
}

std::string others_of(const SettingsFile& f) {
    return f.others_json({"mode", "host", "port", "token"});
}

NetConfig read_file() {
    SettingsFile f(config_file());
    NetConfig c;
    c.mode = f.text("mode").value_or(c.mode);
    c.host = f.text("host").value_or(c.host);
    c.port = port_of(f.number("port")).value_or(c.port);
    c.token = open_secret(f.text("token").value_or(c.token));
    c.extra_json = others_of(f);
    return c;
}

bool client_mode(const NetConfig& c) {
    return !is_demo_run() && c.mode == "client";
}

// Called with g_mutex held, whenever the copy in memory changes.
void route_store(const NetConfig& c) {
    set_remote_store(client_mode(c) ? make_lan_store() : nullptr);
}

// Call with g_mutex held; the reference is good only until the lock is released, so net_config
// returns a copy.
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
// Runs while the program's globals are set up, which registers the router without a call from
// main.
const bool g_router_set = (set_store_router(&decide_routing), true);
}  // namespace

NetConfig net_config() {
    std::lock_guard lock(g_mutex);
    return loaded();
}

NetConfig set_net_config(const std::string& mode, const std::string& host, int port,
                         const std::string& token) {
    NetConfig c{mode, host, usable_port(port) ? port : DEFAULT_PORT, token, ""};
    std::lock_guard lock(g_mutex);
    SettingsFile f(config_file());
    // Only the file gets the sealed token; the copy in memory keeps the plain one.
    f.save({{"mode", c.mode}, {"host", c.host}, {"port", c.port}, {"token", seal_secret(c.token)}});
    c.extra_json = others_of(f);
    g_config = c;
    route_store(c);
    return c;
}

bool is_client() {
    // Checked before the settings: work pinned to the local store is not a client's, even when the
    // file says client.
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
