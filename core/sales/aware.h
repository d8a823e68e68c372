#pragma once
// AWaRe classification of antibiotics, for the pharmacy warning at the till.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace duvarin {

struct AwareEntry {
    const char* name;      // lower case
    const char* category;  // "Access", "Watch" or "Reserve"
};

extern const std::array<AwareEntry, 44> AWARE_LOOKUP;

// The category of the first antibiotic found in the names (longest key first, equal
// lengths in table order, case ignored), or nothing.
std::optional<std::string> aware_flag(std::initializer_list<std::string_view> names);

}  // namespace duvarin
