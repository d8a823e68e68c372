/*
 * Adds, lists and deletes suppliers, checking the stored rows through the view or with direct
 * queries. Names are trimmed and must be unique among suppliers regardless of letter case, and a
 * refused name leaves the table as it was. Deletion removes only the supplier, so its products
 * keep an id that no longer matches a row.
 */
#include "core/inventory/suppliers.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Taken before and after each refused add, to show that no row was added or altered.
TableSnapshot suppliers_snapshot() {
    return snapshot_tables({"suppliers"});
}

class SuppliersTest : public StoreTest {};

TEST_F(SuppliersTest, AddsTheNameTrimmedAndTheRestAsTypedOrderedByName) {
    // The blanks around the name and the contact person show the difference: the first are
    // trimmed, the second stored as typed.
    add_supplier({.name = "  Kampala Pharma ", .contact_person = " Sarah ", .phone = "0772 111222",
                  .email = "sales@kp.ug", .supplies = "Medicines", .notes = "Pays in 30 days"});
    add_supplier({.name = "Bidco"});
    SuppliersView v = load_suppliers_view();
    ASSERT_EQ(v.suppliers.size(), 2u);
    EXPECT_EQ(v.suppliers[0].name, "Bidco");
    // A field left out when adding reads back as an empty text.
    EXPECT_EQ(v.suppliers[0].phone, "");
    const Supplier& kp = v.suppliers[1];
    EXPECT_EQ(kp.name, "Kampala Pharma");
    EXPECT_EQ(kp.contact_person, " Sarah ");
    EXPECT_EQ(kp.phone, "0772 111222");
    EXPECT_EQ(kp.email, "sales@kp.ug");
    EXPECT_EQ(kp.supplies, "Medicines");
    EXPECT_EQ(kp.notes, "Pays in 30 days");
}

TEST_F(SuppliersTest, RefusesABlankNameOrATwinInOtherLetterCase) {
    add_supplier({.name = "Kampala Pharma"});
    add_supplier({.name = "Shop_1 50%"});
    // As a LIKE pattern, "A_B" or "A%" would match this name and be refused as a twin; it is here
    // so the last adds can catch that.
    add_supplier({.name = "AxB"});
    const struct {
        const char* name;
        const char* sentence;
    } cases[] = {
        {"", "Enter a supplier name."},
        {" \t ", "Enter a supplier name."},
        {"KAMPALA pharma", "A supplier named 'KAMPALA pharma' already exists."},
        {"  kampala pharma  ", "A supplier named 'kampala pharma' already exists."},
        {"shop_1 50%", "A supplier named 'shop_1 50%' already exists."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TableSnapshot before = suppliers_snapshot();
        try {
            add_supplier({.name = c.name, .phone = "0700"});
            ADD_FAILURE() << "added; expected: " << c.sentence;
        } catch (const UserError& e) {
            // The sentence quotes the name as typed but trimmed, not the stored spelling.
            EXPECT_STREQ(e.what(), c.sentence);
        }
        EXPECT_EQ(suppliers_snapshot(), before);
    }
    // "_" and "%" are plain letters, not patterns.
    EXPECT_NO_THROW(add_supplier({.name = "A_B"}));
    EXPECT_NO_THROW(add_supplier({.name = "A%"}));
    // An existing name that is only the start of a new one does not make a twin.
    EXPECT_NO_THROW(add_supplier({.name = "Kampala Pharma Ltd"}));
}

TEST_F(SuppliersTest, DeletingLeavesItsProductsPointingAtNothing) {
    std::int64_t kp = add_supplier({.name = "Kampala Pharma"});
    std::int64_t bidco = add_supplier({.name = "Bidco"});
    std::int64_t panadol = add_product({.name = "Panadol"});
    std::int64_t oil = add_product({.name = "Cooking oil"});
    ex("UPDATE products SET supplier_id=? WHERE id=?", {kp, panadol});
    // Bidco's product is the control: its link must survive the deletion of the other supplier.
    ex("UPDATE products SET supplier_id=? WHERE id=?", {bidco, oil});

    delete_supplier(kp);
    ASSERT_EQ(load_suppliers_view().suppliers.size(), 1u);
    EXPECT_EQ(load_suppliers_view().suppliers[0].name, "Bidco");
    // The LEFT JOIN keeps Panadol in the result although its supplier is gone; an inner join would
    // drop the row.
    auto names = q("SELECT p.name, p.supplier_id, s.name AS supplier FROM products p "
                   "LEFT JOIN suppliers s ON s.id = p.supplier_id ORDER BY p.id");
    ASSERT_EQ(names.size(), 2u);
    // Code that reads supplier_id must therefore allow for an id without a supplier, not just for
    // NULL.
    EXPECT_EQ(names[0].integer("supplier_id"), kp);  // the id stays
    EXPECT_TRUE(names[0].get("supplier").is_null());
    EXPECT_EQ(names[1].text("supplier"), "Bidco");
}

}  // namespace
}  // namespace duvarin
