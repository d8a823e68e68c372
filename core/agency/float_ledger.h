#pragma once
// The two writes every float movement is made of: a balance change and its transaction row.
// Callers hold a Transaction around them.
#include <cstdint>
#include <string>

namespace duvarin {

struct FloatTxnWrite {
    std::string ts;  // the moment; its first ten characters are the day
    std::int64_t account_id = 0;
    std::string account_name;
    std::string txn_type;
    double amount = 0;
    double commission = 0;
    std::string ref;
    std::string notes;
    std::string username;
};

std::int64_t write_float_txn(const FloatTxnWrite& t);

// Adds to the stored balance, never writing a value read earlier.
void add_to_balance(std::int64_t account_id, double change);

}  // namespace duvarin
