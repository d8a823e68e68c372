#pragma once
// Today's figures for the owner dashboard: business figures only, no customer data.
#include "core/store/wire_json.h"

namespace duvarin {

// An object with, in this order: date, sales_total, tx_count, cash, momo, month_total,
// top_items (5), low_stock (8), cashup (or null), staff (6). Voided sales count nowhere.
using OnlineSnapshot = WireJson;
OnlineSnapshot build_online_snapshot();

}  // namespace duvarin
