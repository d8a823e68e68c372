#pragma once
// How far back the Main till's memory of other tills' calls (completed_calls) is whole.
// A restore brings back an older memory and an erase starts a new shop: a call sent before
// either may have been done in a history that is gone, so it is never answered "not done".
#include <string_view>

namespace duvarin {

// The setting holding that moment, in seconds (clock::seconds_now).
inline constexpr std::string_view CALLS_KNOWN_SINCE = "calls_known_since";

// Marks the database in use as remembering calls from now on.
void remember_calls_from_now();

}  // namespace duvarin
