#pragma once
// The keys of the Returns tab, declared once: the README's "Taking goods back" table is
// this table, the tab's shortcuts are installed from it and the tooltips that name keys
// are made of its hints.
#include <string>
#include <vector>

namespace duvarin::ui {

// What a shortcut over the whole tab does.
enum class ReturnAction { None, FocusReceipt, PrintCreditNote };

// The widgets whose tooltips name keys.
enum class ReturnTipAt {
    ReceiptEntry,
    SalesList,
    LinesList,
    ReturnsList,
    PrintButton,
    ReprintButton
};

struct ReturnKeyHint {
    ReturnTipAt at;
    const char* text;
};

struct ReturnKey {
    const char* key;   // as the README's Key column says it
    const char* does;  // as the README's Does column says it
    int shortcut = 0;  // the Qt key of a shortcut over the whole tab; 0 for none
    ReturnAction action = ReturnAction::None;
    std::vector<ReturnKeyHint> hints;
};

// In the README's order.
const std::vector<ReturnKey>& return_keys();

// The tooltip of `at`: its hints in the table's order, on one line.
std::string return_key_tip(ReturnTipAt at);

}  // namespace duvarin::ui
