/*
 * Turns one audit record into five display strings, in the order of AUDIT_HEADER, for list and
 * export.
 */
#include "ui/reports/audit_log_rules.h"

#include <algorithm>

namespace duvarin::ui {

std::vector<std::string> audit_cells(const Row& e) {
    std::string when = e.text("ts");
    std::replace(when.begin(), when.end(), 'T', ' ');
    return {when, e.text("username"), e.text("action"), e.text("details"), e.text("approved_by")};
}

}  // namespace duvarin::ui
