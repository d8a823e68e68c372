#pragma once
// Whether the shop has trading data yet, and whether a day still waits for its cash-up.
#include <string_view>

namespace duvarin {

// Any product row at all, active or not.
bool has_products();
// Any sale row at all, voided or not.
bool has_sales();
// The day has at least one sale that is not voided and no cash-up has been recorded for it.
bool day_close_pending(std::string_view day);

}  // namespace duvarin
