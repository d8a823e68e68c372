#include "shell/till_hooks.h"

namespace duvarin::ui {

// No till server or ping exists yet: a client till cannot be tested, so it is not warned.
bool main_till_answers() {
    return true;
}

// No till server exists yet; the Main till works on its own database like a single till.
std::optional<std::string> start_till_server() {
    return std::nullopt;
}

// No dashboard pusher exists yet.
void start_dashboard_pusher() {}

}  // namespace duvarin::ui
