#include "core/sales/day_ref.h"

#include <cctype>
#include <optional>

#include "core/store/clock.h"
#include "core/store/db.h"

namespace duvarin {

namespace {

std::string at_least_three_digits(long long n) {
    std::string s = std::to_string(n);
    return s.size() >= 3 ? s : std::string(3 - s.size(), '0') + s;
}

// The highest number the day's references already have, read once a day: a file made
// before the counter was kept (or restored from such a backup) may hold some already.
long long highest_written(DayRefKind kind, const std::string& prefix) {
    // GLOB is a case-sensitive prefix match that reads only the day's range of the index.
    const char* sql = kind == DayRefKind::Sale
                          ? "SELECT MAX(CAST(substr(sale_ref, ?) AS INTEGER)) AS n FROM sales "
                            "WHERE sale_ref GLOB ?"
                          : "SELECT MAX(CAST(substr(return_ref, ?) AS INTEGER)) AS n FROM returns "
                            "WHERE return_ref GLOB ?";
    auto row = q1(sql, {static_cast<std::int64_t>(prefix.size() + 2), prefix + "-*"});
    return row ? row->integer("n", 0) : 0;
}

}  // namespace

std::string take_day_ref(DayRefKind kind) {
    const std::string prefix = (kind == DayRefKind::Sale ? "S" : "R") +
                               clock::format(clock::local_now(), "%Y%m%d");
    long long n = 0;
    if (auto row = q1("UPDATE day_counters SET last = last + 1 WHERE prefix = ? RETURNING last",
                      {prefix})) {
        n = row->integer("last");
    } else {
        n = highest_written(kind, prefix) + 1;
        ex("INSERT INTO day_counters(prefix, last) VALUES(?, ?)", {prefix, n});
    }
    return prefix + "-" + at_least_three_digits(n);
}

std::string day_ref_sort_key(const std::string& ref) {
    const auto dash = ref.rfind('-');
    if (dash == std::string::npos) return ref;
    std::size_t end = dash + 1;
    while (end < ref.size() && std::isdigit(static_cast<unsigned char>(ref[end]))) ++end;
    constexpr std::size_t kWidth = 12;
    const std::size_t digits = end - dash - 1;
    if (digits == 0 || digits >= kWidth) return ref;
    // What follows the number (" (voided)") stays after it.
    return ref.substr(0, dash + 1) + std::string(kWidth - digits, '0') + ref.substr(dash + 1);
}

}  // namespace duvarin
