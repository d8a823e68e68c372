#pragma once
// Where the till network and the owner dashboard act at start-up and at exit.
#include <optional>
#include <string>
#include <vector>

#include "core/network/left_in_doubt.h"

namespace duvarin::ui {

// A client till's test of its Main till; true when it answers.
bool main_till_answers();
// What became of the calls this till's program was waiting on when it last stopped, asked
// of the Main till (a client till's only). Empty when there are none or the Main till
// cannot be asked now: they are asked about at the next sign-in. Never throws.
std::vector<LeftInDoubt> calls_left_in_doubt();
// Starts the till server of a Main till; the error text when it cannot start.
std::optional<std::string> start_till_server();
// Starts the background push of the owner dashboard summary (not on a client till nor in
// a demo run). Never throws.
void start_dashboard_pusher();
// Stops the pusher and the till server and joins their threads (at exit).
void stop_background_work();

}  // namespace duvarin::ui
