#pragma once
// Where the till network and the owner dashboard act at start-up and at exit.
#include <optional>
#include <string>

namespace duvarin::ui {

// A client till's test of its Main till; true when it answers.
bool main_till_answers();
// Starts the till server of a Main till; the error text when it cannot start.
std::optional<std::string> start_till_server();
// Starts the background push of the owner dashboard summary (not on a client till nor in
// a demo run). Never throws.
void start_dashboard_pusher();
// Stops the pusher and the till server and joins their threads (at exit).
void stop_background_work();

}  // namespace duvarin::ui
