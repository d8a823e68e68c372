#pragma once
// What the checkout column shows for a cart and what the cashier typed, and whether the
// sale may be completed. No Qt: every figure is checked as a table of cases.
#include <optional>
#include <string>
#include <string_view>

#include "core/sales/cart_line.h"
#include "core/sales/cart_totals.h"

namespace duvarin::ui {

// The entries as typed.
struct CheckoutEntries {
    std::string discount = "0";
    std::string method = "Cash";
    std::string amount;  // "Amount received" or "Amount paid now"
    std::string other;   // Split's "Other (MoMo / Card)"
};

enum class ChangeLook { Locked, Short, Change, Balance, NoChangeDue };

struct LookColours {
    const char* fg;
    const char* bg;
};
LookColours colours_of(ChangeLook look);

struct CheckoutFigures {
    CartTotals totals;
    double shown_total = 0;  // the total as the money format shows it (whole)
    double paid = 0;         // what the sale records as paid now
    std::string total_text;
    std::string memo;
    std::string change_text;
    ChangeLook look = ChangeLook::Locked;
    std::string drawer_line;
    // Why a typed number cannot be used, shown beside its field ("" when it can). Such a
    // field counts as 0 in the figures and refuses completing.
    std::string discount_error;
    std::string amount_error;
    std::string other_error;
    // The first field error, or "".
    std::string field_error() const;
};

// How many amount entries a method's payment area has (0, 1 or 2), and the first one's
// caption ("" when none).
int amount_entry_count(std::string_view method);
std::string amount_caption(std::string_view method);

CheckoutFigures checkout_figures(const Cart& cart, const CheckoutEntries& in, double vat_rate,
                                 const std::string& currency);

// The sentence that stops "Complete sale" before anything is asked or sent; nothing when
// the sale may go ahead.
std::optional<std::string> completion_refusal(const Cart& cart, const CheckoutEntries& in,
                                              const CheckoutFigures& f,
                                              const std::string& currency);

// A discount by someone who is not a manager or admin needs a manager's approval.
bool discount_needs_approval(std::string_view role, double discount);

}  // namespace duvarin::ui
