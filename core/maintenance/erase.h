#pragma once
// Erasing a shop's activity so a real business can start clean after a demo or a test.
#include <array>
#include <filesystem>
#include <string>

namespace duvarin {

// Said on a client till, whose data is the Main till's.
inline constexpr const char* CLIENT_ERASE_REFUSAL =
    "This till works on the Main till's data — erase data on the Main till itself.";

// Cleared by every erase, in this order.
inline constexpr std::array<const char*, 34> ERASE_ACTIVITY_TABLES = {
    "sales",        "sale_items",     "stock_adjustments", "product_batches",
    "cash_ups",     "audit_log",      "open_tabs",         "invoices",
    "expenses",     "payroll",        "customers",         "employees",
    "rooms",        "float_accounts", "float_txns",        "float_checks",
    "fixed_assets", "liabilities",    "capital_txns",      "debt_payments",
    "returns",      "return_items",   "sale_item_lots",    "store_credit",
    "day_counters", "sale_day_totals", "momo_day_totals", "person_day_totals",
    "name_day_totals", "cost_qty_totals", "cost_day_totals", "product_totals",
    "product_day_lines", "name_totals"};
// Cleared as well when the catalogue is not kept.
inline constexpr std::array<const char*, 2> ERASE_CATALOGUE_TABLES = {"products", "suppliers"};

// Saves a safety copy "before-erase-{YYYYMMDD-HHMMSS}.db" in the data directory ("demo_"
// in front in a demo run; never replacing an earlier copy), then empties the tables above in one transaction with their
// ids starting again at 1, compacts the file and writes the audit entry "Data erased"
// under `username`. Settings, users, taxes and commission bands stay. Gives the safety
// copy's path. Nothing is erased when the copy fails. Throws UserError on a client till.
std::filesystem::path erase_data(bool keep_catalogue = true, const std::string& username = "");

}  // namespace duvarin
