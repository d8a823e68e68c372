/*
 * Packs each operation's arguments into a JSON list, sends it under the operation's name through
 * one helper, and turns the reply back into the C++ return type with the readers for call results.
 * Arguments are matched by position, so an absent value is sent as null instead of being left out.
 * Failures leave as exceptions from the request or from the reader. No state is kept between
 * calls.
 */
#include "network/forwarded_calls.h"

#include "network/call_results.h"
#include "network/rpc.h"
#include "sales/cart_json.h"

namespace duvarin {

namespace {
// Null holds the place of a missing id, so the arguments after it do not shift.
WireJson id_or_null(std::optional<std::int64_t> id) {
    return id ? WireJson(*id) : WireJson();
}

// A reply without "result" becomes null. The readers refuse null with NetworkError, so an
// operation that must return something cannot mistake it for an answer.
WireJson call(const char* fn, WireJson args) {
    WireJson reply = _rpc("/call", {{"fn", fn}, {"args", std::move(args)}});
    auto it = reply.find("result");
    return it == reply.end() ? WireJson() : *it;
}
}  // namespace

SaleResult forward_complete_sale(const Cart& cart, const SaleDetails& d) {
    // The cart goes first as one nested value, followed by the sale's details. `paid` and
    // `order_disc` are Value fields and need value_to_wire; the others convert directly.
    return sale_result_from_wire(call(
        "complete_sale",
        WireJson::array({WireJson(cart_to_json_value(cart)), d.customer_name, d.method,
                         value_to_wire(d.paid), d.served_by, value_to_wire(d.order_disc), d.notes,
                         d.rx_presc, d.rx_no, d.momo_provider, d.momo_ref, d.staff})));
}

SaleResult forward_settle_tab(std::int64_t tab_id, const SettleDetails& d) {
    return sale_result_from_wire(call(
        "settle_tab", WireJson::array({tab_id, d.method, value_to_wire(d.paid), d.served_by,
                                       value_to_wire(d.order_disc), d.momo_provider, d.momo_ref})));
}

void forward_add_stock(std::int64_t product_id, double qty, const std::string& adj_type,
                       const std::string& notes) {
    // The result is dropped: returning normally is the only sign of success, and a failure arrives
    // as an exception.
    call("add_stock", WireJson::array({product_id, qty, adj_type, notes}));
}

void forward_add_batch(std::int64_t product_id, double qty, const std::string& batch_no,
                       const std::optional<std::string>& expiry_date, double cost_price,
                       std::optional<std::int64_t> supplier_id, const std::string& notes) {
    // Both the expiry date and the supplier may be null, which keeps `notes` in seventh place.
    call("add_batch", WireJson::array({product_id, qty, batch_no,
                                       expiry_date ? WireJson(*expiry_date) : WireJson(),
                                       cost_price, id_or_null(supplier_id), notes}));
}

int forward_apply_stock_take(const std::vector<std::pair<std::int64_t, double>>& counts,
                             const std::string& user) {
    // Each count is a two-element list, so the counts (7, 12) and (9, 0.5) travel as
    // [[7,12.0],[9,0.5]], in the order given and with repeated ids intact. With no counts, an
    // empty list is sent rather than null.
    WireJson pairs = WireJson::array();
    for (const auto& [id, counted] : counts) pairs.push_back(WireJson::array({id, counted}));
    return static_cast<int>(
        whole_from_wire(call("apply_stock_take", WireJson::array({pairs, user}))));
}

bool forward_void_sale(std::int64_t sale_id, const std::string& reason,
                       const std::string& voided_by) {
    // The reader takes true or a non-zero number as yes, so either form of answer works.
    return yes_from_wire(call("void_sale", WireJson::array({sale_id, reason, voided_by})));
}

CashUpResult forward_record_cashup(const std::string& business_date, const std::string& cashier,
                                   const Value& opening_float, const Value& counted_cash,
                                   const std::string& notes, const std::string& user) {
    // Both amounts go as Values, unconverted to numbers here; the answer is an object read by
    // field name.
    return cashup_from_wire(
        call("record_cashup", WireJson::array({business_date, cashier, value_to_wire(opening_float),
                                               value_to_wire(counted_cash), notes, user})));
}

double forward_record_debt_payment(std::int64_t sale_id, const Value& amount,
                                   const std::string& method, const std::string& username) {
    return number_from_wire(
        call("record_debt_payment",
             WireJson::array({sale_id, value_to_wire(amount), method, username})));
}

std::int64_t forward_record_float_txn(std::optional<std::int64_t> account_id,
                                      std::string_view txn_type, const Value& amount,
                                      const Value& commission, std::string_view ref,
                                      std::string_view notes, std::string_view username) {
    // `account_id` may be null. The answer must be a whole number, so a null or fractional one
    // throws instead of giving a made-up id.
    return whole_from_wire(
        call("record_float_txn",
             WireJson::array({id_or_null(account_id), txn_type, value_to_wire(amount),
                              value_to_wire(commission), ref, notes, username})));
}

bool forward_transfer_float(std::optional<std::int64_t> from_id, std::optional<std::int64_t> to_id,
                            const Value& amount, const Value& fee, std::string_view ref,
                            std::string_view username) {
    // `from_id` comes before `to_id`. Both have the same type, so swapping them would still
    // compile and would reverse the direction of the transfer.
    return yes_from_wire(
        call("transfer_float",
             WireJson::array({id_or_null(from_id), id_or_null(to_id), value_to_wire(amount),
                              value_to_wire(fee), ref, username})));
}

std::vector<DayCloseLine> forward_day_close_float(const FloatActuals& actuals,
                                                  std::string_view username) {
    // Account ids become the object's keys, written as text, in the order given.
    WireJson by_account = WireJson::object();
    // Account 3 with an actual of 50 becomes {"3": 50}. Assignment by key means an id given twice
    // would keep only its last amount. Starting from an object sends {} when there are no
    // accounts.
    for (const auto& [id, actual] : actuals) by_account[std::to_string(id)] = value_to_wire(actual);
    return day_close_from_wire(call("day_close_float", WireJson::array({by_account, username})));
}

}  // namespace duvarin
