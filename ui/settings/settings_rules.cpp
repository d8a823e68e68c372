/*
 * Decides what the settings widgets show, accept or refuse, using plain values and no widgets. The
 * functions share no state and can be called in any order. Typed numbers and the erase word are
 * trimmed before they are checked, while passwords are compared exactly as typed. Bad input gives
 * an empty optional, a fallback value or a refusal text, depending on the function.
 */
#include "ui/settings/settings_rules.h"

#include <algorithm>
#include <cctype>

#include "core/maintenance/printers.h"
#include "core/network/net_config.h"
#include "core/store/text.h"

namespace duvarin::ui {

// Values are compared as text, not as numbers: "1.15" gives index 2, but "0.90" matches nothing
// and falls back to Normal.
std::size_t display_choice_index(const std::optional<std::string>& stored) {
    std::string value = stored && !stored->empty() ? *stored : "1.0";
    for (std::size_t i = 0; i < DISPLAY_CHOICES.size(); ++i)
        if (value == DISPLAY_CHOICES[i].value) return i;
    // This is the position of "1.0" in DISPLAY_CHOICES, so it has to follow any reordering of that
    // table.
    return 1;
}

std::vector<std::string> printer_choices(const PrinterList& list) {
    std::vector<std::string> out{SYSTEM_DEFAULT_PRINTER};
    out.insert(out.end(), list.names.begin(), list.names.end());
    return out;
}

std::string printer_shown(const PrinterList& list, const std::string& stored) {
    for (const std::string& c : printer_choices(list))
        if (c == stored) return c;
    return SYSTEM_DEFAULT_PRINTER;
}

std::string printer_hint(const PrinterList& list) {
    std::string first = list.default_name.empty()
                            ? "No system default printer detected.  "
                            : "Detected default printer: " + list.default_name + ".  ";
    return first +
           "Choose your receipt printer above and Save — then 'Print receipt' prints to it "
           "instantly, with no dialog.";
}

std::optional<int> read_port(const std::string& typed) {
    std::string t = trimmed(typed);
    if (t.empty()) return DEFAULT_PORT;
    // Five digits at most keeps std::stoi from overflowing. "99999" passes here and is refused by
    // the range check below; "-1" fails on its sign.
    if (t.size() > 5 || !std::all_of(t.begin(), t.end(), [](unsigned char c) {
            return std::isdigit(c);
        }))
        return std::nullopt;
    int port = std::stoi(t);
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

std::string network_status_line(const std::string& mode, const std::string& lan_ip,
                                const std::string& port_text) {
    if (mode == "server") return "Other tills connect to:   " + lan_ip + " : " + port_text;
    if (mode == "client") return "Enter the Main till's address below, then Test.";
    return "This device keeps its own separate data.";
}

bool data_source_changes(const NetConfig& before, const std::string& mode,
                         const std::string& host, int port) {
    if (before.mode != mode) return true;
    // Host and port count only for a client. A Main till that moves from port 8770 to 8771 still
    // holds the same data, so the answer is false.
    return mode == "client" && (before.host != host || before.port != port);
}

int read_interval(const std::string& typed) {
    std::string t = trimmed(typed);
    // The six-digit limit keeps std::stoi in range, so "1000000" gives 5, as do "-3" and "1.5".
    // "0" is returned as 0.
    if (t.empty() || t.size() > 6 ||
        !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 5;
    return std::stoi(t);
}

bool erase_confirmed(const std::string& typed) {
    std::string t = trimmed(typed);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
    return t == "ERASE";
}

std::string backup_file_name(const std::string& stamp) {
    return "duvarin_backup_" + stamp + ".db";
}

std::string backup_path(const std::string& chosen) {
    constexpr std::string_view ext = ".db";
    const bool has_ext =
        chosen.size() >= ext.size() && lower_ascii(chosen.substr(chosen.size() - ext.size())) == ext;
    if (has_ext) return chosen;
    std::string path = chosen;
    const std::size_t slash = path.find_last_of("/\\");
    // Marks where the file name starts, so that dropping dots never reaches into the folder part.
    // "shop/till.." becomes "shop/till.db", and both kinds of slash count.
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    while (path.size() > name_at && path.back() == '.') path.pop_back();
    return path + std::string(ext);
}

std::optional<std::string> password_refusal(const std::string& typed, const std::string& confirm) {
    if (typed != confirm) return "Passwords do not match.";
    // Characters, not bytes: a password of accented letters is as long as it looks.
    std::size_t chars = std::count_if(typed.begin(), typed.end(),
                                      [](unsigned char c) { return (c & 0xC0) != 0x80; });
    // In UTF-8 the bytes of the form 10xxxxxx continue a character and are not counted, so "ééé"
    // is six bytes but three characters and is refused.
    if (chars < 6) return "Password must be at least 6 characters.";
    return std::nullopt;
}

}  // namespace duvarin::ui
