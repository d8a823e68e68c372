#include "network/net_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "store/paths.h"

namespace duvarin {

namespace {
std::mutex g_mutex;
std::optional<NetConfig> g_config;

fs::path config_file() { return data_dir() / "network.json"; }

NetConfig read_file() {
    NetConfig c;
    std::ifstream in(config_file());
    if (!in) return c;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return c;
    if (auto it = j.find("mode"); it != j.end() && it->is_string()) c.mode = *it;
    if (auto it = j.find("host"); it != j.end() && it->is_string()) c.host = *it;
    if (auto it = j.find("token"); it != j.end() && it->is_string()) c.token = *it;
    if (auto it = j.find("port"); it != j.end()) {
        if (it->is_number_integer() && *it > 0 && *it < 65536) c.port = it->get<int>();
        else if (it->is_string()) {
            try {
                int p = std::stoi(it->get<std::string>());
                if (p > 0 && p < 65536) c.port = p;
            } catch (...) {
            }
        }
    }
    return c;
}

void write_private_file(const fs::path& path, const std::string& text) {
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("Cannot write " + path.string());
    ::fchmod(fd, 0600);
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (!ok) throw std::runtime_error("Cannot write " + path.string());
    fs::rename(tmp, path);
}
}  // namespace

NetConfig net_config() {
    std::lock_guard lock(g_mutex);
    if (!g_config) g_config = read_file();
    return *g_config;
}

NetConfig set_net_config(const std::string& mode, const std::string& host, int port,
                         const std::string& token) {
    NetConfig c{mode, host, port > 0 ? port : DEFAULT_PORT, token};
    nlohmann::json j = {{"mode", c.mode}, {"host", c.host}, {"port", c.port}, {"token", c.token}};
    std::lock_guard lock(g_mutex);
    write_private_file(config_file(), j.dump(2));
    g_config = c;
    return c;
}

bool is_demo_run() { return env_or_empty("DUVARIN_DEMO") == "1"; }
bool is_client() { return !is_demo_run() && net_config().mode == "client"; }
bool is_server() { return !is_demo_run() && net_config().mode == "server"; }

std::string mode_label(const std::string& mode) {
    if (mode == "server") return "Main till";
    if (mode == "client") return "Client till";
    return "Single till";
}

namespace testing_hooks {
void forget_net_config() {
    std::lock_guard lock(g_mutex);
    g_config.reset();
}
}  // namespace testing_hooks

}  // namespace duvarin
