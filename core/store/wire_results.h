#pragma once
// Plain results of whole operations on the wire, read back on the client till. Records
// have their own `result_to_wire` / `result_from_wire` beside their operation, found by
// argument-dependent lookup. A reader throws NetworkError for an answer of another shape.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/store/wire_json.h"

namespace duvarin {

[[noreturn]] void unreadable_answer();

inline WireJson result_to_wire(double v) { return v; }
inline WireJson result_to_wire(std::int64_t v) { return v; }
inline WireJson result_to_wire(int v) { return v; }
inline WireJson result_to_wire(bool v) { return v; }
inline WireJson result_to_wire(const std::pair<int, int>& v) {
    return WireJson::array({v.first, v.second});
}

double result_from_wire(const WireJson& j, std::type_identity<double>);
std::int64_t result_from_wire(const WireJson& j, std::type_identity<std::int64_t>);
int result_from_wire(const WireJson& j, std::type_identity<int>);
bool result_from_wire(const WireJson& j, std::type_identity<bool>);
std::pair<int, int> result_from_wire(const WireJson& j, std::type_identity<std::pair<int, int>>);

// A member of an answer's object, or unreadable_answer().
const WireJson& answer_member(const WireJson& j, const char* name);

}  // namespace duvarin
