/*
 * Answers repeated and doubtful requests from the completed_calls table. A call first looks for
 * its id there: a stored row decides the answer, and only an unknown id runs the operation and
 * stores its result. A question about an id either reads that row or writes a withdrawn one, which
 * the first path then refuses. Both work inside one transaction, so lookup and write belong
 * together.
 */
#include "core/network/completed_calls.h"

#include "core/network/remote_calls.h"
#include "core/store/call_history.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/number_text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// Kept two days: a client till retries within seconds, or asks at its next start; a day
// is the promise.
constexpr int kKeepDays = 2;
// How far the asking till's clock of the moment sent may stray from ours (the age
// travels, not the moment, so only the time in transit counts).
constexpr long long kSlackSeconds = 60;

void keep(const std::string& id, std::string_view fn, const std::string& result, bool withdrawn) {
    ex("DELETE FROM completed_calls WHERE created_at < ?", {clock::moment_days_ago(kKeepDays)});
    ex("INSERT INTO completed_calls(request_id, fn, result, created_at, withdrawn) "
       "VALUES(?, ?, ?, ?, ?)",
       {id, std::string(fn), result, clock::now(), withdrawn ? 1 : 0});
}

long long known_since() {
    auto v = get_setting(CALLS_KNOWN_SINCE);
    // A missing or unreadable setting counts as 0, so it rules out no ordinary sending time.
    auto n = v ? parse_number(*v) : std::nullopt;
    return n ? static_cast<long long>(*n) : 0;
}
}  // namespace

WireJson run_remote_call_once(const std::string& request_id, std::string_view fn,
                              const WireJson* args) {
    Transaction tx;
    if (auto done = q1("SELECT fn, result, withdrawn FROM completed_calls WHERE request_id=?",
                       {request_id})) {
        // This test comes before the name test because a withdrawn row has an empty fn and would
        // otherwise be reported as another operation's id.
        if (done->integer("withdrawn") != 0)
            throw UserError(
                "This till gave the request up after it restarted; it was not done here.");
        if (done->text("fn") != fn)
            throw UserError("That request id was already used for another operation.");
        auto result = parse_wire(done->text("result"));
        return result ? *result : WireJson();
    }
    // If the operation throws, neither keep nor commit is reached.
    WireJson result = run_remote_call(fn, args);
    keep(request_id, fn, wire_text(result), false);
    tx.commit();
    return result;
}

WireJson call_outcome(const std::string& request_id, long long age_seconds) {
    Transaction tx;
    if (auto done = q1("SELECT fn, result, withdrawn FROM completed_calls WHERE request_id=?",
                       {request_id})) {
        if (done->integer("withdrawn") != 0) return {{"state", "not done"}};
        auto result = parse_wire(done->text("result"));
        return {{"state", "done"}, {"fn", done->text("fn")}, {"result", result ? *result : WireJson()}};
    }
    const long long sent = clock::seconds_now() - (age_seconds > 0 ? age_seconds : 0);
    // With a memory starting at 1000, a call sent at 1050 is unknown (1050 < 1060), while one sent
    // at 1060 can be given up.
    if (age_seconds >= OUTCOME_KNOWN_FOR_SECONDS || sent < known_since() + kSlackSeconds)
        return {{"state", "unknown"}};
    // The withdrawal is committed before the answer is returned, since "not done" must hold for
    // late copies too.
    keep(request_id, "", "null", true);
    tx.commit();
    return {{"state", "not done"}};
}

}  // namespace duvarin
