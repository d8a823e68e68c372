#pragma once
// The display size (setting ui_scale) belongs to the computer it was chosen on: it is kept
// in this device's own database file even on a client till, whose other settings live on
// the Main till, so start-up can read it before any network is up.
#include <optional>
#include <string>

namespace duvarin {

// The stored ui_scale text of this device's file; nothing when the file or the value is
// absent. Never creates the file.
std::optional<std::string> read_display_scale();
// Stores ui_scale in this device's file (creating the file and its settings table on a
// client till that has none yet).
void save_display_scale(const std::string& value);

}  // namespace duvarin
