#include "ui/reports/balance_sheet_rules.h"

#include "core/store/money.h"
#include "core/store/text.h"

namespace duvarin::ui {

namespace {

// The entry in words: "the fixed asset 'Van' (cost UGX 900,000)", "the loan 'Bank'
// (UGX 400,000)", "capital put in of UGX 500,000", "a drawing of UGX 50,000".
std::string entry_words(Ledger ledger, const std::string& kind, const std::string& name,
                        double amount, const std::string& currency) {
    const std::string m = money_in(currency, amount);
    switch (ledger) {
        case Ledger::FixedAsset:
            return "the fixed asset '" + name + "' (cost " + m + ")";
        case Ledger::Liability:
            return "the " + lower_ascii(kind) + " '" + name + "' (" + m + ")";
        case Ledger::Capital:
            return kind == CAPITAL_KINDS[1] ? "a drawing of " + m : "capital put in of " + m;
    }
    return m;
}

}  // namespace

std::string add_question(Ledger ledger, const LedgerEntry& entry, const std::string& currency) {
    return "Add " + entry_words(ledger, entry.kind, entry.name, entry.amount, currency) +
           " to the balance sheet?";
}

std::string remove_question(const LedgerLine& line, const std::string& currency) {
    if (line.ledger != Ledger::Capital)
        return "Remove " + entry_words(line.ledger, line.entry, line.name, line.amount, currency) +
               " from the balance sheet?";
    // Two movements of one amount differ only by their day.
    const std::string what = line.entry == CAPITAL_KINDS[1] ? "drawing" : "capital put in";
    return "Remove the " + what + " of " + money_in(currency, line.amount) + " recorded on " +
           line.date + " from the balance sheet?";
}

}  // namespace duvarin::ui
