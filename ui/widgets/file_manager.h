#pragma once
// Showing a saved file to the user in the operating system's file manager.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace duvarin::ui {

// The command that shows the file: "open -R {file}" on macOS, "explorer /select, {file}"
// on Windows, "xdg-open {folder}" elsewhere.
std::vector<std::string> file_manager_command(const std::filesystem::path& file);

// Runs that command and waits for it; a file manager that is missing or fails is ignored
// (the file is saved all the same).
void show_in_file_manager(const std::filesystem::path& file);

namespace testing_hooks {
// Replaces running the command (nothing: the real one).
void set_file_manager(std::function<void(const std::vector<std::string>&)> run);
}  // namespace testing_hooks

}  // namespace duvarin::ui
