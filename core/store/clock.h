#pragma once
// The one clock of the logic layer. Every "today" and "now" comes from here so tests
// can fix the moment (sale numbering per day, the evening reminder, backup days).
#include <ctime>
#include <optional>
#include <string>

namespace duvarin::clock {

// Local time now, or the fixed moment when one is set.
std::tm local_now();
// "YYYY-MM-DD"
std::string today();
// "YYYY-MM-DDTHH:MM:SS"
std::string now();
// Seconds since 1970 of local_now(): for the age of a moment kept on this computer.
long long seconds_now();
// The moment `days` days before now, as "YYYY-MM-DDTHH:MM:SS" (for clearing old rows).
std::string moment_days_ago(int days);
// Formats a local time with strftime.
std::string format(const std::tm& t, const char* fmt);

// The local time a moment "YYYY-MM-DDTHH:MM:SS" (or a day, taken at 09:00:00) names, its
// weekday filled in; nothing for other text.
std::optional<std::tm> read_moment(const std::string& moment);

// Fixes the clock at a moment "YYYY-MM-DDTHH:MM:SS" (or a day, taken at 09:00:00) until
// reset. Throws std::invalid_argument for text that is not such a moment.
void set_fixed(const std::string& moment);
void reset();

// The fixed moment, if any; replaced by `next` (nothing: the real clock).
std::optional<std::tm> exchange_fixed(std::optional<std::tm> next);

// Sets the clock for one scope; restores what was there before at the end.
class FixedClock {
public:
    explicit FixedClock(const std::string& moment) : previous_(exchange_fixed(std::nullopt)) {
        try {
            set_fixed(moment);
        } catch (...) {
            exchange_fixed(previous_);
            throw;
        }
    }
    ~FixedClock() { exchange_fixed(previous_); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    std::optional<std::tm> previous_;
};

}  // namespace duvarin::clock
