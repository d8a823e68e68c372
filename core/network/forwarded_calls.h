#pragma once
// The client till's side of the eleven operations that run whole on the Main till: each
// sends itself as one "/call" with all its arguments in signature order and returns the
// Main till's result. Nothing is computed or written here.
//
// A rule broken on the Main till fails with its sentence (UserError); an unreachable Main
// till with NetworkError. Each operation begins `if (is_client()) return forward_...(...)`.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "agency/float_day.h"
#include "network/net_config.h"  // is_client(), the check before each forward
#include "reports/day_close.h"
#include "sales/tabs.h"

namespace duvarin {

SaleResult forward_complete_sale(const Cart& cart, const SaleDetails& d);
SaleResult forward_settle_tab(std::int64_t tab_id, const SettleDetails& d);
void forward_add_stock(std::int64_t product_id, double qty, const std::string& adj_type,
                       const std::string& notes);
void forward_add_batch(std::int64_t product_id, double qty, const std::string& batch_no,
                       const std::optional<std::string>& expiry_date, double cost_price,
                       std::optional<std::int64_t> supplier_id, const std::string& notes);
int forward_apply_stock_take(const std::vector<std::pair<std::int64_t, double>>& counts,
                             const std::string& user);
bool forward_void_sale(std::int64_t sale_id, const std::string& reason,
                       const std::string& voided_by);
CashUpResult forward_record_cashup(const std::string& business_date, const std::string& cashier,
                                   const Value& opening_float, const Value& counted_cash,
                                   const std::string& notes, const std::string& user);
double forward_record_debt_payment(std::int64_t sale_id, const Value& amount,
                                   const std::string& method, const std::string& username);
std::int64_t forward_record_float_txn(std::optional<std::int64_t> account_id,
                                      std::string_view txn_type, const Value& amount,
                                      const Value& commission, std::string_view ref,
                                      std::string_view notes, std::string_view username);
bool forward_transfer_float(std::optional<std::int64_t> from_id, std::optional<std::int64_t> to_id,
                            const Value& amount, const Value& fee, std::string_view ref,
                            std::string_view username);
std::vector<DayCloseLine> forward_day_close_float(const FloatActuals& actuals,
                                                  std::string_view username);

}  // namespace duvarin
