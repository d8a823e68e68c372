/*
 * Writes parked sales to a JSON file beside the database and reads them back, then checks what
 * happens when the file is absent, unreadable or cannot be written. Reading a bad file moves it
 * away under another name and reports where, so a later write cannot destroy what it held. The
 * caption test uses no file at all.
 */
#include "core/sales/parked_sales.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/store/errors.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::TempStore;

ParkedSale sugar_sale() {
    CartLine line;
    line.product_id = 7;
    line.product_name = "Sugar 1kg";
    line.unit = "kg";
    line.qty = 2;
    line.unit_price = 4500;
    line.line_total = 9000;
    return {"Amina", {line}, "10:15 · 1 item(s)", "Grace Nakato", "counter-1", "2026-12-15"};
}

TEST(ParkedSales, KeptBesideTheDatabaseUnderItsName) {
    TempStore store;
    EXPECT_EQ(parked_sales_file(), store.dir() / "business_manager.db.parked.json");
}

TEST(ParkedSales, WhatIsWrittenIsReadBackWhole) {
    TempStore store;
    const auto file = parked_sales_file();
    EXPECT_TRUE(read_parked_sales(file).sales.empty());  // none parked yet: no file

    // The second sale has an empty cart and blank fields, to show that such a sale is kept and not
    // taken for a damaged one.
    write_parked_sales(file, {sugar_sale(), {"Walk-in", {}, "10:20 · 0 item(s)", "", "", ""}});
    ParkedRead read = read_parked_sales(file);
    ASSERT_EQ(read.sales.size(), 2u);
    EXPECT_FALSE(read.set_aside);
    const ParkedSale& p = read.sales[0];
    EXPECT_EQ(p.customer, "Amina");
    EXPECT_EQ(p.label, "10:15 · 1 item(s)");
    EXPECT_EQ(p.parked_by, "Grace Nakato");
    EXPECT_EQ(p.till, "counter-1");
    EXPECT_EQ(p.parked_on, "2026-12-15");
    ASSERT_EQ(p.cart.size(), 1u);
    EXPECT_EQ(p.cart[0].product_id, 7);
    EXPECT_EQ(p.cart[0].product_name, "Sugar 1kg");
    EXPECT_DOUBLE_EQ(p.cart[0].qty, 2);
    EXPECT_DOUBLE_EQ(p.cart[0].line_total, 9000);
    EXPECT_EQ(read.sales[1].customer, "Walk-in");

    // The last sale taken back leaves no file behind.
    write_parked_sales(file, {});
    // Writing an empty list removes the file, and a missing file reads as no sales, so both ways
    // of having none agree.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(read_parked_sales(file).sales.empty());
}

TEST(ParkedSales, AnUnreadableFileIsSetAsideNotOverwritten) {
    TempStore store;
    const auto file = parked_sales_file();
    // Broken JSON, JSON that is not a list, and a list whose entry has no cart: one bad entry is
    // enough to set the whole file aside.
    for (const char* text : {"{ half a list", "{\"not\": \"a list\"}", "[{\"label\": \"no cart\"}]"}) {
        { std::ofstream(file) << text; }
        ParkedRead read = read_parked_sales(file);
        EXPECT_TRUE(read.sales.empty()) << text;
        ASSERT_TRUE(read.set_aside) << text;
        // The name is the same in each round, so a newer unreadable file replaces the one set
        // aside earlier.
        EXPECT_EQ(*read.set_aside, std::filesystem::path(file.string() + ".unreadable"));
        std::ifstream kept(*read.set_aside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(ParkedSales, AFolderThatCannotBeWrittenIsSaidPlainly) {
    TempStore store;
    // The folder "missing" is never made, so the file cannot be opened for writing.
    const auto file = store.dir() / "missing" / "x.parked.json";
    try {
        write_parked_sales(file, {sugar_sale()});
        FAIL() << "no error";
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), "Could not save the parked sales on this computer.");
    }
}

TEST(ParkedSales, CaptionNamesWhoParkedAndAnOlderDay) {
    struct Case {
        std::string parked_by, parked_on, caption;
    } cases[] = {
        {"Grace", "2026-12-16", "10:15 · 1 item(s) · Grace"},
        {"Grace", "2026-12-15", "2026-12-15 10:15 · 1 item(s) · Grace"},
        {"", "", "10:15 · 1 item(s)"},
    };
    for (const Case& c : cases) {
        // Today is the 16th: a sale parked on the 15th gets its date in front, one from today does
        // not. An empty name or day adds nothing, not even a separator.
        ParkedSale p{"Walk-in", {}, "10:15 · 1 item(s)", c.parked_by, "till", c.parked_on};
        EXPECT_EQ(parked_caption(p, "2026-12-16"), c.caption);
    }
}

}  // namespace
}  // namespace duvarin
