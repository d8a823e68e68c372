/*
 * Decides where the program keeps its data and settles the database path for the process. db_path
 * prefers a path already set, then DUVARIN_DB, then a file in data_dir, which picks between the
 * program's folder and one under the user's. g_mutex guards the stored path and the folder
 * override, and is held only briefly because it is not recursive.
 */
#include "core/store/paths.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <unistd.h>

#include "core/store/db.h"

namespace duvarin {

namespace {
std::mutex g_mutex;
fs::path g_db_path;
fs::path g_data_dir_override;

fs::path home_dir() {
    std::string h = env_or_empty("HOME");
    if (!h.empty()) return h;
    std::error_code ec;
    return fs::current_path(ec);
}

Platform this_platform() {
#if defined(_WIN32)
    return Platform::Windows;
#elif defined(__APPLE__)
    return Platform::MacOS;
#else
    return Platform::Other;
#endif
}
}  // namespace

std::string env_or_empty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path app_dir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link the working directory stands in for the program's folder.
    if (ec || exe.empty()) return fs::current_path(ec);
    return exe.parent_path();
}

bool is_writable(const fs::path& folder) {
    fs::path probe = folder / ".write_test";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << 'x';
        // Closing flushes the byte, so a full disk shows in the stream state tested next instead
        // of going unnoticed in the destructor.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(probe, ec);
            return false;
        }
    }
    std::error_code ec;
    // A folder that accepts new files but will not delete them counts as not writable.
    return fs::remove(probe, ec) && !ec;
}

fs::path choose_data_dir(const DirFacts& f) {
    // Decided before the write probe, so on macOS the program's folder is never used or touched,
    // even when writable.
    if (f.platform == Platform::MacOS) return f.home / ".duvarin";
    if (f.writable && f.writable(f.app_dir)) return f.app_dir;
    if (f.platform == Platform::Windows) {
        fs::path base = f.local_app_data.empty() ? f.home : fs::path(f.local_app_data);
        return base / "DuvarinBusinessManager";
    }
    return f.home / ".duvarin";
}

fs::path data_dir() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_data_dir_override.empty()) {
            fs::create_directories(g_data_dir_override);
            return g_data_dir_override;
        }
    }
    DirFacts facts{this_platform(), app_dir(), home_dir(), env_or_empty("LOCALAPPDATA"),
                   is_writable};
    fs::path dir = choose_data_dir(facts);
    // The program's own folder is there already; only a folder chosen elsewhere may need creating.
    if (dir != facts.app_dir) fs::create_directories(dir);  // throws when it cannot
    return dir;
}

fs::path db_path() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_db_path.empty()) return g_db_path;
    }
    std::string env = env_or_empty("DUVARIN_DB");
    // Worked out with the mutex free, because data_dir locks it too and would deadlock.
    fs::path chosen = !env.empty() ? fs::path(env) : data_dir() / "business_manager.db";
    std::lock_guard lock(g_mutex);
    // Two threads may both get this far on first use; the first to store its path wins and both
    // return that one.
    if (g_db_path.empty()) g_db_path = chosen;
    return g_db_path;
}

namespace testing_hooks {
void set_db_path(const fs::path& path) {
    {
        std::lock_guard lock(g_mutex);
        g_db_path = path;
    }
    // Comes after the new path is stored, or a thread could reopen its connection on the old file.
    detail::forget_connections();
}
void set_data_dir(const fs::path& folder) {
    std::lock_guard lock(g_mutex);
    g_data_dir_override = folder;
}
}  // namespace testing_hooks

bool is_demo_run() {
    return env_or_empty("DUVARIN_DEMO") == "1";
}

}  // namespace duvarin
