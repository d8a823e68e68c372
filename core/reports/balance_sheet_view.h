#pragma once
// Everything the Balance Sheet tab shows, read in one call as one snapshot: the statement
// as its rows read, and the owner's ledger entries with their ids, to remove a mistyped one.
#include <cstdint>
#include <string>
#include <vector>

#include "core/reports/balance_ledgers.h"
#include "core/reports/balance_sheet.h"

namespace duvarin {

// One row of the statement, both cells as shown ("" for an empty cell).
struct StatementLine {
    std::string item;
    std::string amount;
};

// One entry of the three ledgers.
struct LedgerLine {
    Ledger ledger = Ledger::FixedAsset;
    std::int64_t id = 0;
    std::string entry;  // "Fixed asset", the liability's kind, "Capital in" or "Drawing"
    std::string name;   // empty for a capital movement
    std::string date;   // purchase or movement day; empty for a liability
    double amount = 0;
};

struct BalanceSheetView {
    BalanceSheet sheet;
    std::string currency;
    std::vector<StatementLine> statement;
    // Fixed assets and liabilities by name, then capital movements newest first.
    std::vector<LedgerLine> ledger;
};

BalanceSheetView balance_sheet_view();

// The gap with its verdict: "   ✓ balanced" when it is less than 1 away from 0, else
// "   (unrecorded items)".
bool gap_balanced(double gap);
std::string gap_text(double gap, const std::string& currency);

// The statement's rows in order: assets, liabilities, equity, the gap.
std::vector<StatementLine> statement_lines(const BalanceSheet& b, const std::string& currency);

}  // namespace duvarin
