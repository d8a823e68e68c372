#pragma once
// The audit log: what people did to money, stock and accounts outside a plain sale. Every
// floor of the logic layer writes it, so it lives on the lowest. Entries are only ever
// added: no screen, operation or other till changes or removes one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/value.h"

namespace duvarin {

// Adds one row: now, the user name ("-" when empty), the action, its details and the
// manager who approved it ("" when it needed none). On a client till it goes to the Main
// till as the declared "log_audit", which takes only the kinds PEER_AUDIT_ACTIONS lists.
void log_audit(std::string_view username, std::string_view action,
               std::string_view details = "", std::string_view approved_by = "");

// What the Audit Log shows: all of it, or the rows of one user (who asked or who
// approved), one kind of action and days from/to (inclusive, "YYYY-MM-DD"; blank is open).
struct AuditFilter {
    std::string user;
    std::string action;
    std::string from_day;
    std::string to_day;
};

// The newest `limit` rows that pass the filter (or all), newest first.
Rows audit_entries(const AuditFilter& filter, int limit = 300);
Rows audit_entries(int limit = 300);

// The kinds of action and the user names the log holds, sorted, for the filter lists.
std::vector<std::string> audit_actions();
std::vector<std::string> audit_users();

// What the Audit Log tab shows, in one read: the newest `limit` entries that pass the
// filter, and the lists to filter by. A day that is not "YYYY-MM-DD", or a from-day after
// the to-day, is refused with a sentence.
struct AuditLogView {
    Rows entries;
    std::vector<std::string> users;
    std::vector<std::string> actions;
};
AuditLogView audit_log_view(const AuditFilter& filter, int limit);

}  // namespace duvarin
