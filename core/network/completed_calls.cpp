#include "core/network/completed_calls.h"

#include <ctime>

#include "core/network/remote_calls.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// Kept two days: a client till retries within seconds; a day is the promise.
constexpr int kKeepDays = 2;

void ensure_table() {
    ex("CREATE TABLE IF NOT EXISTS completed_calls (request_id TEXT PRIMARY KEY, fn TEXT "
       "NOT NULL, result TEXT NOT NULL, created_at TEXT NOT NULL)");
    ex("CREATE INDEX IF NOT EXISTS idx_completed_calls_created ON completed_calls(created_at)");
}
// The moment kKeepDays before now, as stored moments are written.
std::string cutoff() {
    std::tm t = clock::local_now();
    t.tm_mday -= kKeepDays;
    std::mktime(&t);  // normalises the day back into its month
    return clock::format(t, "%Y-%m-%dT%H:%M:%S");
}
}  // namespace

WireJson run_remote_call_once(const std::string& request_id, std::string_view fn,
                              const WireJson* args) {
    ensure_table();
    Transaction tx;
    if (auto done = q1("SELECT fn, result FROM completed_calls WHERE request_id=?", {request_id})) {
        if (done->text("fn") != fn)
            throw UserError("That request id was already used for another operation.");
        auto result = parse_wire(done->text("result"));
        return result ? *result : WireJson();
    }
    WireJson result = run_remote_call(fn, args);
    ex("DELETE FROM completed_calls WHERE created_at < ?", {cutoff()});
    ex("INSERT INTO completed_calls(request_id, fn, result, created_at) VALUES(?, ?, ?, ?)",
       {request_id, std::string(fn), wire_text(result), clock::now()});
    tx.commit();
    return result;
}

}  // namespace duvarin
