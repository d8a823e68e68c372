#pragma once
// Whole operations sent with a request id run at most once: the Main till keeps each
// completed id with its result, in the same transaction as the operation, so a client
// till that never heard the answer can ask again and gets the first result.
#include <string>
#include <string_view>

#include "core/store/wire_json.h"

namespace duvarin {

inline constexpr std::size_t MAX_REQUEST_ID = 64;

// Runs the declared operation once for `request_id`; a repeat gives the stored result.
// An id already used for another operation is refused. The caller holds the write lock.
WireJson run_remote_call_once(const std::string& request_id, std::string_view fn,
                              const WireJson* args);

}  // namespace duvarin
