#pragma once
// Returns: some lines of a past sale come back, money goes back, and the sale itself is
// never rewritten. A return is counted on its own day by every report.
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/accounts/approval.h"

namespace duvarin {

using WireJson = nlohmann::ordered_json;

// Refunds worth more than this (the setting, in the shop's currency; blank: never) need a
// manager's approval, checked by the return itself.
inline constexpr const char* RETURN_LIMIT_KEY = "approval_return";

// Why goods came back, as offered and stored; "Other" needs a note.
inline constexpr std::array<const char*, 5> RETURN_REASONS{"Damaged", "Wrong item", "Expired",
                                                           "Changed mind", "Other"};

// How the money goes back, as offered. "Original method" is the sale's own method when
// that was mobile money, a card, a bank transfer or store credit, else cash. "Store credit" is kept on
// the customer's name for a later sale.
inline constexpr std::array<const char*, 3> REFUND_CHOICES{"Cash", "Original method",
                                                           "Store credit"};

// One line of a sale as the return screen shows it.
struct ReturnableLine {
    std::int64_t sale_item_id = 0;
    std::optional<std::int64_t> product_id;  // none for a room night or other charge
    std::string product_name;
    std::string unit;
    double sold = 0;
    double returned = 0;      // by earlier returns
    double unit_price = 0;
    double line_total = 0;
    double value = 0;         // what the whole line gives back: its total less its share of the discount
    double refund_each = 0;   // value / sold
    bool stocked = false;     // a product on a shelf (not a service, a room night or a deleted product)
    double returnable() const { return sold - returned; }
};

struct ReturnableSale {
    std::int64_t sale_id = 0;
    std::string sale_ref;
    std::string sale_date;
    std::string customer_name;
    std::string payment_method;
    std::string served_by;
    double total = 0;
    double discount = 0;
    double owed = 0;           // still owed on a credit sale
    double refunded = 0;       // given back by earlier returns
    bool voided = false;
    std::vector<ReturnableLine> lines;
    std::vector<std::string> earlier_returns;  // their references, oldest first
};

// The sale with this receipt reference (as typed or scanned: blanks around it and letter
// case forgiven), with what each line may still give back; nothing when there is none.
std::optional<ReturnableSale> find_sale_for_return(std::string_view sale_ref);

struct ReturnLine {
    std::int64_t sale_item_id = 0;
    double qty = 0;
    bool restock = true;  // false: written off (damaged, expired) and not back on the shelf
};

struct ReturnRequest {
    std::int64_t sale_id = 0;
    std::vector<ReturnLine> lines;
    std::string reason;      // one of RETURN_REASONS
    std::string note;
    std::string refund_to;   // one of REFUND_CHOICES
    std::string served_by;   // who takes the goods back
    Approval approval;       // needed above the return limit
};

struct ReturnResult {
    std::string ref;            // "R{YYYYMMDD}-{nnn}"
    double total = 0;           // the value of the goods back: what the sale's figures lose
    double vat = 0;             // the VAT within it
    double debt_reduced = 0;    // taken off what a credit sale still owed
    double refund = 0;          // given back now, by refund_method
    std::string refund_method;  // "Cash", "Mobile Money", "Card", "Bank Transfer", "Store credit"
};

// What `qty` more units of a line give back of `whole` (its value, its total or its VAT)
// when `before` units came back already: shares of the whole line up to the quantity
// returned, so a line given back in parts gives back, to the cent, what it would at once;
// units up to or past what was sold give back what is left of it.
double share_back(double whole, double sold, double before, double qty);

// The method the money goes back by for a choice of REFUND_CHOICES on a sale paid by
// `sale_method`; empty for a choice that is none of them.
std::string refund_method_of(std::string_view refund_to, std::string_view sale_method);

WireJson result_to_wire(const ReturnResult& r);
ReturnResult result_from_wire(const WireJson& j, std::type_identity<ReturnResult>);

// One whole operation: the return and its lines, the goods back into the lots they came
// from (or written off), the debt lowered first, the refund or store credit, the audit
// entry. Throws UserError with the user's sentence, and then writes nothing.
ReturnResult return_sale(const ReturnRequest& request);

// True when a refund of `value` needs a manager's approval.
bool return_needs_approval(double value);
std::optional<double> return_limit();
// Stores the limit as typed (blank: none), with a manager's approval; audited.
void save_return_limit(std::string_view typed, const Approval& approval,
                       std::string_view acting = "");

}  // namespace duvarin
