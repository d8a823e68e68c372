#pragma once
// Stock that needs the owner's eye: expiring, not selling, or to re-order.
#include "core/store/value.h"

namespace duvarin {

// Active products with stock whose own expiry date is on or before today + days,
// earliest first (already expired ones lead). `days` may be numeric text.
Rows expiring_soon(const Value& days = 30);

// Active products with stock not sold (in a live sale) since before today - days;
// never-sold ones first, then oldest last sale first.
Rows dead_stock(const Value& days = 60);

// Active non-service products at or below their reorder level, most urgent first.
Rows reorder_list();

}  // namespace duvarin
