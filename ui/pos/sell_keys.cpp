/*
 * Holds the table of the Sell tab's keys and composes tooltips from it. SellTab walks the same
 * table to install its shortcuts, so a key, its action and its hint text change together in one
 * row.
 */
#include "ui/pos/sell_keys.h"

#include <Qt>

namespace duvarin::ui {

// Built on the first call and kept for the whole run, so the returned reference stays valid. A row
// with a nonzero Qt key becomes a shortcut that triggers its action; rows that leave it at 0 only
// describe keys, and SellTab skips them. Row order matters, since it sets the order of hints
// within a tooltip.
const std::vector<SellKey>& sell_keys() {
    using enum TipAt;
    // clang-format off
    static const std::vector<SellKey> keys = {
        {"F2", "to the product search (where the tab starts)", KeyScope::Tab, Qt::Key_F2,
         SellAction::FocusSearch, {{SearchEntry, "F2: find a product"}}},
        {"typing", "narrows the suggestion list to names and generic names holding the text",
         KeyScope::Search},
        {"↑ / ↓ in the search", "chooses among the suggestions", KeyScope::Search, 0,
         SellAction::None, {{SearchEntry, "↑ ↓ choose"}}},
        {"Enter in the search or in Qty",
         "adds the chosen product (the Qty typed, then back to 1); with nothing typed, only a "
         "row chosen with ↑ / ↓", KeyScope::SearchOrQty, 0, SellAction::None,
         {{SearchEntry, "Enter adds it"},
          {QtyEntry, "Quantity to add; Enter adds"},
          {AddButton, "Enter in the search entry"}}},
        {"a code and Enter in the search",
         "adds one of the product with that barcode or SKU, so a scanner works there too",
         KeyScope::Search},
        {"F3", "to the barcode entry (shops with scanning); a scan ends with Enter and adds one",
         KeyScope::Tab, Qt::Key_F3, SellAction::FocusBarcode,
         {{BarcodeEntry, "F3: scan here"},
          {BarcodeEntry, "Enter adds the product with that code"}}},
        {"F4", "to the amount received (or the method's first amount)", KeyScope::Tab,
         Qt::Key_F4, SellAction::FocusAmount, {{AmountEntry, "F4: amount received"}}},
        {"Enter in an amount", "completes the sale", KeyScope::Amount, 0, SellAction::None,
         {{AmountEntry, "Enter: complete sale"},
          {OtherAmountEntry, "Enter: complete sale"},
          {CompleteButton, "Enter: complete sale"}}},
        {"F7", "opens the print window with the last receipt; Enter there prints, Esc closes it",
         KeyScope::Tab, Qt::Key_F7, SellAction::PrintReceipt,
         {{PrintButton, "F7: print the last receipt"}}},
        {"Enter or double click in the cart", "types a line's quantity", KeyScope::Cart, 0,
         SellAction::None,
         {{CartList, "Double click or Enter: type the quantity"},
          {QtyButton, "Enter or double click in the cart"}}},
        {"Delete in the cart", "removes the line", KeyScope::Cart, 0, SellAction::None,
         {{CartList, "Delete: remove the line"}, {RemoveButton, "Delete in the cart list"}}},
        {"F8", "parks the sale", KeyScope::Tab, Qt::Key_F8, SellAction::Park,
         {{ParkButton, "F8: park this sale"}}},
        {"F9", "resumes the parked sale chosen", KeyScope::Tab, Qt::Key_F9, SellAction::Resume,
         {{ResumeButton, "F9: resume the chosen sale"}}},
    };
    // clang-format on
    return keys;
}

// Scans every hint of every row, because one widget may be named by several keys. SearchEntry, for
// example, gathers from three rows: "F2: find a product · ↑ ↓ choose · Enter adds it".
std::string key_tip(TipAt at) {
    // For AmountEntry the F4 and Enter hints therefore come out as two lines.
    const char* between = at == TipAt::AmountEntry ? "\n" : " · ";
    std::string tip;
    // The separator goes in only once the tip has text, so none leads or trails. The hint is made
    // a std::string because two C strings cannot be joined with +.
    for (const SellKey& k : sell_keys())
        for (const KeyHint& h : k.hints)
            if (h.at == at) tip += (tip.empty() ? "" : between) + std::string(h.text);
    // Stays empty for a place that no hint names.
    return tip;
}

}  // namespace duvarin::ui
