/*
 * Reads a fixed-width date by position and turns it into a day number, so that the distance
 * between two dates is a plain subtraction.
 */
#include "core/store/dates.h"

#include <chrono>

#include "core/store/clock.h"

namespace duvarin {

std::optional<int> read_date(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    // Reads `n` digits by hand because a number parser might accept a sign or a blank.
    auto digits = [&](std::size_t from, std::size_t n) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (!y || !m || !d) return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year(*y),
                                    std::chrono::month(static_cast<unsigned>(*m)),
                                    std::chrono::day(static_cast<unsigned>(*d))};
    // Refuses days the month lacks: 2023-02-29 fails, 2024-02-29 passes.
    if (!ymd.ok()) return std::nullopt;
    return static_cast<int>(std::chrono::sys_days(ymd).time_since_epoch().count());
}

std::optional<int> days_until(std::string_view text) {
    // The cut lets a full moment through as its day, and text shorter than ten characters simply
    // fails in read_date. With today 2024-03-05, "2024-03-01" gives -4.
    auto day = read_date(text.substr(0, 10));
    if (!day) return std::nullopt;
    return *day - *read_date(clock::today());
}

}  // namespace duvarin
