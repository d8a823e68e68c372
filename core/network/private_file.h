#pragma once
// Settings files that hold passwords: written whole, readable by their owner only.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace duvarin {

// Replaces the file with `text` (through a temporary file, created 0600). Throws
// std::runtime_error when it cannot be written.
void write_private_file(const std::filesystem::path& path, const std::string& text);

// The file's bytes, or nothing when it is missing or unreadable.
std::optional<std::string> read_small_file(const std::filesystem::path& path);

// Reads a settings file holding one JSON object and hands each member to `take`. Members it
// does not know (it returns false) come back as a JSON object text, "" when there are none,
// so they survive the next write. A missing or unreadable file, or one that is not an
// object, hands nothing.
std::string read_json_settings(
    const std::filesystem::path& path,
    const std::function<bool(const std::string& key, const nlohmann::json& value)>& take);

}  // namespace duvarin
