#pragma once
// Sales parked at a till, kept in a file on this computer beside the database, so closing
// the program, a restart or a crash does not lose them. They are never shared with other
// tills.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/sales/cart_line.h"

namespace duvarin {

struct ParkedSale {
    std::string customer;  // "Walk-in" when none was typed
    Cart cart;
    std::string label;      // "{HH:MM} · {n} item(s)"
    std::string parked_by;  // the cashier who parked it; empty when unknown
    std::string till;       // the computer it was parked on
    std::string parked_on;  // "YYYY-MM-DD"; empty when unknown
};

// "{database file name}.parked.json" beside the database: a demo run and the business keep
// their parked sales apart.
std::filesystem::path parked_sales_file();

// This computer's name as the parked sales name it.
std::string this_till_name();

struct ParkedRead {
    std::vector<ParkedSale> sales;
    // Set when the file could not be read: it was moved aside under this name so that
    // parking again cannot overwrite it.
    std::optional<std::filesystem::path> set_aside;
};
// A missing file holds none.
ParkedRead read_parked_sales(const std::filesystem::path& file);

// Replaces the file whole (written beside it, then renamed), so a crash while writing
// leaves the old list. No sales removes the file. Throws UserError when it cannot.
void write_parked_sales(const std::filesystem::path& file, const std::vector<ParkedSale>& sales);

// What the till's list shows: the label, who parked it, and the day when not `today`.
std::string parked_caption(const ParkedSale& sale, const std::string& today);

}  // namespace duvarin
