#pragma once
// Restarting the program into the demo run on the sandbox database, or back out of it.
#include <filesystem>
#include <string>
#include <vector>

namespace duvarin {

// The environment a restart gets, from `current` ("NAME=value" entries): entering the
// demo run sets DUVARIN_DB to demo_db_path() and DUVARIN_DEMO to "1"; leaving removes
// both. A business database named by DUVARIN_DB is remembered in DUVARIN_BUSINESS_DB on
// the way in and named again on the way out, so leaving returns to that database.
std::vector<std::string> relaunch_environment(bool demo, const std::vector<std::string>& current);

// Replaces the running program by a fresh start of `program` without arguments, with
// the environment above. This process's own environment is left alone (other threads
// may be reading it). Returns only by throwing std::runtime_error, when the start fails.
[[noreturn]] void relaunch_program(const std::filesystem::path& program, bool demo);

// relaunch_program with this program's own executable; the screen closes its window first.
[[noreturn]] void relaunch(bool demo);

}  // namespace duvarin
