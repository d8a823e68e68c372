/*
 * Appends audit rows stamped with the current clock time and reads them back newest first by id;
 * an empty user name is stored as "-".
 */
#include "accounts/audit.h"

#include "store/clock.h"
#include "store/db.h"

namespace duvarin {

void log_audit(std::string_view username, std::string_view action, std::string_view details) {
    ex("INSERT INTO audit_log(ts, username, action, details) VALUES(?, ?, ?, ?)",
       {clock::now(), Value(username.empty() ? std::string_view("-") : username), Value(action),
        Value(details)});
}

Rows audit_entries(int limit) {
    return q("SELECT * FROM audit_log ORDER BY id DESC LIMIT ?", {limit});
}

}  // namespace duvarin
