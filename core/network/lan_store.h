#pragma once
// Store access of a client till: each statement goes to the Main till ("/q" for reads,
// "/x" for writes) and comes back as rows or a row id, like a local one.
#include <memory>

#include "core/store/db.h"

namespace duvarin {

// A refused statement fails with DbError carrying the Main till's message; an unreachable
// Main till with NetworkError.
std::shared_ptr<RemoteStore> make_lan_store();

}  // namespace duvarin
