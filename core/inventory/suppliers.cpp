/*
 * Lists, adds and deletes suppliers in the store. Adding goes through a declared operation, whose
 * argument type turns the form's six texts into a positional array and back, and whose body checks
 * the name and inserts the row. Listing and deleting are single statements without that step, and
 * the tab's view is just the list.
 */
#include "core/inventory/suppliers.h"

#include <array>

#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
struct AddSupplierArgs {
    // Position ties the names to the values: to_wire and from_wire must keep this same order, or a
    // phone number would land in the email field.
    static constexpr std::array<const char*, 6> kNames{"name",  "contact_person", "phone",
                                                       "email", "supplies",       "notes"};
    static constexpr std::size_t kRequired = 1;
    NewSupplier s;

    WireJson to_wire() const {
        return WireJson::array({s.name, s.contact_person, s.phone, s.email, s.supplies, s.notes});
    }
    static AddSupplierArgs from_wire(const WireArgs& a) {
        return {{a.text(0), a.text(1), a.text(2), a.text(3), a.text(4), a.text(5)}};
    }
};

// The name check and the insert in one transaction: two tills adding the same name at
// once cannot both pass the check.
std::int64_t add_supplier_here(const AddSupplierArgs& args) {
    const NewSupplier& s = args.s;
    const std::string name = trimmed(s.name);
    if (name.empty()) throw UserError("Enter a supplier name.");
    // Opened after the blank-name check, so an empty name costs no transaction, and before the
    // lookup, so that the check and the insert share it.
    Transaction tx;
    // lower() on both sides, not LIKE: "_" and "%" in a name are plain letters.
    if (q1("SELECT id FROM suppliers WHERE lower(name) = lower(?)", {name}))
        throw UserError("A supplier named '" + name + "' already exists.");
    // The trimmed name is stored, the same text the lookup compared, so " Acme " is refused once
    // "Acme" exists.
    std::int64_t id = *ex(
        "INSERT INTO suppliers(name, contact_person, phone, email, supplies, notes) "
        "VALUES(?,?,?,?,?,?)",
        {name, s.contact_person, s.phone, s.email, s.supplies, s.notes});
    tx.commit();
    return id;
}
const Operation<AddSupplierArgs, std::int64_t> ADD_SUPPLIER{"add_supplier", add_supplier_here};
}  // namespace

std::vector<Supplier> list_suppliers() {
    std::vector<Supplier> out;
    // The id settles the order of equal names, so the list does not shuffle between reads.
    for (const Row& r : q("SELECT id, name, contact_person, phone, email, supplies, notes "
                          "FROM suppliers ORDER BY name, id"))
        out.push_back({r.integer("id"), r.text("name"), r.text("contact_person"), r.text("phone"),
                       r.text("email"), r.text("supplies"), r.text("notes")});
    return out;
}

std::int64_t add_supplier(const NewSupplier& s) {
    return ADD_SUPPLIER({s});
}

void delete_supplier(std::int64_t supplier_id) {
    ex("DELETE FROM suppliers WHERE id=?", {supplier_id});
}

SuppliersView load_suppliers_view() {
    return {list_suppliers()};
}

}  // namespace duvarin
