#pragma once
// The keys of the Sell tab, declared once: the README's "Selling without the mouse" table
// is this table, the tab's shortcuts are installed from it and the tooltips that name keys
// are made of its hints.
#include <string>
#include <vector>

namespace duvarin::ui {

// Where a key acts.
enum class KeyScope { Tab, Search, SearchOrQty, Amount, Cart };

// What a shortcut over the whole tab does.
enum class SellAction { None, FocusSearch, FocusBarcode, FocusAmount, PrintReceipt, Park, Resume };

// The widgets whose tooltips name keys.
enum class TipAt {
    SearchEntry,
    QtyEntry,
    AddButton,
    BarcodeEntry,
    AmountEntry,
    OtherAmountEntry,
    CompleteButton,
    PrintButton,
    CartList,
    QtyButton,
    RemoveButton,
    ParkButton,
    ResumeButton
};

struct KeyHint {
    TipAt at;
    const char* text;
};

struct SellKey {
    const char* key;   // as the README's Key column says it
    const char* does;  // as the README's Does column says it
    KeyScope acts_in;
    int shortcut = 0;  // the Qt key of a shortcut over the whole tab; 0 for none
    SellAction action = SellAction::None;
    std::vector<KeyHint> hints;  // what tooltips say of it, each where it is said
};

// In the README's order.
const std::vector<SellKey>& sell_keys();

// The tooltip of `at`: its hints in the table's order, one line each in the amount
// entry, else on one line.
std::string key_tip(TipAt at);

}  // namespace duvarin::ui
