#pragma once
// The Agency Report tab's texts, as plain rules.
#include <array>
#include <string>
#include <vector>

#include "core/agency/agency_report.h"

namespace duvarin::ui {

// "   6 transactions   ·   Deposits UGX 60,000 (2)   ·   Withdrawals UGX 20,000 (1)   ·   "
// "Commission UGX 910   ·   Fees paid UGX 1,000"
std::string agency_banner(const std::string& currency, const FloatReport& r);

// Account, Deposits, Withdrawals, Commission, Txns.
std::vector<std::string> account_cells(const std::string& currency, const AccountActivity& a);

// A transaction as the list shows it and the export writes it: date, time (HH:MM of its
// moment), account, type, amount, commission (empty when 0), reference, user name.
inline constexpr std::array<const char*, 8> AGENCY_EXPORT_HEADER = {
    "Date", "Time", "Account", "Type", "Amount", "Commission", "Ref", "By"};
std::vector<std::string> agency_txn_cells(const std::string& currency, const Row& txn);

// What "Send to boss" says after copying `text`: the first 220 characters of it (counted
// as characters, not bytes) followed by "…".
std::string copied_for_boss_message(const std::string& text);

}  // namespace duvarin::ui
