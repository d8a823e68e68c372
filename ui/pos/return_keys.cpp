/*
 * Keeps the tab's keys in one table and builds tooltips from it. A row's hints name the widgets
 * whose tooltip should mention it, and return_key_tip() gathers them by walking the whole table.
 */
#include "ui/pos/return_keys.h"

#include <Qt>

namespace duvarin::ui {

// The table is built on the first call and the same one is handed out afterwards, so the reference
// stays good. Rows with a Qt key carry an action for the whole tab; rows with 0 describe keys that
// a single widget handles itself, so they carry None.
const std::vector<ReturnKey>& return_keys() {
    using enum ReturnTipAt;
    // clang-format off
    static const std::vector<ReturnKey> keys = {
        {"F2", "to the receipt number (where the tab starts)", Qt::Key_F2,
         ReturnAction::FocusReceipt, {{ReceiptEntry, "F2: scan or type the receipt number"}}},
        {"a receipt number and Enter", "shows that sale, so a scanner works there too", 0,
         ReturnAction::None, {{ReceiptEntry, "Enter shows the sale"}}},
        {"Enter or double click in the day's sales", "shows the sale chosen", 0,
         ReturnAction::None, {{SalesList, "Enter or double click: show this sale"}}},
        {"a number, Enter or double click in the lines", "types how many of the line come back",
         0, ReturnAction::None, {{LinesList, "Type a number or press Enter: how many come back"}}},
        {"Space in the lines", "ticks or clears the line's \"To stock\"", 0, ReturnAction::None,
         {{LinesList, "Space: back to stock or not"}}},
        {"F7", "opens the print window with the credit note just made", Qt::Key_F7,
         ReturnAction::PrintCreditNote, {{PrintButton, "F7: print the credit note"}}},
        {"Enter or double click in the day's returns", "opens the print window with that credit note again",
         0, ReturnAction::None,
         {{ReturnsList, "Enter or double click: print this credit note again"},
          {ReprintButton, "Enter or double click in the list"}}},
    };
    // clang-format on
    return keys;
}

// The separator goes in only once there is text before it. LinesList has two hints and gets both,
// joined by the dot; a widget with no hints gets an empty string.
std::string return_key_tip(ReturnTipAt at) {
    std::string tip;
    for (const ReturnKey& k : return_keys())
        for (const ReturnKeyHint& h : k.hints)
            if (h.at == at) tip += (tip.empty() ? "" : " · ") + std::string(h.text);
    return tip;
}

}  // namespace duvarin::ui
