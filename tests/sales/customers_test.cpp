/*
 * Adds, lists and deletes customers in a temporary store and checks what the table then holds.
 * Refusals go through one fixture helper, which compares the customers table before and after the
 * attempt, so a refusal that gives the right sentence but leaves a row behind still fails. The
 * tests share no rows: each adds the customers it needs before it looks for clashes or counts.
 */
#include "core/sales/customers.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

TableSnapshot customers_snapshot() {
    return snapshot_tables({"customers"});
}

class CustomersTest : public StoreTest {
  protected:
    // Only UserError is caught, so any other exception leaves the helper and fails the test.
    // ADD_FAILURE does not return, so the table is still compared after an unwanted add.
    void expect_refused(const NewCustomer& c, const std::string& sentence) {
        TableSnapshot before = customers_snapshot();
        try {
            add_customer(c);
            ADD_FAILURE() << "added; expected: " << sentence;
        } catch (const UserError& e) {
            EXPECT_EQ(e.what(), sentence);
        }
        EXPECT_EQ(customers_snapshot(), before) << sentence;
    }
};

TEST_F(CustomersTest, AddsTrimmedWithTheFirstTypeAndAReadLimit) {
    add_customer({.name = "  Acme Ltd ", .phone = " 0772 000111 ", .email = "a@acme.ug",
                  .tin = "1000", .credit_limit = " 1,500,000 "});
    add_customer({.name = "Bwino Stores", .customer_type = "Wholesale"});
    // Both the order of adding and the alphabet put Acme before Bwino, so the indexes below hold
    // under either order.
    auto all = list_customers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "Acme Ltd");
    EXPECT_EQ(all[0].customer_type, "Retail");
    EXPECT_EQ(all[0].phone, "0772 000111");
    EXPECT_EQ(all[0].credit_limit, 1500000);
    EXPECT_EQ(all[1].customer_type, "Wholesale");
    EXPECT_EQ(all[1].credit_limit, 0);
}

TEST_F(CustomersTest, RefusesWithASentenceAndWritesNothing) {
    // The duplicate cases clash with these two rows. The sentence quotes the new name trimmed but
    // in its own letter case: " Acme LTD " is reported as 'Acme LTD', not as the stored 'ACME
    // Ltd'.
    add_customer({.name = "ACME Ltd"});
    add_customer({.name = "Shop_1 50%"});
    const struct {
        const char* name;
        const char* limit;
        const char* sentence;
    } cases[] = {
        {"   ", "", "Enter a customer name."},
        {"acme ltd", "", "A customer named 'acme ltd' already exists."},
        {" Acme LTD ", "", "A customer named 'Acme LTD' already exists."},
        {"shop_1 50%", "", "A customer named 'shop_1 50%' already exists."},
        {"Kato", "nan", "Credit limit must be a number."},
        {"Kato", "inf", "Credit limit must be a number."},
        {"Kato", "lots", "Credit limit must be a number."},
        {"Kato", "-500", "Credit limit cannot be negative."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" / ") + c.limit);
        expect_refused({.name = c.name, .credit_limit = c.limit}, c.sentence);
    }
}

// Letter case is ignored by comparing lower() of both sides, never by a pattern: an
// underscore or a percent sign matches only itself.
TEST_F(CustomersTest, PatternSignsInANameMatchOnlyThemselves) {
    add_customer({.name = "A_B"});
    add_customer({.name = "50%"});
    // As patterns, A_B would match AxB, 50% would match "50 percent", and % would match every
    // name.
    EXPECT_NO_THROW(add_customer({.name = "AxB"}));
    EXPECT_NO_THROW(add_customer({.name = "50 percent"}));
    EXPECT_NO_THROW(add_customer({.name = "%"}));
    EXPECT_EQ(list_customers().size(), 5u);
}

TEST_F(CustomersTest, DeleteKeepsTheNameOnInvoices) {
    std::int64_t id = add_customer({.name = "Acme Ltd"});
    // The invoice row carries its own copy of the name, which is what must outlive the customer.
    ex("INSERT INTO invoices(number, customer_id, customer_name, total) VALUES('INV-1', ?, "
       "'Acme Ltd', 100)",
       {id});
    delete_customer(id);
    EXPECT_TRUE(list_customers().empty());
    EXPECT_EQ(q1("SELECT customer_name FROM invoices")->text("customer_name"), "Acme Ltd");
}

}  // namespace
}  // namespace duvarin
