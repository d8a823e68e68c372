#pragma once
// Values of the deployment configuration: the environment first, then the file
// "duvarin.conf" beside the program (lines of KEY=value), then the shipped default.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace duvarin {

// The value of `key` in a configuration file, or nothing (missing file or key).
std::optional<std::string> config_file_value(const std::filesystem::path& file,
                                             std::string_view key);

// The first administrator's password for a database without users. Never logged.
std::string initial_admin_password();

}  // namespace duvarin
