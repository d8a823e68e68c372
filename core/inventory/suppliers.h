#pragma once
// The suppliers that products point to.
#include <cstdint>
#include <string>
#include <vector>

namespace duvarin {

struct Supplier {
    std::int64_t id = 0;
    std::string name;
    std::string contact_person;
    std::string phone;
    std::string email;
    std::string supplies;
    std::string notes;
};

// Every supplier, ordered by name.
std::vector<Supplier> list_suppliers();

}  // namespace duvarin
