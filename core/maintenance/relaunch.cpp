/*
 * Restarts the program in place with an environment rebuilt for the demo run or for normal use.
 * relaunch finds the running executable and hands it to relaunch_program, which copies the current
 * environment, has relaunch_environment rewrite the copy and then calls execve. On success the
 * process image is replaced, so no code after that call runs and no destructors are called.
 */
#include "core/maintenance/relaunch.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "core/store/run_files.h"

extern char** environ;

namespace duvarin {

namespace {

constexpr std::string_view kDb = "DUVARIN_DB";
constexpr std::string_view kDemo = "DUVARIN_DEMO";
constexpr std::string_view kBusinessDb = "DUVARIN_BUSINESS_DB";

bool is_var(std::string_view entry, std::string_view name) {
    // The '=' must follow the name directly, so DUVARIN_DB does not match an entry for a longer
    // name that starts the same way. The size test keeps entry[name.size()] in range.
    return entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=';
}

std::string value_of(const std::vector<std::string>& env, std::string_view name) {
    for (const std::string& e : env)
        if (is_var(e, name)) return e.substr(name.size() + 1);
    return {};
}

std::string entry(std::string_view name, const std::string& value) {
    return std::string(name) + "=" + value;
}

}  // namespace

std::vector<std::string> relaunch_environment(bool demo, const std::vector<std::string>& current) {
    bool in_demo = value_of(current, kDemo) == "1";
    // The business database: remembered while in the demo, else what DUVARIN_DB says now.
    std::string business = in_demo ? value_of(current, kBusinessDb) : value_of(current, kDb);
    std::vector<std::string> next;
    // Old entries for the three variables are dropped first, so those added below are not
    // duplicates.
    for (const std::string& e : current)
        if (!is_var(e, kDb) && !is_var(e, kDemo) && !is_var(e, kBusinessDb)) next.push_back(e);
    if (demo) {
        next.push_back(entry(kDb, demo_db_path().string()));
        next.push_back(entry(kDemo, "1"));
        if (!business.empty()) next.push_back(entry(kBusinessDb, business));
    } else if (!business.empty()) {
        next.push_back(entry(kDb, business));
    }
    return next;
}

void relaunch_program(const std::filesystem::path& program, bool demo) {
    std::vector<std::string> current;
    for (char** e = environ; e && *e; ++e) current.emplace_back(*e);
    std::vector<std::string> env = relaunch_environment(demo, current);
    // These pointers reach into the strings of env, which must not be changed or destroyed before
    // execve. The list has to end in a null pointer.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    ::execve(path.c_str(), argv, envp.data());
    throw std::runtime_error("Could not restart " + path + " (" +
                             std::generic_category().message(errno) + ").");
}

void relaunch(bool demo) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("Could not find this program's file to restart it.");
    relaunch_program(self, demo);
}

}  // namespace duvarin
