#pragma once
// Where the program keeps its data: the data directory and the database file.
#include <filesystem>
#include <functional>
#include <string>

namespace duvarin {

namespace fs = std::filesystem;

// The folder that holds the running executable.
fs::path app_dir();

// The data directory, chosen afresh on each call (the writability probe runs each time).
// Creates the folder where the rules say so; throws when it cannot be created.
fs::path data_dir();

// The rules behind data_dir, with the machine's facts passed in so each platform's rules
// can be checked anywhere.
enum class Platform { Windows, MacOS, Other };
struct DirFacts {
    Platform platform = Platform::Other;
    fs::path app_dir;
    fs::path home;
    std::string local_app_data;  // LOCALAPPDATA, empty when unset
    std::function<bool(const fs::path&)> writable;
};
fs::path choose_data_dir(const DirFacts& facts);

// The probe: create ".write_test", write "x", close, delete. Any failure means no.
bool is_writable(const fs::path& folder);

// The database file, fixed on first use: DUVARIN_DB when set and not empty, else
// "business_manager.db" in the data directory.
fs::path db_path();

// The environment variable value, or empty text when unset.
std::string env_or_empty(const char* name);

// A demo run (DUVARIN_DEMO=1): a sandbox that counts as a single till.
bool is_demo_run();

namespace testing_hooks {
// Points the process at another database file (and closes this thread's connection on
// next use). For tests and the admin tool's --db option.
void set_db_path(const fs::path& path);
// Pins data_dir() to a folder; an empty path restores the real rules.
void set_data_dir(const fs::path& folder);
}  // namespace testing_hooks

}  // namespace duvarin
