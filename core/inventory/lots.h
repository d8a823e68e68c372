#pragma once
// A pharmacy's medicine lots: days to expiry, writing a lot off, receiving a new one, and
// the register of prescription-only and controlled medicines dispensed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/inventory/movements.h"

#include "core/accounts/approval.h"

namespace duvarin {

// The status of a lot by its days to expiry; nothing (no date, or one that is not a real
// date) gives "—".
std::string lot_status(std::optional<int> days_left);
// Days left to the expiry text (blanks trimmed, its first ten characters read as
// "YYYY-MM-DD"); nothing when there is no real date.
std::optional<int> lot_days_left(std::string_view expiry);

struct LotLine {
    std::int64_t batch_id = 0;
    std::string product;
    std::string batch_no;
    std::string expiry;  // as stored, blanks trimmed; empty when none
    std::optional<int> days_left;
    double qty = 0;
    double value = 0;  // remaining quantity times the lot's unit cost
    std::string status;
};

// Lots with something left: dated ones by expiry, earliest first, then undated ones.
struct LotsView {
    std::vector<LotLine> lots;
    std::string currency;
};
LotsView load_lots_view();

// Zeroes the lot, lowers its product's stock by what it held (never below 0) and logs an
// "Expired write-off". False, with nothing written, when the lot is gone or holds nothing.
// A lot worth more at cost than the write-off limit (write_off_limit.h) needs `approval`
// from a manager, audited "Stock written off" naming `username` and the approver.
bool write_off_lot(std::int64_t batch_id, const Approval& approval = {},
                   const std::string& username = "");

// What the lot's stock is worth at cost, when writing it off needs a manager's approval.
std::optional<double> lot_write_off_needing_approval(std::int64_t batch_id);

// What the Receive Stock form sends, as typed.
struct ReceivedLot {
    std::int64_t product_id = 0;
    std::string batch_no;
    std::string expiry;
    std::string qty;
    std::string unit_cost;
};
// Checks the typed lot and receives it with the note "Stock received"; gives the quantity
// received. Throws UserError "Enter a quantity." (blank, not a number, 0 or less),
// "Unit cost must be a number, like 2500." / "Unit cost cannot be below zero.",
// "Expiry date must be a date like 2026-12-31." before anything is stored.
double receive_lot(const ReceivedLot& lot);

struct RegisterLine {
    std::string date;
    std::string receipt;  // the sale reference, with " (voided)" after a voided sale's
    std::string medicine;
    double qty = 0;
    std::string batch_no;
    std::string prescriber;
    std::string rx_no;
    std::string served_by;
};
inline constexpr int REGISTER_SIZE = 1000;
// Sale lines of products whose dispensing class is now "POM" or "Controlled", newest line
// first, at most REGISTER_SIZE; voided sales included and marked.
std::vector<RegisterLine> load_controlled_register();

struct ReceiveView {
    std::vector<ProductChoice> products;
};
ReceiveView load_receive_view();

}  // namespace duvarin
