/*
 * Shows a file in the desktop's file manager by building a command for the platform and running
 * it, unless a replacement function is set to receive the command instead.
 */
#include "ui/widgets/file_manager.h"

#include <exception>

#include "core/maintenance/run_hidden.h"

namespace duvarin::ui {

namespace {
std::function<void(const std::vector<std::string>&)>& replacement() {
    static std::function<void(const std::vector<std::string>&)> run;
    return run;
}
}  // namespace

std::vector<std::string> file_manager_command(const std::filesystem::path& file) {
#if defined(__APPLE__)
    return {"open", "-R", file.string()};
#elif defined(_WIN32)
    return {"explorer", "/select,", file.string()};
#else
    // Opens the folder holding the file, without selecting it as the other two commands do.
    return {"xdg-open", file.parent_path().string()};
#endif
}

void show_in_file_manager(const std::filesystem::path& file) {
    std::vector<std::string> command = file_manager_command(file);
    // An empty function counts as unset, so set_file_manager({}) brings back the real command.
    if (replacement()) return replacement()(command);
    try {
        run_hidden(command);
    } catch (const std::exception&) {
        // No file manager here: the message names the file, which is enough.
    }
}

namespace testing_hooks {
void set_file_manager(std::function<void(const std::vector<std::string>&)> run) {
    replacement() = std::move(run);
}
}  // namespace testing_hooks

}  // namespace duvarin::ui
