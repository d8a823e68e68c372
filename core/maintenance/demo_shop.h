#pragma once
// The sample shop that a seller or a new owner can try the program on.
#include <array>
#include <string>

namespace duvarin {

struct DemoProduct {
    const char* name;
    const char* category;
    const char* unit;
    double cost_price;
    double selling_price;
    double opening_stock;
};

inline constexpr std::array<DemoProduct, 9> DEMO_PRODUCTS = {{
    {"Sugar 1kg", "Food & Beverages", "kg", 3200, 4000, 50},
    {"Cooking oil 1L", "Food & Beverages", "bottle", 7500, 9500, 40},
    {"Bar soap", "Household", "pc", 1800, 2500, 60},
    {"Bread loaf", "Food & Beverages", "loaf", 4000, 5500, 25},
    {"Milk 500ml", "Food & Beverages", "pc", 1500, 2200, 45},
    {"Rice 2kg", "Food & Beverages", "kg", 6000, 8000, 35},
    {"Airtime card 5,000", "Airtime", "pc", 4800, 5000, 80},
    {"Soda 500ml", "Drinks", "pc", 1400, 2000, 72},
    {"Washing powder 1kg", "Household", "pc", 5200, 6500, 8},
}};

// Loads the sample shop (products with opening stock, three sales, one expense, the
// business name) into the current database and gives yes; `username` is the cashier of
// the sample sales and the user of the audit entry "Demo data". All or nothing. Throws
// UserError, writing nothing, when the database has any sale or product, or on a client
// till (the sample would land in the Main till's shared records).
bool seed_demo_shop(const std::string& username = "admin");

}  // namespace duvarin
