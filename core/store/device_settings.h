#pragma once
// Settings that belong to the computer they were chosen on (the display size, the
// window's place, full screen): kept in this device's own database file even on a client
// till, whose other settings live on the Main till, so start-up can read them before any
// network is up.
#include <optional>
#include <string>

namespace duvarin {

// The stored text of `key` in this device's file; nothing when the file or the value is
// absent. Never creates the file.
std::optional<std::string> read_device_setting(const std::string& key);
// Stores `key` in this device's file (creating the file and its settings table on a client
// till that has none yet).
void save_device_setting(const std::string& key, const std::string& value);

}  // namespace duvarin
