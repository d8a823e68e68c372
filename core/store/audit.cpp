#include "core/store/audit.h"

#include <array>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"

namespace duvarin {

void log_audit(std::string_view username, std::string_view action, std::string_view details) {
    ex("INSERT INTO audit_log(ts, username, action, details) VALUES(?, ?, ?, ?)",
       {clock::now(), Value(username.empty() ? std::string_view("-") : username), Value(action),
        Value(details)});
}

namespace {
struct AuditArgs {
    static constexpr std::array<const char*, 3> kNames{"username", "action", "details"};
    static constexpr std::size_t kRequired = 2;
    std::string username, action, details;

    WireJson to_wire() const { return WireJson::array({username, action, details}); }
    static AuditArgs from_wire(const WireArgs& a) { return {a.text(0), a.text(1), a.text(2)}; }
};
void log_audit_here(const AuditArgs& a) { log_audit(a.username, a.action, a.details); }
// One statement: this till sends it as such; other tills may send it whole.
const Operation<AuditArgs, void> LOG_AUDIT{"log_audit", log_audit_here};
}  // namespace

Rows audit_entries(int limit) {
    return q("SELECT * FROM audit_log ORDER BY id DESC LIMIT ?", {limit});
}

}  // namespace duvarin
