/*
 * Turns the results of whole operations into JSON for the wire and back into structs. Each writer
 * fixes a layout by position or by key, and its reader expects exactly that layout, so the two
 * must change together. The readers check type and presence before taking a value, through the
 * small number, whole and yes readers, and end any mismatch in one NetworkError. A damaged answer
 * is therefore refused whole, never half filled with defaults.
 */
#include "network/call_results.h"

#include <cmath>

#include "network/rpc.h"

namespace duvarin {

namespace {
[[noreturn]] void unreadable() {
    throw NetworkError("the Main till's answer could not be read");
}

// The reference points into `j`, so it is good only while `j` lives. Asking for is_object first
// means a list or a null is refused like a missing key.
const WireJson& member(const WireJson& j, const char* name) {
    if (!j.is_object()) unreadable();
    auto it = j.find(name);
    if (it == j.end()) unreadable();
    return *it;
}
}  // namespace

WireJson sale_result_to_wire(const SaleResult& r) {
    // Position is the only label here: sale_result_from_wire reads ref at 0 and balance at 5.
    return WireJson::array({r.ref, r.subtotal, r.vat, r.total, r.change, r.balance});
}

WireJson cashup_to_wire(const CashUpResult& r) {
    return {{"cash", r.cash},
            {"momo", r.momo},
            {"card", r.card},
            {"other", r.other},
            {"count", r.count},
            {"total", r.total},
            {"opening_float", r.opening_float},
            {"expected", r.expected},
            {"counted", r.counted},
            {"variance", r.variance}};
}

WireJson day_close_to_wire(const std::vector<DayCloseLine>& lines) {
    // Starting from an explicit array makes an empty day travel as [], which the reader accepts; a
    // default value would be null, which it refuses.
    WireJson out = WireJson::array();
    for (const auto& l : lines)
        out.push_back({{"name", l.name},
                       {"expected", l.expected},
                       {"actual", l.actual},
                       {"variance", l.variance}});
    return out;
}

// A lot without an expiry date still carries the key, with null as its value.
WireJson lots_to_wire(const std::vector<ConsumedLot>& lots) {
    WireJson out = WireJson::array();
    for (const auto& l : lots)
        out.push_back({{"batch_no", l.batch_no},
                       {"expiry_date", l.expiry_date ? WireJson(*l.expiry_date) : WireJson()},
                       {"qty", l.qty}});
    return out;
}

double number_from_wire(const WireJson& j) {
    if (!j.is_number()) unreadable();
    return j.get<double>();
}

std::int64_t whole_from_wire(const WireJson& j) {
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A whole number may arrive as 3.0 and reads as 3, while 3.5 is refused. NaN fails the
        // first test and infinity the second; the bound stays under the 64-bit limit of about
        // 9.22e18, where the cast would be undefined.
        if (std::floor(d) == d && std::fabs(d) < 9.0e18) return static_cast<std::int64_t>(d);
    }
    unreadable();
}

bool yes_from_wire(const WireJson& j) {
    if (j.is_boolean()) return j.get<bool>();
    // 1 reads as true and 0 as false; text and null are refused.
    if (j.is_number()) return j.get<double>() != 0;
    unreadable();
}

SaleResult sale_result_from_wire(const WireJson& j) {
    // The size is tested before j[0] is touched, so an empty list is refused rather than indexed.
    if (!j.is_array() || j.size() != 6 || !j[0].is_string()) unreadable();
    SaleResult r;
    r.ref = j[0].get<std::string>();
    r.subtotal = number_from_wire(j[1]);
    r.vat = number_from_wire(j[2]);
    r.total = number_from_wire(j[3]);
    r.change = number_from_wire(j[4]);
    r.balance = number_from_wire(j[5]);
    return r;
}

CashUpResult cashup_from_wire(const WireJson& j) {
    CashUpResult r;
    r.cash = number_from_wire(member(j, "cash"));
    r.momo = number_from_wire(member(j, "momo"));
    r.card = number_from_wire(member(j, "card"));
    r.other = number_from_wire(member(j, "other"));
    r.count = static_cast<int>(whole_from_wire(member(j, "count")));
    r.total = number_from_wire(member(j, "total"));
    r.opening_float = number_from_wire(member(j, "opening_float"));
    r.expected = number_from_wire(member(j, "expected"));
    r.counted = number_from_wire(member(j, "counted"));
    r.variance = number_from_wire(member(j, "variance"));
    return r;
}

std::vector<DayCloseLine> day_close_from_wire(const WireJson& j) {
    if (!j.is_array()) unreadable();
    std::vector<DayCloseLine> out;
    // One malformed line throws and discards the lines already read.
    for (const WireJson& l : j) {
        const WireJson& name = member(l, "name");
        if (!name.is_string()) unreadable();
        out.push_back({name.get<std::string>(), number_from_wire(member(l, "expected")),
                       number_from_wire(member(l, "actual")),
                       number_from_wire(member(l, "variance"))});
    }
    return out;
}

}  // namespace duvarin
