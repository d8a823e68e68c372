/*
 * Looks a name up among the declared whole operations and runs the one found with the wire
 * arguments; an unknown name runs nothing.
 */
#include "core/network/remote_calls.h"

#include "core/store/errors.h"
#include "core/store/whole_operation.h"

namespace duvarin {

bool is_whitelisted(std::string_view fn) {
    return find_whole_operation(fn) != nullptr;
}

WireJson run_remote_call(std::string_view fn, const WireJson* args) {
    const WholeOperation* op = find_whole_operation(fn);
    if (!op) throw UserError("not allowed");
    return op->run_from_wire(args);
}

}  // namespace duvarin
