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

// A supplier as the form holds it.
struct NewSupplier {
    std::string name;
    std::string contact_person;
    std::string phone;
    std::string email;
    std::string supplies;
    std::string notes;
};

// Adds the supplier (the name trimmed, the other texts as typed) and gives its id. Throws
// UserError "Enter a supplier name." or "A supplier named '{name}' already exists."
// (letter case ignored); the check and the insert are one transaction.
std::int64_t add_supplier(const NewSupplier& s);

// Products that pointed to the supplier keep its id and then show no supplier.
void delete_supplier(std::int64_t supplier_id);

// What the Suppliers tab shows.
struct SuppliersView {
    std::vector<Supplier> suppliers;
};
SuppliersView load_suppliers_view();

}  // namespace duvarin
