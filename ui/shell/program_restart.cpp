/*
 * Starts the program afresh through relaunch, or through a replacement installed by set_restart,
 * and turns a thrown std::exception into the returned failure text.
 */
#include "ui/shell/program_restart.h"

#include <exception>

#include "core/maintenance/relaunch.h"

namespace duvarin::ui {

namespace {
// Empty until set_restart fills it; an empty function means the real relaunch.
std::function<std::string(bool)>& restart_override() {
    static std::function<std::string(bool)> f;
    return f;
}
}  // namespace

std::string restart_program(bool demo) {
    if (auto& f = restart_override()) return f(demo);
    try {
        relaunch(demo);
    } catch (const std::exception& e) {
        return e.what();
    }
}

namespace testing_hooks {
void set_restart(std::function<std::string(bool)> restart) {
    restart_override() = std::move(restart);
}
}  // namespace testing_hooks

}  // namespace duvarin::ui
