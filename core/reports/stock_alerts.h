#pragma once
// Stock that needs the owner's eye: expiring, not selling, or to re-order.
#include "core/store/value.h"

namespace duvarin {

// What is on the shelf and expires on or before today + days, earliest first (already
// expired ones lead, `expired` 1): every lot with something left of an active product, and
// an active product's own expiry date with its stock when no lot of it holds anything.
// Rows: name, batch_no (nothing for a product's own date or an unnumbered lot),
// expiry_date, qty, unit, expired.
// `days` may be numeric text.
Rows expiring_soon(const Value& days = 30);

// Active products with stock not sold (in a live sale) since before today - days;
// never-sold ones first, then oldest last sale first.
Rows dead_stock(const Value& days = 60);

// Active non-service products at or below their reorder level, most urgent first.
Rows reorder_list();

}  // namespace duvarin
