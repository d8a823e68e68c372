#pragma once
// Today's figures for the owner dashboard: business figures only, no customer data.
#include "core/store/wire_json.h"

namespace duvarin {

// An object with, in this order: date, sales_total, tx_count, cash, momo, month_total,
// top_items (5), low_stock (8), cashup (or null), staff (6), returns_count, returns_total.
// Voided sales count nowhere. Returns come off the figures of the day they are made:
// sales, top items and staff by their value, cash and momo by the money given back that
// way; tx_count still counts the sales.
using OnlineSnapshot = WireJson;
OnlineSnapshot build_online_snapshot();

}  // namespace duvarin
