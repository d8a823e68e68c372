/*
 * Resolves deployment values from KEY=value lines and takes the first administrator's password
 * from the first source that is not empty.
 */
#include "core/store/deployment.h"

#include <fstream>

#include "core/store/paths.h"
#include "core/store/text.h"

namespace duvarin {

namespace {
constexpr const char* kShippedAdminPassword = "kiosk507";
}  // namespace

std::optional<std::string> config_file_value(const std::filesystem::path& file,
                                             std::string_view key) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string line;
    while (std::getline(in, line)) {
        std::string l = trimmed(line);
        if (l.empty() || l.front() == '#') continue;
        auto eq = l.find('=');
        if (eq == std::string::npos) continue;
        // The first line with the key wins, even when its value is empty. Only the first '='
        // splits, so "KEY = a=b" gives "a=b".
        if (trimmed(l.substr(0, eq)) == key) return trimmed(l.substr(eq + 1));
    }
    return std::nullopt;
}

std::string initial_admin_password() {
    std::string env = env_or_empty("INITIAL_ADMIN_PASSWORD");
    if (!env.empty()) return env;
    // A key present with an empty value counts as unset, so the search goes on.
    if (auto v = config_file_value(app_dir() / "duvarin.conf", "INITIAL_ADMIN_PASSWORD");
        v && !v->empty())
        return *v;
    return kShippedAdminPassword;
}

}  // namespace duvarin
