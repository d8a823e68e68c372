#pragma once
// Whole operations sent with a request id run at most once: the Main till keeps each
// completed id with its result, in the same transaction as the operation, so a client
// till that never heard the answer can ask again and gets the first result. Ids are kept
// two days.
#include <string>
#include <string_view>

#include "core/store/wire_json.h"

namespace duvarin {

inline constexpr std::size_t MAX_REQUEST_ID = 64;
// A call is answered "not done" only while it is younger than this: the Main till keeps
// ids longer, so the answer never comes from a memory already cleared.
inline constexpr long long OUTCOME_KNOWN_FOR_SECONDS = 24 * 60 * 60;

// Runs the declared operation once for `request_id`; a repeat gives the stored result.
// An id already used for another operation, or given up by its till, is refused. The
// caller holds the write lock.
WireJson run_remote_call_once(const std::string& request_id, std::string_view fn,
                              const WireJson* args);

// What became of `request_id`, sent `age_seconds` ago by the asking till's clock:
//   {"state": "done", "fn": …, "result": …}  it was done, with its first result;
//   {"state": "not done"}  it was not, and never will be: the id is given up here, so a
//                          copy of the call still on its way is refused;
//   {"state": "unknown"}   it is older than this memory (a day, or a restore or an erase
//                          of the database since).
// The caller holds the write lock.
WireJson call_outcome(const std::string& request_id, long long age_seconds);

}  // namespace duvarin
