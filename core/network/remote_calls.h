#pragma once
// The whole operations a Main till runs for other tills ("/call"): exactly the declared
// ones (store/whole_operation.h), no more.
#include <string_view>

#include "core/store/wire_json.h"

namespace duvarin {

bool is_whitelisted(std::string_view fn);

// Runs a declared operation here with the members of `args` (a list; null or missing is
// empty) and gives its result as JSON. Arguments of the wrong kind, and every rule the
// operation refuses, fail with a UserError sentence; an undeclared name with "not allowed".
// The caller holds the write lock.
WireJson run_remote_call(std::string_view fn, const WireJson* args);

}  // namespace duvarin
