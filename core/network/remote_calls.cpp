#include "network/remote_calls.h"

#include <algorithm>
#include <functional>
#include <string>

#include "accounts/audit.h"
#include "agency/float_day.h"
#include "agency/float_txns.h"
#include "maintenance/product_csv.h"
#include "store/wire_args.h"
#include "network/call_results.h"
#include "reports/day_close.h"
#include "sales/cart_json.h"
#include "sales/debtors.h"
#include "sales/stock.h"
#include "sales/tabs.h"
#include "sales/void_sale.h"
#include "store/db.h"
#include "store/errors.h"

namespace duvarin {

namespace {

using Call = std::function<WireJson(const WireJson*)>;

Cart cart_arg(const WireArgs& a, std::size_t i) {
    if (!a.raw(i).is_array()) throw UserError(a.what(i) + " must be a list of cart lines.");
    return cart_from_json_value(nlohmann::json(a.raw(i)));
}

std::vector<std::pair<std::int64_t, double>> counts_arg(const WireArgs& a, std::size_t i) {
    const WireJson& j = a.raw(i);
    if (!j.is_array()) throw UserError(a.what(i) + " must be a list of [product id, count] pairs.");
    std::vector<std::pair<std::int64_t, double>> counts;
    for (const WireJson& pair : j) {
        if (!pair.is_array() || pair.size() != 2 || !whole_of(pair[0]) || !pair[1].is_number())
            throw UserError(a.what(i) + " must be a list of [product id, count] pairs.");
        counts.emplace_back(*whole_of(pair[0]), pair[1].get<double>());
    }
    return counts;
}

FloatActuals actuals_arg(const WireArgs& a, std::size_t i) {
    const WireJson& j = a.raw(i);
    if (!j.is_object()) throw UserError(a.what(i) + " must be an object of account ids.");
    FloatActuals actuals;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Keys are account ids written as text.
        auto id = parse_number(it.key());
        if (!id || *id != static_cast<double>(static_cast<std::int64_t>(*id)))
            throw UserError(a.what(i) + ": \"" + it.key() + "\" is not an account id.");
        actuals.emplace_back(static_cast<std::int64_t>(*id),
                             value_from_wire(it.value(), a.what(i) + " for " + it.key()));
    }
    return actuals;
}

const std::vector<std::pair<std::string_view, Call>>& calls() {
    static const std::vector<std::pair<std::string_view, Call>> table = {
        {"complete_sale",
         [](const WireJson* args) {
             WireArgs a("complete_sale", args,
                        {"cart", "customer_name", "method", "paid", "served_by", "order_disc",
                         "notes", "rx_presc", "rx_no", "momo_provider", "momo_ref", "staff"},
                        5);
             SaleDetails d;
             d.customer_name = a.text(1);
             d.method = a.text(2);
             d.paid = a.value(3);
             d.served_by = a.text(4);
             d.order_disc = a.value(5, 0.0);
             d.notes = a.text(6);
             d.rx_presc = a.text(7);
             d.rx_no = a.text(8);
             d.momo_provider = a.text(9);
             d.momo_ref = a.text(10);
             d.staff = a.text(11);
             return sale_result_to_wire(complete_sale(cart_arg(a, 0), d));
         }},
        {"add_stock",
         [](const WireJson* args) {
             WireArgs a("add_stock", args, {"product_id", "qty", "adj_type", "notes"}, 2);
             add_stock(a.whole(0), a.number(1), a.text(2, "Purchase"), a.text(3));
             return WireJson();
         }},
        {"add_batch",
         [](const WireJson* args) {
             WireArgs a("add_batch", args,
                        {"product_id", "qty", "batch_no", "expiry_date", "cost_price",
                         "supplier_id", "notes"},
                        2);
             add_batch(a.whole(0), a.number(1), a.text(2), a.optional_text(3), a.number(4),
                       a.optional_whole(5), a.text(6, "Stock received"));
             return WireJson();
         }},
        {"deduct_stock",
         [](const WireJson* args) {
             WireArgs a("deduct_stock", args, {"product_id", "qty", "notes"}, 2);
             return lots_to_wire(deduct_stock(a.whole(0), a.number(1), a.text(2, "Sale")));
         }},
        {"set_setting",
         [](const WireJson* args) {
             WireArgs a("set_setting", args, {"key", "value"}, 2);
             set_setting(a.text(0), a.value(1));
             return WireJson();
         }},
        {"import_products_from_csv",
         [](const WireJson* args) {
             WireArgs a("import_products_from_csv", args, {"path"}, 1);
             ImportResult r = import_products_from_csv(a.text(0));
             return WireJson::array({r.added, r.skipped, r.problems});
         }},
        {"void_sale",
         [](const WireJson* args) {
             WireArgs a("void_sale", args, {"sale_id", "reason", "voided_by"}, 3);
             return WireJson(void_sale(a.whole(0), a.text(1), a.text(2)));
         }},
        {"record_cashup",
         [](const WireJson* args) {
             WireArgs a(
                 "record_cashup", args,
                 {"business_date", "cashier", "opening_float", "counted_cash", "notes", "user"}, 4);
             return cashup_to_wire(
                 record_cashup(a.text(0), a.text(1), a.value(2), a.value(3), a.text(4), a.text(5)));
         }},
        {"apply_stock_take",
         [](const WireJson* args) {
             WireArgs a("apply_stock_take", args, {"counts", "user"}, 1);
             return WireJson(apply_stock_take(counts_arg(a, 0), a.text(1)));
         }},
        {"log_audit",
         [](const WireJson* args) {
             WireArgs a("log_audit", args, {"username", "action", "details"}, 2);
             log_audit(a.text(0), a.text(1), a.text(2));
             return WireJson();
         }},
        {"settle_tab",
         [](const WireJson* args) {
             WireArgs a("settle_tab", args,
                        {"tab_id", "method", "paid", "served_by", "order_disc", "momo_provider",
                         "momo_ref"},
                        4);
             SettleDetails d;
             d.method = a.text(1);
             d.paid = a.value(2);
             d.served_by = a.text(3);
             d.order_disc = a.value(4, 0.0);
             d.momo_provider = a.text(5);
             d.momo_ref = a.text(6);
             return sale_result_to_wire(settle_tab(a.whole(0), d));
         }},
        {"check_in",
         [](const WireJson* args) {
             WireArgs a("check_in", args, {"room_id", "guest", "nights", "staff"}, 3);
             return WireJson(check_in(a.whole(0), a.text(1), a.value(2), a.text(3)));
         }},
        {"record_float_txn",
         [](const WireJson* args) {
             WireArgs a(
                 "record_float_txn", args,
                 {"account_id", "txn_type", "amount", "commission", "ref", "notes", "username"}, 3);
             return WireJson(record_float_txn(a.optional_whole(0), a.text(1), a.value(2),
                                              a.value(3), a.text(4), a.text(5), a.text(6)));
         }},
        {"day_close_float",
         [](const WireJson* args) {
             WireArgs a("day_close_float", args, {"actuals", "username"}, 1);
             return day_close_to_wire(day_close_float(actuals_arg(a, 0), a.text(1)));
         }},
        {"transfer_float",
         [](const WireJson* args) {
             WireArgs a("transfer_float", args,
                        {"from_id", "to_id", "amount", "fee", "ref", "username"}, 3);
             return WireJson(transfer_float(a.optional_whole(0), a.optional_whole(1), a.value(2),
                                            a.value(3), a.text(4), a.text(5)));
         }},
        {"record_debt_payment",
         [](const WireJson* args) {
             WireArgs a("record_debt_payment", args, {"sale_id", "amount", "method", "username"},
                        2);
             return WireJson(
                 record_debt_payment(a.whole(0), a.value(1), a.text(2, "Cash"), a.text(3)));
         }},
    };
    return table;
}

}  // namespace

bool is_whitelisted(std::string_view fn) {
    return std::find(WHITELIST.begin(), WHITELIST.end(), fn) != WHITELIST.end();
}

WireJson run_remote_call(std::string_view fn, const WireJson* args) {
    for (const auto& [name, call] : calls())
        if (name == fn) return call(args);
    throw UserError("not allowed");
}

}  // namespace duvarin
