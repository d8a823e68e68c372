#pragma once
// The settings page's rules, free of the toolkit so they are tested as tables.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace duvarin {
struct NetConfig;
struct PrinterList;
}  // namespace duvarin

namespace duvarin::ui {

struct DisplayChoice {
    const char* label;
    const char* value;  // stored in ui_scale
};
inline constexpr std::array<DisplayChoice, 4> DISPLAY_CHOICES{{{"Small (90%)", "0.9"},
                                                               {"Normal (100%)", "1.0"},
                                                               {"Large (115%)", "1.15"},
                                                               {"Extra large (130%)", "1.3"}}};
// The choice whose value is the stored ui_scale (absent or empty: "1.0"); Normal when none.
std::size_t display_choice_index(const std::optional<std::string>& stored);

// The receipt printer combo: "System default" then the installed printers.
inline constexpr const char* SYSTEM_DEFAULT_PRINTER = "System default";
std::vector<std::string> printer_choices(const PrinterList& list);
// The stored setting when it is one of the choices, else "System default".
std::string printer_shown(const PrinterList& list, const std::string& stored);
// The grey hint under the business form.
std::string printer_hint(const PrinterList& list);

// The port typed in the network section: empty is 8770; nothing for anything but a whole
// number from 1 to 65535.
std::optional<int> read_port(const std::string& typed);
inline constexpr const char* PORT_REFUSAL = "The port must be a whole number from 1 to 65535.";

// The status line under the mode buttons.
std::string network_status_line(const std::string& mode, const std::string& lan_ip,
                                const std::string& port_text);

// Whether saving these network settings puts the till on other data than `before`: another
// mode, or as a client another Main till.
bool data_source_changes(const NetConfig& before, const std::string& mode,
                         const std::string& host, int port);

// "Every (min)": the whole number typed, 5 when empty or not a whole number.
int read_interval(const std::string& typed);

// The erase dialog's confirmation: "ERASE" in any letter case, blanks around it ignored.
bool erase_confirmed(const std::string& typed);

// The suggested backup name for a local date-time "YYYYMMDD_HHMM".
std::string backup_file_name(const std::string& stamp);
// Where a backup saved under the chosen path goes: a name ending ".db" (any letter case)
// as chosen, any other with ".db" added (dots it ends with dropped), so that Restore,
// which looks for "*.db", offers it.
std::string backup_path(const std::string& chosen);
// The file filters of the two dialogs: Restore also offers every file, for a backup
// saved under another name.
inline constexpr const char* BACKUP_SAVE_FILTER = "Database (*.db)";
inline constexpr const char* BACKUP_OPEN_FILTER = "Database (*.db);;All files (*)";

// Why the new password cannot be set, or nothing.
std::optional<std::string> password_refusal(const std::string& typed, const std::string& confirm);

}  // namespace duvarin::ui
