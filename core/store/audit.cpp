/*
 * Appends rows to audit_log and reads them back through one SQL statement built from the filter.
 * log_audit opens no transaction of its own, so an entry stands or falls with the change its
 * caller is making. The screen's read goes through audit_log_view, which checks the two days
 * before it gathers the entries and both pick lists; audit_entries itself uses the filter's texts
 * as they come.
 */
#include "core/store/audit.h"

#include "core/store/clock.h"
#include "core/store/dates.h"
#include "core/store/errors.h"
#include "core/store/db.h"

namespace duvarin {

// Written only by the operations that make the change, in their own transaction: no
// declared operation adds a bare entry for another till, and the Main till refuses
// statements on audit_log from other tills, so an entry can be neither forged nor
// rewritten from the network.
void log_audit(std::string_view username, std::string_view action, std::string_view details,
               std::string_view approved_by) {
    ex("INSERT INTO audit_log(ts, username, action, details, approved_by) VALUES(?, ?, ?, ?, ?)",
       {clock::now(), Value(username.empty() ? std::string_view("-") : username), Value(action),
        Value(details), approved_by.empty() ? Value() : Value(approved_by)});
}

Rows audit_entries(const AuditFilter& f, int limit) {
    // The constant condition lets every filter below append its own AND. The values must be pushed
    // in the order of the question marks, LIMIT last.
    std::string sql = "SELECT * FROM audit_log WHERE 1=1";
    Params params;
    if (!f.user.empty()) {
        // One name is matched against two columns, so it is bound twice.
        sql += " AND (username = ? OR approved_by = ?)";
        params.emplace_back(f.user);
        params.emplace_back(f.user);
    }
    if (!f.action.empty()) {
        sql += " AND action = ?";
        params.emplace_back(f.action);
    }
    if (!f.from_day.empty()) {
        // The first ten characters of ts are its day: "2024-03-05T18:30:00" gives "2024-03-05".
        // Without the cut, a to_day of 2024-03-05 would lose that day's own entries, since the
        // longer text sorts after it.
        sql += " AND substr(ts, 1, 10) >= ?";
        params.emplace_back(f.from_day);
    }
    if (!f.to_day.empty()) {
        sql += " AND substr(ts, 1, 10) <= ?";
        params.emplace_back(f.to_day);
    }
    // Newest means the highest id, not the latest ts.
    sql += " ORDER BY id DESC LIMIT ?";
    params.emplace_back(limit);
    return q(sql, params);
}

Rows audit_entries(int limit) { return audit_entries(AuditFilter{}, limit); }

namespace {
std::vector<std::string> distinct_texts(const std::string& sql) {
    std::vector<std::string> out;
    for (const Row& r : q(sql)) out.push_back(r.text("v"));
    return out;
}
}  // namespace

std::vector<std::string> audit_actions() {
    return distinct_texts(
        "SELECT DISTINCT action AS v FROM audit_log WHERE COALESCE(action, '') <> '' ORDER BY v");
}

std::vector<std::string> audit_users() {
    // UNION drops duplicates, so someone who has both asked and approved is listed once. The "-"
    // that log_audit writes for an empty user is left out.
    return distinct_texts(
        "SELECT username AS v FROM audit_log WHERE COALESCE(username, '') NOT IN ('', '-') "
        "UNION SELECT approved_by FROM audit_log WHERE COALESCE(approved_by, '') <> '' "
        "ORDER BY v");
}

AuditLogView audit_log_view(const AuditFilter& filter, int limit) {
    for (const std::string* day : {&filter.from_day, &filter.to_day})
        if (!day->empty() && !read_date(*day))
            throw UserError("Enter the days as YYYY-MM-DD, or leave them blank.");
    // Comparing the texts gives calendar order because both have passed read_date and so have the
    // same zero-padded shape.
    if (!filter.from_day.empty() && !filter.to_day.empty() && filter.from_day > filter.to_day)
        throw UserError("The first day comes after the last.");
    return {audit_entries(filter, limit), audit_users(), audit_actions()};
}

}  // namespace duvarin
