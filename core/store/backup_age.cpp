/*
 * Picks the later of two stored backup days, parses it strictly and subtracts it from the clock's
 * today.
 */
#include "core/store/backup_age.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "core/store/clock.h"
#include "core/store/db.h"

namespace duvarin {

namespace {

std::optional<std::chrono::sys_days> parse_day(const std::string& text) {
    unsigned y = 0, m = 0, d = 0;
    int used = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4u-%2u-%2u%n", &y, &m, &d, &used) != 3 || used != 10)
        return std::nullopt;
    // sscanf skips blanks before a number, so "2024- 3- 5" would get through the test above; this
    // demands a digit in every place.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year(static_cast<int>(y)), std::chrono::month(m),
                                    std::chrono::day(d)};
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days(ymd);
}

}  // namespace

int days_since_backup() {
    // Days written year first sort as text in calendar order, and an empty text sorts before any
    // other, so one recorded backup is enough.
    std::string later =
        std::max(get_setting("last_auto_backup", ""), get_setting("last_manual_backup", ""));
    auto last = parse_day(later);
    auto today = parse_day(clock::today());
    if (later.empty() || !last || !today) return 999;
    // A backup day later than today gives a negative number.
    return static_cast<int>((*today - *last).count());
}

}  // namespace duvarin
