/*
 * Finds the system's printers by running lpstat and prints text by piping it to lpr, each under a
 * time limit. Failures become an empty list or a sentence for the user, not an exception. A list
 * with at least one printer is kept in a static behind a mutex and reused by later calls until the
 * testing hook forgets it.
 */
#include "core/maintenance/printers.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <sstream>

#include "core/maintenance/run_hidden.h"
#include "core/store/text.h"

namespace duvarin {

namespace {

using std::chrono::milliseconds;

// A hung print system must never freeze the till.
constexpr milliseconds LPSTAT_LIMIT{5000};
constexpr milliseconds LPR_LIMIT{15000};

std::mutex& kept_mutex() {
    static std::mutex m;
    return m;
}
// Holds no value until a lookup has found a printer. Take kept_mutex() before touching it.
std::optional<PrinterList>& kept() {
    static std::optional<PrinterList> list;
    return list;
}
// Zero means that print_text uses LPR_LIMIT.
milliseconds& lpr_limit() {
    static milliseconds limit{0};
    return limit;
}

// lpstat's standard output, or nothing when it could not run or failed.
std::optional<std::string> lpstat(const char* flag) {
    try {
        RunResult r = run_hidden({"lpstat", flag}, {.time_limit = LPSTAT_LIMIT});
        if (r.timed_out || r.exit_code != 0) return std::nullopt;
        return r.out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The names decide the result: if "-e" fails the list is empty and "-d" is not run, while a failed
// "-d" costs just the default.
PrinterList look_up() {
    auto names = lpstat("-e");
    if (!names) return {};
    auto def = lpstat("-d");
    return printers_from(*names, def.value_or(""));
}

// An empty name is never listed, so a missing default falls through to the next choice in
// preselected_printer.
bool listed(const PrinterList& list, const std::string& name) {
    return !name.empty() && std::find(list.names.begin(), list.names.end(), name) != list.names.end();
}

}  // namespace

PrinterList printers_from(const std::string& lpstat_e, const std::string& lpstat_d) {
    PrinterList list;
    std::istringstream lines(lpstat_e);
    for (std::string line; std::getline(lines, line);)
        if (!is_blank(line)) list.names.push_back(trimmed(line));
    std::string d = trimmed(lpstat_d);
    // For example, "system default destination: Office" gives "Office". Without a colon the
    // default stays empty.
    auto colon = d.find(':');
    if (colon != std::string::npos && lower_ascii(d).find("no system default") == std::string::npos)
        list.default_name = trimmed(d.substr(colon + 1));
    return list;
}

PrinterList list_printers() {
    // The lock is held through the lookup, so a second caller waits and then takes the kept list
    // instead of running lpstat again. That wait can cover two lpstat calls, each with its own
    // limit.
    std::lock_guard lock(kept_mutex());
    if (kept()) return *kept();
    PrinterList found = look_up();
    if (!found.names.empty()) kept() = found;
    return found;
}

PrintOutcome print_text(const std::string& text, const std::string& printer, int copies) {
    std::vector<std::string> command{"lpr"};
    if (!printer.empty()) command.insert(command.end(), {"-P", printer});
    // A count of 0 or -3 is raised to 1.
    command.insert(command.end(), {"-#", std::to_string(std::max(1, copies))});
    milliseconds limit = lpr_limit().count() > 0 ? lpr_limit() : LPR_LIMIT;
    try {
        // The text goes on lpr's standard input: no file for another user to read or swap.
        RunResult r = run_hidden(command, {.input = text + "\n\n\n", .time_limit = limit});
        if (r.timed_out)
            return {false, "The print system did not answer in time. Check the printer, then "
                           "try again."};
        if (r.exit_code == 0) return {true, printer.empty() ? "default printer" : printer};
        // What lpr wrote to its error output is shown to the user as it stands, trimmed; the fixed
        // sentence covers a failure that left no text.
        std::string why = trimmed(r.err);
        return {false, why.empty() ? "No printer is set." : why};
    } catch (const ProgramMissing&) {
        return {false, "The print command (lpr) is not installed on this computer."};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}

// The setting is trimmed because printers_from trims the names it stores, and the comparison is
// exact, including case.
std::string preselected_printer(const PrinterList& list, const std::string& receipt_printer) {
    std::string wanted = trimmed(receipt_printer);
    if (listed(list, wanted)) return wanted;
    if (listed(list, list.default_name)) return list.default_name;
    return list.names.empty() ? std::string() : list.names.front();
}

namespace testing_hooks {
void forget_printers() {
    std::lock_guard lock(kept_mutex());
    kept().reset();
}
void set_print_time_limit(milliseconds limit) { lpr_limit() = limit; }
}  // namespace testing_hooks

}  // namespace duvarin
