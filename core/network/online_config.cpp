#include "network/online_config.h"

#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "network/private_file.h"
#include "store/paths.h"

namespace duvarin {

namespace {
using Json = nlohmann::ordered_json;

std::mutex g_mutex;
std::optional<OnlineConfig> g_config;

fs::path config_file() {
    return data_dir() / "online.json";
}

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\f\v";
    auto a = s.find_first_not_of(blanks);
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

int clean_interval(std::optional<double> n) {
    if (!n || !std::isfinite(*n)) return 5;
    double whole = std::trunc(*n);
    if (whole == 0) return 5;
    if (whole < 1) return 1;
    return whole > 525600 ? 525600 : static_cast<int>(whole);  // a year is plenty
}

OnlineConfig read_file() {
    OnlineConfig c;
    c.extra_json = read_json_settings(config_file(), [&](const std::string& key, const Json& v) {
        if (key == "enabled") {
            if (v.is_boolean())
                c.enabled = v.get<bool>();
            else if (v.is_number())
                c.enabled = v.get<double>() != 0;
        } else if (key == "server") {
            if (v.is_string()) c.server = v.get<std::string>();
        } else if (key == "shop") {
            if (v.is_string()) c.shop = v.get<std::string>();
        } else if (key == "token") {
            if (v.is_string()) c.token = v.get<std::string>();
        } else if (key == "interval") {
            if (v.is_number())
                c.interval = clean_interval(v.get<double>());
            else if (v.is_string())
                c.interval = clean_interval(parse_number(v.get<std::string>()));
        } else {
            return false;
        }
        return true;
    });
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
    Json j = {{"enabled", c.enabled},
              {"server", c.server},
              {"shop", c.shop},
              {"token", c.token},
              {"interval", c.interval}};
    std::lock_guard lock(g_mutex);
    write_private_file(config_file(), j.dump(2, ' ', false, Json::error_handler_t::replace));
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
