/*
 * Loads, cleans, saves and caches the dashboard settings. Reading fills the copy in memory once,
 * on first use; saving cleans the values, writes the file and then replaces that copy, with file
 * and copy handled under one mutex. The interval goes through the same cleaning on both paths, so
 * a file edited by hand cannot bring in one out of range.
 */
#include "core/network/online_config.h"

#include <cmath>
#include <mutex>
#include <optional>

#include "core/network/sealed_secret.h"
#include "core/network/settings_file.h"
#include "core/store/paths.h"
#include "core/store/text.h"

namespace duvarin {

namespace {
std::mutex g_mutex;
std::optional<OnlineConfig> g_config;

fs::path config_file() {
    return data_dir() / "online.json";
}

// Gives whole minutes from 1 to 525600: 7.9 becomes 7, -3 becomes 1, and 0.4 is cut to 0 and so
// becomes 5. The bounds come before the cast, since a double too large for int must not be cast.
int clean_interval(std::optional<double> n) {
    if (!n || !std::isfinite(*n)) return 5;
    double whole = std::trunc(*n);
    if (whole == 0) return 5;
    if (whole < 1) return 1;
    return whole > 525600 ? 525600 : static_cast<int>(whole);  // a year is plenty
}

std::string others_of(const SettingsFile& f) {
    return f.others_json({"enabled", "server", "shop", "token", "interval"});
}

OnlineConfig read_file() {
    SettingsFile f(config_file());
    OnlineConfig c;
    c.enabled = f.flag("enabled").value_or(c.enabled);
    c.server = f.text("server").value_or(c.server);
    c.shop = f.text("shop").value_or(c.shop);
    c.token = open_secret(f.text("token").value_or(c.token));
    c.interval = clean_interval(f.number("interval"));
    c.extra_json = others_of(f);
    return c;
}
}  // namespace

OnlineConfig online_config() {
    std::lock_guard lock(g_mutex);
    if (!g_config) g_config = read_file();
    return *g_config;
}

OnlineConfig set_online_config(bool enabled, const std::string& server, const std::string& shop,
                               const std::string& token, const Value& interval) {
    OnlineConfig c;
    c.enabled = enabled;
    c.server = trimmed(server);
    while (!c.server.empty() && c.server.back() == '/') c.server.pop_back();
    c.shop = trimmed(shop);
    c.token = trimmed(token);
    c.interval = clean_interval(interval.as_number());
    std::lock_guard lock(g_mutex);
    SettingsFile f(config_file());
    // Saved before the copy changes, so a save that throws leaves the old settings in use.
    f.save({{"enabled", c.enabled},
            {"server", c.server},
            {"shop", c.shop},
            {"token", seal_secret(c.token)},
            {"interval", c.interval}});
    c.extra_json = others_of(f);
    g_config = c;
    return c;
}

namespace testing_hooks {
void forget_online_config() {
    std::lock_guard lock(g_mutex);
    g_config.reset();
}
}  // namespace testing_hooks

}  // namespace duvarin
