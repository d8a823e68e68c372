#pragma once
// The whole operations this computer sent the Main till and has not heard the end of. Each
// is kept in this device's own file (as its display size is) from just before it is sent
// until its answer comes, so a till program closed, crashed or restarted with a sale in
// doubt sends it again with the same request id, and asks at its next start what became of
// it. No password, PIN or digest of one is ever kept.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/wire_json.h"

namespace duvarin::in_doubt {

struct KeptCall {
    std::string id, fn;
    WireJson args;           // as kept (no secret)
    long long sent_at = 0;   // clock::seconds_now() of this computer
    long long owner = 0;     // the program that sent it (a process id)
};

// The arguments as kept and compared, `approver_secret` emptied; nothing for a call that
// carries a password, a PIN or its digest (a sign-in check, a new account, a reset): it
// is never written to disk, and its promise holds while the program runs.
std::optional<std::string> kept_args(std::string_view fn, const WireJson& args);
// The request id of the same call (operation and kept arguments) sent within the last day
// and not settled, if any.
std::optional<std::string> id_of(std::string_view fn, const std::string& args);
// Keeps the call before it is sent (replacing a kept one of the same id).
void keep(const std::string& id, std::string_view fn, const std::string& args);
// Its answer came: the call is settled.
void forget(const std::string& id);
// The calls kept by programs no longer running, oldest first.
std::vector<KeptCall> left_by_stopped_programs();

}  // namespace duvarin::in_doubt
