/*
 * Turns the figures and records of a sale and its return into the sentences the cashier reads. The
 * functions keep no state: amounts go through money_in() with the caller's currency, and the two
 * sentences about handing money over share by(), so a method is worded alike before and after the
 * return.
 */
#include "ui/pos/return_rules.h"

#include "core/store/money.h"
#include "core/store/text.h"

namespace duvarin::ui {

namespace {

// "in cash", "as store credit", "by Mobile Money"
std::string by(const std::string& method) {
    // Two methods have wording of their own; any other name goes after "by" unchanged.
    if (method == "Cash") return "in cash";
    if (method == "Store credit") return "as store credit";
    return "by " + method;
}

}  // namespace

std::string refund_choice_caption(const std::string& choice, const std::string& payment_method) {
    if (choice != "Original method") return choice;
    return choice + " (" + refund_method_of(choice, payment_method) + ")";
}

// The order of the checks matters: a line asking too much hides the amounts, and a total of 0 asks
// for quantities. Then comes the debt: with 3,000 off the debt and 2,000 to refund it reads "UGX
// 3,000 comes off what is still owed, then give back UGX 2,000 in cash."
std::string refund_sentence(const ReturnFigures& f, const std::string& currency) {
    // Said before the press, in the words the return would refuse it with.
    if (f.too_many)
        return f.too_many->returnable() <= 1e-9
                   ? "All of " + f.too_many->product_name + " on this sale was already returned."
                   : "Only " + qty_text(f.too_many->returnable()) + " of " +
                         f.too_many->product_name + " can still be returned.";
    if (f.total <= 0) return "Type in the Return column how many of each item come back.";
    // The space belongs to this part, so an empty method gives "Give back UGX 2,500." with no gap
    // before the full stop.
    const std::string back = f.refund_method.empty() ? "" : " " + by(f.refund_method);
    if (f.debt_reduced <= 0) return "Give back " + money_in(currency, f.refund) + back + ".";
    const std::string off = money_in(currency, f.debt_reduced) + " comes off what is still owed";
    if (f.refund <= 0) return off + "; nothing is handed back.";
    return off + ", then give back " + money_in(currency, f.refund) + back + ".";
}

// Starts with one line and adds what applies: a debt above 0 joins the same line, while earlier
// returns go on a second line, separated by commas and closed with the sum refunded so far.
std::string sale_facts(const ReturnableSale& s, const std::string& currency) {
    const std::string customer = is_blank(s.customer_name) ? "Walk-in" : s.customer_name;
    std::string out =
        customer + " · paid by " + s.payment_method + " · total " + money_in(currency, s.total);
    if (s.owed > 0) out += " · still owes " + money_in(currency, s.owed);
    if (!s.earlier_returns.empty()) {
        out += "\nReturned before: ";
        for (std::size_t i = 0; i < s.earlier_returns.size(); ++i)
            out += (i ? ", " : "") + s.earlier_returns[i];
        out += " — " + money_in(currency, s.refunded) + " in all";
    }
    return out;
}

// The debt part and the refund part are each added when above 0, so a return that went wholly
// against a debt says nothing about handing money over.
std::string return_done(const ReturnResult& r, const std::string& currency) {
    std::string out = "✓ Return " + r.ref + " recorded.";
    if (r.debt_reduced > 0)
        out += " " + money_in(currency, r.debt_reduced) + " came off what is still owed.";
    if (r.refund > 0)
        out += " Give back " + money_in(currency, r.refund) + " " + by(r.refund_method) + ".";
    return out;
}

std::string no_sale_with(const std::string& typed) {
    return "⚠️ No sale has the receipt number '" + trimmed(typed) +
           "'. Check the number on the receipt, or choose the sale in the day's list below.";
}

}  // namespace duvarin::ui
