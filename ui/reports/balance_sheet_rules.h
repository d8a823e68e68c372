#pragma once
// What the Balance Sheet tab asks before it stores or removes a ledger entry, free of Qt.
#include <string>

#include "core/reports/balance_ledgers.h"
#include "core/reports/balance_sheet_view.h"

namespace duvarin::ui {

// "Add the fixed asset 'Van' (cost UGX 900,000) to the balance sheet?" and the like for a
// loan, capital put in and a drawing: the question names exactly what will be stored.
std::string add_question(Ledger ledger, const LedgerEntry& entry, const std::string& currency);

// "Remove the drawing of UGX 50,000 recorded on 2026-12-15 from the balance sheet?" and the
// like.
std::string remove_question(const LedgerLine& line, const std::string& currency);

inline constexpr const char* SELECT_ENTRY_FIRST = "Select an entry to remove.";

inline constexpr const char* BALANCE_TIP =
    "Tip: enter your kiosk/equipment as fixed assets, any loans, and the capital you put in "
    "— the statement then balances like an accountant's.";

}  // namespace duvarin::ui
