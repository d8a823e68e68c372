/*
 * Turns one request body into one reply text. The body is parsed, its token checked, and only then
 * does the path choose the work, so a well-formed request with a wrong password gets the same
 * refusal whatever path it names. Failures thrown by the work become an ok: false reply in one
 * place, handle(). The paths that write, run operations or ask for an outcome take the database
 * lock here, around the call that does the work.
 */
#include "core/network/request_handler.h"

#include <sodium.h>

#include <mutex>

#include "core/network/completed_calls.h"
#include "core/network/remote_calls.h"
#include "core/network/remote_statements.h"
#include "core/store/wire_json.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/lock.h"

namespace duvarin {

namespace {

// Gives 32 bytes for a text of whatever length, which lets authorised() compare passwords of
// unequal length.
std::array<unsigned char, 32> digest(std::string_view text) {
    std::array<unsigned char, 32> out{};
    crypto_hash_sha256(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    return out;
}

std::string refusal(const std::string& error) {
    return wire_text({{"ok", false}, {"error", error}});
}

// The statement members of "/q" and "/x".
std::string sql_of(const WireJson& req) {
    auto it = req.find("sql");
    if (it == req.end() || it->is_null()) throw UserError("The request has no sql.");
    if (!it->is_string()) throw UserError("The request's sql must be text.");
    return it->get<std::string>();
}

// Null when the member is absent, but a pointer to a JSON null when it is there as null, so
// callers may have to test for both. The pointer leads into `req` and is good only while that
// lives.
const WireJson* member(const WireJson& req, const char* name) {
    auto it = req.find(name);
    return it == req.end() ? nullptr : &*it;
}

std::string request_id_of(const WireJson* id) {
    if (!id || !id->is_string() || id->get<std::string>().empty() ||
        id->get<std::string>().size() > MAX_REQUEST_ID)
        throw UserError("The request id must be text of 1 to 64 characters.");
    return id->get<std::string>();
}

WireJson answer(std::string_view path, const WireJson& req) {
    if (path == "/ping") {
        std::string name = get_setting("company_name", "");
        return {{"ok", true}, {"name", name.empty() ? std::string("Main till") : name}};
    }
    if (path == "/q") {
        std::string sql = sql_of(req);
        Params params = params_from_wire(member(req, "params"));
        return {{"ok", true}, {"rows", rows_to_wire(run_remote_read(sql, params))}};
    }
    if (path == "/x") {
        std::string sql = sql_of(req);
        Params params = params_from_wire(member(req, "params"));
        // Taken after the members are read, so a malformed request is refused without waiting for
        // the lock.
        std::lock_guard lock(DB_LOCK());
        auto id = run_remote_write(sql, params);
        return {{"ok", true}, {"lastrowid", id ? WireJson(*id) : WireJson()}};
    }
    if (path == "/call") {
        const WireJson* fn = member(req, "fn");
        if (!fn || !fn->is_string() || !is_whitelisted(fn->get<std::string>()))
            return {{"ok", false}, {"error", "not allowed"}};
        const WireJson* id = member(req, "request_id");
        // A present id of the wrong kind or length is refused here, before the lock is taken and
        // before the operation can run. A null id counts as none.
        if (id && !id->is_null()) request_id_of(id);
        std::lock_guard lock(DB_LOCK());
        // With an id the call goes through run_remote_call_once; without one it runs directly.
        if (id && id->is_string())
            return {{"ok", true},
                    {"result", run_remote_call_once(id->get<std::string>(),
                                                    fn->get<std::string>(), member(req, "args"))}};
        return {{"ok", true},
                {"result", run_remote_call(fn->get<std::string>(), member(req, "args"))}};
    }
    if (path == "/outcome") {
        std::string id = request_id_of(member(req, "request_id"));
        const WireJson* age = member(req, "age_seconds");
        if (!age || !age->is_number_integer())
            throw UserError("The age of the request must be a whole number of seconds.");
        std::lock_guard lock(DB_LOCK());
        return {{"ok", true}, {"outcome", call_outcome(id, age->get<long long>())}};
    }
    return {{"ok", false}, {"error", "unknown path"}};
}

}  // namespace

Handler::Handler(const std::string& token) : has_token_(!token.empty()) {
    // Must come before the first digest. sodium_init gives 1 when the library is already set up,
    // so only a negative result is a failure.
    if (sodium_init() < 0) has_token_ = false;  // no digest, no entry
    if (has_token_) token_digest_ = digest(token);
}

std::string Handler::bad_request() {
    return refusal("bad request");
}

bool Handler::authorised(std::string_view sent) const {
    if (!has_token_) return false;
    // Digests of equal length, compared in constant time: neither the password's content
    // nor its length leaks through the time an answer takes.
    auto d = digest(sent);
    return sodium_memcmp(d.data(), token_digest_.data(), d.size()) == 0;
}

std::string Handler::handle(std::string_view path, std::string_view body) const {
    WireJson req = WireJson::object();
    // An empty body counts as an empty object: it has no token, so the answer is "unauthorized"
    // and not "bad request".
    if (!body.empty()) {
        auto parsed = parse_wire(body);
        if (!parsed || !parsed->is_object()) return bad_request();
        req = std::move(*parsed);
    }
    const WireJson* token = member(req, "token");
    if (!token || !token->is_string() || !authorised(token->get<std::string>()))
        return refusal("unauthorized");
    try {
        // The reply is turned into text inside the try as well, so a failure there also ends as a
        // refusal.
        return wire_text(answer(path, req));
    } catch (const std::exception& e) {
        return refusal(e.what());
    } catch (...) {
        return refusal("internal error");
    }
}

}  // namespace duvarin
