#pragma once
// Settings files that hold passwords: written whole, readable by their owner only.
#include <filesystem>
#include <optional>
#include <string>

namespace duvarin {

// Replaces the file with `text` (through a temporary file, created 0600). Throws
// std::runtime_error when it cannot be written.
void write_private_file(const std::filesystem::path& path, const std::string& text);

// The file's bytes, or nothing when it is missing or unreadable.
std::optional<std::string> read_small_file(const std::filesystem::path& path);

}  // namespace duvarin
