/*
 * Stores the current clock time as text, replacing any earlier mark.
 */
#include "core/store/call_history.h"

#include <string>

#include "core/store/clock.h"
#include "core/store/db.h"

namespace duvarin {

void remember_calls_from_now() {
    store_setting(CALLS_KNOWN_SINCE, std::to_string(clock::seconds_now()));
}

}  // namespace duvarin
