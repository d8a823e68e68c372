/*
 * Remembers, in this device's own database, calls that were sent but whose outcome is not settled.
 * The arguments are first reduced to text that may be stored; that text and the operation's name
 * later find the same request id again, until the id is forgotten. Each row also carries the
 * process id of its sender, so calls left behind by a program that has ended can be told from
 * those still in progress. Every store access enters the local scope before it makes sure the
 * table exists.
 */
#include "core/network/in_doubt_calls.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "core/network/completed_calls.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/whole_operation.h"

namespace duvarin::in_doubt {

namespace {

// This device's file is its own: nothing else migrates it, and it may be new.
void ensure_table() {
    ex("CREATE TABLE IF NOT EXISTS in_doubt_calls (request_id TEXT PRIMARY KEY, fn TEXT NOT "
       "NULL, args TEXT NOT NULL, sent_at INTEGER NOT NULL, owner INTEGER NOT NULL)");
}

bool running(long long pid) {
    // Zero and negative numbers mean process groups to kill, so they are ruled out first.
    if (pid <= 0) return false;
    if (pid == static_cast<long long>(::getpid())) return true;
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs
    // to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

// Nothing returned means the arguments hold a secret and must not be written to disk.
std::optional<std::string> kept_args(std::string_view fn, const WireJson& args) {
    // Its second argument is the new password's digest.
    if (fn == "reset_password") return std::nullopt;
    const WholeOperation* op = find_whole_operation(fn);
    if (!op || !args.is_array()) return wire_text(args);
    WireJson kept = args;
    // Names pair with arguments by position: if the second name is approver_secret, [5,"x"] is
    // kept as [5,""]. The size test stops a short list from being lengthened by the assignment.
    const auto names = op->arg_names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i];
        if (name == "secret" || name == "password_hash" || name == "pin_hash") return std::nullopt;
        // The approval is asked again when the call is made again.
        if (name == "approver_secret" && i < kept.size()) kept[i] = "";
    }
    return wire_text(kept);
}

// The match is on exact text, so `args` must be in the form kept_args gives. A call sent exactly
// 86400 seconds ago is left out, just as call_outcome calls that age unknown. Of several matches
// the oldest wins.
std::optional<std::string> id_of(std::string_view fn, const std::string& args) {
    LocalStoreScope local;
    ensure_table();
    auto row = q1(
        "SELECT request_id FROM in_doubt_calls WHERE fn=? AND args=? AND sent_at>? "
        "ORDER BY sent_at LIMIT 1",
        {std::string(fn), args,
         static_cast<std::int64_t>(clock::seconds_now() - OUTCOME_KNOWN_FOR_SECONDS)});
    if (!row) return std::nullopt;
    return row->text("request_id");
}

void keep(const std::string& id, std::string_view fn, const std::string& args) {
    LocalStoreScope local;
    ensure_table();
    // Keeping an id again replaces its row, with a new sending time and this process as owner.
    ex("INSERT OR REPLACE INTO in_doubt_calls(request_id, fn, args, sent_at, owner) "
       "VALUES(?, ?, ?, ?, ?)",
       {id, std::string(fn), args, static_cast<std::int64_t>(clock::seconds_now()),
        static_cast<std::int64_t>(::getpid())});
}

void forget(const std::string& id) {
    LocalStoreScope local;
    ensure_table();
    ex("DELETE FROM in_doubt_calls WHERE request_id=?", {id});
}

std::vector<KeptCall> left_by_stopped_programs() {
    LocalStoreScope local;
    ensure_table();
    std::vector<KeptCall> out;
    for (const Row& r :
         q("SELECT request_id, fn, args, sent_at, owner FROM in_doubt_calls ORDER BY sent_at")) {
        KeptCall c{r.text("request_id"), r.text("fn"), WireJson(), r.integer("sent_at"),
                   r.integer("owner")};
        // This process counts as running too, so its own calls are not listed.
        if (running(c.owner)) continue;
        auto args = parse_wire(r.text("args"));
        // Arguments that cannot be parsed become null, and the call is still listed with its id.
        c.args = args ? *args : WireJson();
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace duvarin::in_doubt
