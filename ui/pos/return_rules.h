#pragma once
// What the Returns tab says of a sale and of the money a return gives back, without Qt.
#include <string>

#include "core/sales/returns_view.h"

namespace duvarin::ui {

// The refund choice as offered for this sale: "Original method" names what it means here
// ("Original method (Mobile Money)"); the others as they are.
std::string refund_choice_caption(const std::string& choice, const std::string& payment_method);

// What the quantities chosen give back, as the cashier reads it before completing:
// "Give back UGX 2,500 in cash.", the part taken off a debt first, what to do when
// nothing is chosen yet, or that a line asks more than it can still give back.
std::string refund_sentence(const ReturnFigures& f, const std::string& currency);

// The line under the sale's heading: customer, how it was paid, its total, what is still
// owed and what earlier returns gave back.
std::string sale_facts(const ReturnableSale& s, const std::string& currency);

// Said once the return is recorded: its reference and what to hand over.
std::string return_done(const ReturnResult& r, const std::string& currency);

// Said when no sale has the receipt number typed or scanned.
std::string no_sale_with(const std::string& typed);

}  // namespace duvarin::ui
