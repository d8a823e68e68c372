#pragma once
// The one clock of the logic layer. Every "today" and "now" comes from here so tests
// can fix the moment (sale numbering per day, the evening reminder, backup days).
#include <ctime>
#include <string>

namespace duvarin::clock {

// Local time now, or the fixed moment when one is set.
std::tm local_now();
// "YYYY-MM-DD"
std::string today();
// "YYYY-MM-DDTHH:MM:SS"
std::string now();
// Formats a local time with strftime.
std::string format(const std::tm& t, const char* fmt);

// Fixes the clock at a moment "YYYY-MM-DDTHH:MM:SS" (or a day, taken at 09:00:00) until
// reset. Throws std::invalid_argument for text that is not such a moment.
void set_fixed(const std::string& moment);
void reset();

// Sets the clock for one scope; restores the real clock at the end.
class FixedClock {
public:
    explicit FixedClock(const std::string& moment) { set_fixed(moment); }
    ~FixedClock() { reset(); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

}  // namespace duvarin::clock
