#pragma once
// Results of whole operations as they travel between tills: a fixed-size result as a
// list, a record as an object keyed by its field names.
#include <vector>

#include "agency/float_day.h"
#include "store/wire_json.h"
#include "reports/day_close.h"
#include "sales/sale.h"
#include "sales/stock.h"

namespace duvarin {

// [ref, subtotal, vat, total, change, balance]
WireJson sale_result_to_wire(const SaleResult& r);
WireJson cashup_to_wire(const CashUpResult& r);
WireJson day_close_to_wire(const std::vector<DayCloseLine>& lines);
WireJson lots_to_wire(const std::vector<ConsumedLot>& lots);

// The readers throw NetworkError for an answer of another shape.
SaleResult sale_result_from_wire(const WireJson& j);
CashUpResult cashup_from_wire(const WireJson& j);
std::vector<DayCloseLine> day_close_from_wire(const WireJson& j);
double number_from_wire(const WireJson& j);
std::int64_t whole_from_wire(const WireJson& j);
bool yes_from_wire(const WireJson& j);

}  // namespace duvarin
