#include "inventory/suppliers.h"

#include "store/db.h"

namespace duvarin {

std::vector<Supplier> list_suppliers() {
    std::vector<Supplier> out;
    for (const Row& r : q("SELECT id, name, contact_person, phone, email, supplies, notes "
                          "FROM suppliers ORDER BY name, id"))
        out.push_back({r.integer("id"), r.text("name"), r.text("contact_person"), r.text("phone"),
                       r.text("email"), r.text("supplies"), r.text("notes")});
    return out;
}

}  // namespace duvarin
