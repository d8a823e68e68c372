#pragma once
// The operations a Main till runs whole for another till ("/call"): sixteen, no more.
#include <array>
#include <string_view>

#include "store/wire_json.h"

namespace duvarin {

inline constexpr std::array<std::string_view, 16> WHITELIST = {
    "complete_sale",      "add_stock",       "add_batch",
    "deduct_stock",       "set_setting",     "import_products_from_csv",
    "void_sale",          "record_cashup",   "apply_stock_take",
    "log_audit",          "settle_tab",      "check_in",
    "record_float_txn",   "day_close_float", "transfer_float",
    "record_debt_payment"};

bool is_whitelisted(std::string_view fn);

// Runs a whitelisted operation here with the members of `args` (a list; null or missing
// is empty) and gives its result as JSON. Arguments of the wrong kind, and every rule the
// operation refuses, fail with a UserError sentence. The caller holds the write lock.
WireJson run_remote_call(std::string_view fn, const WireJson* args);

}  // namespace duvarin
