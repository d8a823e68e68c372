#pragma once
// The system's printers and printing a text on one, through the print commands "lpstat"
// and "lpr".
#include <chrono>
#include <string>
#include <vector>

namespace duvarin {

struct PrinterList {
    std::vector<std::string> names;
    std::string default_name;  // empty: no system default
};

// The printers and the system default. A list that was found is kept for the run; an
// empty one is looked up again next time, so a printer added since shows up. Any failure
// gives an empty list.
PrinterList list_printers();

// The list as the two "lpstat" outputs give it: "-e" one name a line, "-d" the default
// after its first ":" unless it says there is no system default.
PrinterList printers_from(const std::string& lpstat_e, const std::string& lpstat_d);

struct PrintOutcome {
    bool ok = false;
    std::string info;  // the printer used ("default printer" when the system chose), or why not
};

// Prints the text (and three line feeds) on `printer` (empty: the system default),
// `copies` times (at least once). Never throws: every failure comes back as a sentence.
PrintOutcome print_text(const std::string& text, const std::string& printer, int copies);

// The printer the print window offers first: the `receipt_printer` setting (trimmed) when
// it is in the list, else the system default when it is in the list, else the first
// printer, else none.
std::string preselected_printer(const PrinterList& list, const std::string& receipt_printer);

namespace testing_hooks {
// Forgets the kept list, so the next call asks the system again.
void forget_printers();
// How long "lpr" may take before it counts as hung (0: the standard 15 seconds).
void set_print_time_limit(std::chrono::milliseconds limit);
}  // namespace testing_hooks

}  // namespace duvarin
