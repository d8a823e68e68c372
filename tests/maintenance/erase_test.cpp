/*
 * Checks that erase_data() first writes a safety copy of the database and then clears the activity
 * tables, with or without the product catalogue. The fixture puts a row in each table named by
 * ERASE_ACTIVITY_TABLES, along with a product, a supplier, a commission band and a user, so the
 * tests can tell what goes from what stays. The parameterised test runs the same checks for both
 * kinds of erase. The remaining tests cover a second erase within the same second, a safety copy
 * that cannot be written and a deletion that fails halfway; after either failure the database must
 * read exactly as before.
 */
#include "core/maintenance/erase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/accounts/users.h"
#include "core/maintenance/restore.h"
#include "tests/maintenance/maintenance_helpers.h"
#include "core/sales/sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/paths.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
namespace fs = std::filesystem;

class EraseTest : public StoreTest {
protected:
    // The product, the supplier and the real sale go in through their own calls first, and the
    // loop then adds one bare row per table. The sales table therefore ends up with two rows,
    // which the safety copies are checked against.
    void SetUp() override {
        soap_ = add_product({.name = "Bar soap", .price = 2500, .stock = 10});
        ex("INSERT INTO suppliers(name) VALUES('Mukwano')");
        // Three bars at 2500 come to the 7500 paid, and the stock falls from 10 to 7.
        complete_sale({line_for(soap_, 3)}, {.paid = 7500.0});
        // A row in every activity table.
        const std::map<std::string, std::string> needs = {
            {"customers", "(name) VALUES('Amina')"},
            {"employees", "(name, gross_salary) VALUES('Okello', 500000)"},
            {"sale_item_lots", "(sale_item_id, batch_id, qty) VALUES(1, 1, 1)"},
            {"store_credit", "(customer_name, amount) VALUES('Amina', 500)"},
            {"day_counters", "(prefix, last) VALUES('R20261201', 4)"},
            {"sale_day_totals", "(day, payment_method, voided) VALUES('2026-12-01', 'Card', 0)"},
            {"momo_day_totals", "(day, provider) VALUES('2026-12-01', 'Airtel')"},
            {"person_day_totals", "(day, person) VALUES('2026-12-01', 'Okello')"},
            {"name_day_totals", "(day, name) VALUES('2026-12-01', 'Salt')"},
            {"cost_qty_totals", "(product_id, day) VALUES(99, '2026-12-01')"},
            {"cost_day_totals", "(day) VALUES('2026-12-01')"},
            {"product_day_lines", "(product_id, day) VALUES(99, '2026-12-01')"},
            {"name_totals", "(name) VALUES('Salt')"},
        };
        // Tables without an entry in the map are filled with DEFAULT VALUES. A table added to the
        // erase list whose columns need a value must get an entry above, or the insert fails here.
        for (const char* table : ERASE_ACTIVITY_TABLES) {
            auto it = needs.find(table);
            ex(std::string("INSERT INTO ") + table +
               (it == needs.end() ? " DEFAULT VALUES" : " " + it->second));
        }
        // Neither this band nor the user below belongs to the activity, so both must outlive
        // either kind of erase.
        ex("INSERT INTO float_comm_bands(provider, kind, min_amt, max_amt, commission) "
           "VALUES('MTN', 'Deposit', 0, 50000, 250)");
        add_user("tom", "secret1", "Tom", "Cashier");
    }
    std::int64_t soap_ = 0;
};

// One kind of erase, with the audit text it must leave and the number of products and suppliers
// that must remain.
struct EraseCase {
    bool keep_catalogue;
    const char* details;
    std::int64_t products, suppliers;
};

class EraseKindTest : public EraseTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseKindTest, ClearsTheActivityAfterASafetyCopy) {
    const EraseCase& c = GetParam();
    clock::FixedClock at("2026-12-15T10:00:00");
    // Read before the erase, to be compared with the same values afterwards.
    std::int64_t taxes = count_rows("taxes");
    std::string settings = get_setting("company_name", "");

    fs::path safety = erase_data(c.keep_catalogue, "boss");

    // The name comes from the fixed clock: 2026-12-15T10:00:00 becomes 20261215-100000.
    EXPECT_EQ(safety, store_.dir() / "before-erase-20261215-100000.db");
    EXPECT_TRUE(is_valid_backup(safety));
    // Two sales in the copy show that it was taken before the deletion. FileDb opens the copy
    // directly, as the store itself is still on the live database.
    EXPECT_EQ(FileDb(safety).scalar("SELECT COUNT(*) FROM sales"), "2");
    // audit_log is left out because the erase writes its own entry there; the lines below check
    // that this entry is the only one and has id 1.
    for (const char* table : ERASE_ACTIVITY_TABLES)
        if (std::string(table) != "audit_log") {
            EXPECT_EQ(count_rows(table), 0) << table;
        }
    auto log = q("SELECT * FROM audit_log");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].integer("id"), 1);
    EXPECT_EQ(log[0].text("username"), "boss");
    EXPECT_EQ(log[0].text("action"), "Data erased");
    EXPECT_EQ(log[0].text("details"), c.details);

    EXPECT_EQ(count_rows("products"), c.products);
    EXPECT_EQ(count_rows("suppliers"), c.suppliers);
    if (c.keep_catalogue) {
        // The erased sale is not put back into stock: of 10 bars 3 were sold, and 7 remain.
        EXPECT_EQ(stock_of(soap_), 7);
    }
    EXPECT_EQ(count_rows("taxes"), taxes);
    EXPECT_EQ(count_rows("float_comm_bands"), 1);
    EXPECT_TRUE(verify_login("tom", "secret1"));
    EXPECT_EQ(get_setting("company_name", ""), settings);
    // The safety copy counts as a manual backup, dated by the fixed clock.
    EXPECT_EQ(get_setting("last_manual_backup", ""), "2026-12-15");

    // The blank slate has removed the soap, so a new product is needed before a sale can be made.
    auto item = c.keep_catalogue ? soap_ : add_product({.name = "Sugar", .stock = 4});
    complete_sale({line_for(item, 1)}, {.paid = 2500.0});
    EXPECT_EQ(q1("SELECT id FROM sales")->integer("id"), 1) << "ids start again";
}

INSTANTIATE_TEST_SUITE_P(KeepOrNot, EraseKindTest,
                         ::testing::Values(EraseCase{true, "kept catalogue", 1, 1},
                                           EraseCase{false, "full blank slate", 0, 0}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the details text with its blanks could not be used.
                             return info.param.keep_catalogue ? "KeepCatalogue" : "BlankSlate";
                         });

// The clock stands still, so both erases would arrive at the same time-stamped name. The second
// has to pick another one; if it overwrote the first, the only copy holding the two sales would be
// lost.
TEST_F(EraseTest, ASecondEraseNeverReplacesTheFirstSafetyCopy) {
    clock::FixedClock at("2026-12-15T10:00:00");
    fs::path first = erase_data();
    fs::path second = erase_data();
    EXPECT_NE(first, second);
    EXPECT_EQ(FileDb(first).scalar("SELECT COUNT(*) FROM sales"), "2");
    EXPECT_EQ(FileDb(second).scalar("SELECT COUNT(*) FROM sales"), "0");
}

TEST_F(EraseTest, NothingIsErasedWhenTheSafetyCopyFails) {
    std::string before = database_content();
    testing_hooks::set_data_dir("/proc");  // exists, but no file can be made there
    EXPECT_ANY_THROW(erase_data());
    // Set back before the comparison, which opens the database file through db_path().
    testing_hooks::set_data_dir(store_.dir());
    EXPECT_EQ(database_content(), before);
}

// The trigger makes the delete on expenses abort. Rows already deleted from other tables must then
// come back, which requires all the deletions to be undone together. The safety copy was finished
// before that and stays on disk.
TEST_F(EraseTest, AFailedDeletionLeavesTheDatabaseAsItWas) {
    clock::FixedClock at("2026-12-15T10:00:00");
    ex("CREATE TRIGGER keep_expenses BEFORE DELETE ON expenses BEGIN "
       "SELECT RAISE(ABORT, 'expenses are locked'); END");
    std::string before = database_content();
    EXPECT_ANY_THROW(erase_data());
    EXPECT_EQ(database_content(), before);
    EXPECT_TRUE(is_valid_backup(store_.dir() / "before-erase-20261215-100000.db"));
}

}  // namespace
}  // namespace duvarin
