#pragma once
// The process-wide write lock: serialises the writes that must not interleave (sale
// completion, voids, payments, float movements and the till server's remote writes).
// Re-entrant for the thread that holds it.
#include <mutex>

namespace duvarin {

std::recursive_mutex& DB_LOCK();

}  // namespace duvarin
