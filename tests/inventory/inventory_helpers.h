#pragma once
// What the inventory writes, as text: a refused action must leave it as it was.
#include <string>

#include "core/store/db.h"

namespace duvarin::testing {

inline std::string stock_records() {
    std::string out;
    for (const char* table : {"products", "stock_adjustments", "product_batches", "audit_log",
                              "suppliers"})
        for (const Row& r : q(std::string("SELECT * FROM ") + table + " ORDER BY id")) {
            out += table;
            for (const Value& v : r.values()) out += "|" + v.text("null");
            out += "\n";
        }
    return out;
}

}  // namespace duvarin::testing
