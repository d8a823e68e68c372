/*
 * Reads JSON answers back into plain C++ values and refuses a shape that does not fit instead of
 * guessing. The caller picks an overload with a std::type_identity tag, because C++ cannot
 * overload on the return type alone. The readers build on one another: the pair reader uses the
 * int one, which narrows the 64-bit one.
 */
#include "core/store/wire_results.h"

#include <cmath>
#include <limits>

#include "core/store/errors.h"

namespace duvarin {

void unreadable_answer() {
    throw NetworkError("the Main till's answer could not be read");
}

const WireJson& answer_member(const WireJson& j, const char* name) {
    if (!j.is_object()) unreadable_answer();
    auto it = j.find(name);
    if (it == j.end()) unreadable_answer();
    return *it;
}

double result_from_wire(const WireJson& j, std::type_identity<double>) {
    if (!j.is_number()) unreadable_answer();
    return j.get<double>();
}

std::int64_t result_from_wire(const WireJson& j, std::type_identity<std::int64_t>) {
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number_float()) {
        double d = j.get<double>();
        // 3.0 is taken as 3, while 3.5 fails the floor test. The 9.0e18 bound keeps the cast
        // inside the 64-bit range, which ends near 9.22e18.
        if (std::floor(d) == d && std::fabs(d) < 9.0e18) return static_cast<std::int64_t>(d);
    }
    unreadable_answer();
}

int result_from_wire(const WireJson& j, std::type_identity<int>) {
    std::int64_t v = result_from_wire(j, std::type_identity<std::int64_t>{});
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        unreadable_answer();
    return static_cast<int>(v);
}

bool result_from_wire(const WireJson& j, std::type_identity<bool>) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0;
    unreadable_answer();
}

std::pair<int, int> result_from_wire(const WireJson& j, std::type_identity<std::pair<int, int>>) {
    if (!j.is_array() || j.size() != 2) unreadable_answer();
    constexpr std::type_identity<int> whole;
    return {result_from_wire(j[0], whole), result_from_wire(j[1], whole)};
}

}  // namespace duvarin
