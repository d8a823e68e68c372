#pragma once
// The background pusher: today's figures to the owner dashboard every few minutes.
#include <chrono>

#include "core/network/online_config.h"

namespace duvarin {

// How long the pusher waits after a round: max(60 s, interval minutes) when enabled,
// else 30 s (so switching the dashboard on takes effect soon).
std::chrono::seconds push_delay(const OnlineConfig& c);

// Starts the pusher thread unless it runs already, this is a client till (the Main till
// pushes) or a demo run. The first push is at once. The thread never keeps the program
// alive: it is stopped and joined at exit.
void start_online_sync();
// Stops the pusher, breaking off a push in progress; nothing when none runs.
void stop_online_sync();
bool online_sync_running();

namespace testing_hooks {
// Ends the pusher's current wait so the next round starts now.
void wake_online_sync();
}  // namespace testing_hooks

}  // namespace duvarin
