#pragma once
// Entering and leaving the demo run: a fresh start of this program on the sandbox
// database, or back on the business database.
#include <functional>
#include <string>

namespace duvarin::ui {

// Replaces this program by a fresh start of itself, into the demo run or out of it.
// Returns only when the start failed, with the reason.
std::string restart_program(bool demo);

namespace testing_hooks {
// Replaces the restart (nothing: the real one); the replacement's text is the failure.
void set_restart(std::function<std::string(bool demo)> restart);
}  // namespace testing_hooks

}  // namespace duvarin::ui
