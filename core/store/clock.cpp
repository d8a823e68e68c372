/*
 * Derives the module's times from local_now, which gives the fixed moment when there is one and
 * the system's local time otherwise. The fixed moment is shared by all threads and guarded by one
 * mutex. read_moment turns text into a time for set_fixed, and exchange_fixed lets a scope put
 * back what it replaced.
 */
#include "core/store/clock.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace duvarin::clock {

namespace {
std::mutex g_mutex;
std::optional<std::tm> g_fixed;
}  // namespace

std::tm local_now() {
    {
        std::lock_guard lock(g_mutex);
        if (g_fixed) return *g_fixed;
    }
    std::time_t t = std::time(nullptr);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

long long seconds_now() {
    // mktime reads the fields as local time and may rewrite them, so it works on this copy.
    std::tm t = local_now();
    return static_cast<long long>(std::mktime(&t));
}

std::string moment_days_ago(int days) {
    std::tm t = local_now();
    // May leave the month for a moment: 3 March less 5 is day -2, which mktime turns into 26
    // February in a common year.
    t.tm_mday -= days;
    std::mktime(&t);  // normalises the day back into its month
    return format(t, "%Y-%m-%dT%H:%M:%S");
}

std::string format(const std::tm& t, const char* fmt) {
    char buf[64];
    // strftime returns 0 when the text does not fit the 64 bytes, which gives an empty string.
    std::size_t n = std::strftime(buf, sizeof buf, fmt, &t);
    return std::string(buf, n);
}

std::string today() { return format(local_now(), "%Y-%m-%d"); }
std::string now() { return format(local_now(), "%Y-%m-%dT%H:%M:%S"); }

std::optional<std::tm> read_moment(const std::string& moment) {
    std::tm t{};
    // The hour starts at 9 for a day given without a time; a full moment overwrites it.
    int y = 0, mo = 0, d = 0, h = 9, mi = 0, s = 0;
    int n = 0;
    // %n reports how much was read, so text after the day or the seconds is refused. The empty
    // branches mean that the fields are already filled.
    if (moment.size() == 10 && std::sscanf(moment.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) == 3 &&
        n == 10) {
    } else if (std::sscanf(moment.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s,
                           &n) == 6 &&
               n == static_cast<int>(moment.size())) {
    } else {
        return std::nullopt;
    }
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // -1 leaves it to mktime to work out whether daylight saving applies.
    t.tm_isdst = -1;
    // mktime may shift the fields it is given, so it gets a copy and only the weekday and day of
    // the year are taken from it.
    std::tm norm = t;
    std::mktime(&norm);  // fills the weekday
    t.tm_wday = norm.tm_wday;
    t.tm_yday = norm.tm_yday;
    return t;
}

void set_fixed(const std::string& moment) {
    // Parsed before the lock is taken: bad text throws and leaves the clock as it was.
    std::optional<std::tm> read = read_moment(moment);
    if (!read) throw std::invalid_argument("not a moment: " + moment);
    const std::tm t = *read;
    std::lock_guard lock(g_mutex);
    g_fixed = t;
}

std::optional<std::tm> exchange_fixed(std::optional<std::tm> next) {
    std::lock_guard lock(g_mutex);
    // After the swap `next` holds the former moment, which is what the caller gets.
    std::swap(g_fixed, next);
    return next;
}

void reset() {
    std::lock_guard lock(g_mutex);
    g_fixed.reset();
}

}  // namespace duvarin::clock
