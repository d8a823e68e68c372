#pragma once
// The settings register: readers with their fallbacks, and the fixed reference lists
// the screens offer and the logic compares against.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/store/payment_method.h"
#include "core/store/role.h"

namespace duvarin {

inline constexpr double DEFAULT_VAT_RATE = 0.18;
inline constexpr double DEFAULT_NSSF_EMPLOYEE_RATE = 0.05;
inline constexpr double DEFAULT_NSSF_EMPLOYER_RATE = 0.1;

inline constexpr std::array<const char*, 8> BUSINESS_TYPES = {
    "General Retail",     "Supermarket / Grocery", "Pharmacy / Clinic",
    "Restaurant / Bar",   "Salon / Barbershop",    "Hotel / Guesthouse",
    "Mobile Money / Agent Banking", "Other"};
inline constexpr std::array<const char*, 2> ITEM_KINDS = {"Product", "Service"};
inline constexpr std::array<const char*, 11> INVENTORY_CATEGORIES = {
    "Food & Beverages",   "Medicines & Health",  "Electronics",        "Clothing & Apparel",
    "Hardware & Tools",   "Stationery & Office", "Cosmetics & Beauty", "Household Items",
    "Agricultural Inputs", "Services",           "Other"};
inline constexpr std::array<const char*, 15> UNITS = {
    "pcs",    "kg",      "g",    "litre", "ml",   "box",  "pack",   "bottle",
    "tablet", "capsule", "vial", "pair",  "roll", "bag",  "service"};
inline constexpr auto PAYMENT_METHODS = [] {
    std::array<const char*, PAYMENT_METHOD_TABLE.size()> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = PAYMENT_METHOD_TABLE[i].label;
    return labels;
}();
inline constexpr std::array<const char*, 11> EXPENSE_CATEGORIES = {
    "Rent",      "Utilities",         "Supplies / Stock", "Salaries",
    "Transport", "Marketing",         "Professional Fees", "Equipment",
    "Repairs & Maintenance", "Bank Charges", "Other"};
inline constexpr auto ROLES = [] {
    std::array<const char*, ROLE_TABLE.size()> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = ROLE_TABLE[i].label;
    return labels;
}();
inline constexpr std::array<const char*, 5> CUSTOMER_TYPES = {"Retail", "Wholesale", "Corporate",
                                                              "Government", "NGO"};
inline constexpr std::array<const char*, 3> MOMO_PROVIDERS = {"MTN Mobile Money", "Airtel Money",
                                                              "Other"};

// A setting's text, with `fallback` also when the stored text is empty (the readers
// marked "or empty" in the register).
std::string setting_or(std::string_view key, std::string_view fallback);

// A rate setting read as a number. When the stored text is not a number (the settings
// screen stores what is typed) the fallback rate is used and `problem` says why, so a
// screen can show it instead of a silently wrong amount.
struct RateSetting {
    double value = 0;
    std::optional<std::string> problem;
};
RateSetting rate_setting(std::string_view key, double fallback);

// Settings that change what is charged, owed or approved (the money settings and the
// approval limits): another till may not set one with a bare "set_setting"; only the
// operation that saves it with its audit entry writes it.
bool setting_is_guarded(std::string_view key);

// The three rates with their defaults.
RateSetting vat_rate();
RateSetting nssf_employee_rate();
RateSetting nssf_employer_rate();

}  // namespace duvarin
