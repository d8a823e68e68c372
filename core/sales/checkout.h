#pragma once
// The till's checkout: a paid cart becomes one recorded sale together with what the sale
// settles (the open tab or room folio it served) and the manager's approval of a
// cashier's discount, all in one transaction, forwarded whole from a client till.
#include <cstdint>
#include <optional>
#include <string>

#include "core/accounts/approval.h"
#include "core/sales/cart_line.h"
#include "core/sales/sale.h"

namespace duvarin {

struct CheckoutRequest {
    Cart cart;
    SaleDetails details;
    // The open tab or room folio the cart serves: it must still be open; it is removed
    // and its room left "Needs cleaning" by the same transaction.
    std::optional<std::int64_t> tab_id;
    // Who sells; a discount by anyone but an active Admin or Manager needs `approval`
    // (approval.h), checked with the sale and audited "Approved discount" only when the
    // sale is written.
    std::string cashier_username;
    Approval approval;
};

// Refuses a tab that is no longer open, a balance on account without a customer's name
// and a cashier's discount without a manager's approval; otherwise as complete_sale.
SaleResult complete_checkout(const CheckoutRequest& request);

}  // namespace duvarin
