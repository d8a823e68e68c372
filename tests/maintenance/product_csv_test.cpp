/*
 * Checks the import of products from CSV files, the template offered for it, and the CSV and UTF-8
 * code beneath it. The import tests write a small file into the test store's directory, import it,
 * and compare both the returned counts and the rows in the database. They settle what happens to
 * duplicates, unreadable numbers, services and expiry dates, and how far an import gets when a
 * file or the database fails. The last two tests use the CSV reader and the UTF-8 check directly,
 * without a store.
 */
#include "core/maintenance/product_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/maintenance/csv.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class ImportTest : public StoreTest {
protected:
    // Each call gets a new file name, so one test can import several files. Binary mode keeps line
    // ends and malformed bytes exactly as given.
    std::filesystem::path write(const std::string& text) {
        auto p = store_.dir() / ("f" + std::to_string(++n_) + ".csv");
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    int n_ = 0;
};

TEST_F(ImportTest, TemplateImportsIntoAGeneralShop) {
    auto path = write_product_csv_template(store_.dir() / "template.csv");
    std::ifstream in(path, std::ios::binary);
    std::string first;
    // getline stops at the line feed and leaves the carriage return in place, so the expected
    // header ends in \r.
    std::getline(in, first);
    EXPECT_EQ(first, "name,category,unit,cost_price,selling_price,stock_qty,reorder_level,sku,vat,"
                     "supplier,expiry_date,kind,commission\r");

    ImportResult r = import_products_from_csv(path);
    EXPECT_EQ(r.added, 3);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_TRUE(r.problems.empty());
    auto sugar = q1("SELECT * FROM products WHERE name='Sugar 1kg'");
    EXPECT_EQ(sugar->real("stock_qty"), 50);
    EXPECT_EQ(sugar->text("sku"), "6001234567");
    EXPECT_EQ(sugar->text("kind"), "Product");
    // Opening stock must be recorded as an adjustment as well as on the product.
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Opening Stock' AND qty=50 AND notes='CSV import'"), 1);
    EXPECT_EQ(count_rows("suppliers", "name='Acme Distributors'"), 1);
    auto hair = q1("SELECT * FROM products WHERE name='Haircut'");
    EXPECT_EQ(hair->text("kind"), "Service");
    EXPECT_EQ(hair->real("commission_pct"), 10);
    EXPECT_EQ(hair->real("stock_qty"), 0);
    EXPECT_EQ(q1("SELECT vat_applicable FROM products WHERE name='Chicken plate'")->integer("vat_applicable"), 1);

    // All three names now exist, so importing the same file again adds nothing and does not raise
    // the stock.
    ImportResult again = import_products_from_csv(path);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.skipped, 3);
}

TEST_F(ImportTest, HeaderCaseOrderAndDefaults) {
    // The header has a byte order mark, blanks, mixed case and its columns swapped. The quoted
    // "4,000" is read as 4000 and "abc" as 0. The line with a blank name counts as neither added
    // nor skipped.
    auto path = write("\xEF\xBB\xBF Selling_Price ,NAME\r\n\"4,000\",Tea\n,  \n5,tea\nabc,Coffee\n");
    ImportResult r = import_products_from_csv(path);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.skipped, 1);  // "tea" after "Tea"
    auto tea = q1("SELECT * FROM products WHERE name='Tea'");
    EXPECT_EQ(tea->real("selling_price"), 4000);
    EXPECT_EQ(tea->text("unit"), "pcs");
    EXPECT_EQ(tea->real("reorder_level"), 5);
    EXPECT_EQ(tea->integer("vat_applicable"), 0);
    EXPECT_TRUE(tea->is_null("expiry_date"));
    EXPECT_TRUE(tea->is_null("supplier_id"));
    EXPECT_EQ(q1("SELECT selling_price FROM products WHERE name='Coffee'")->real("selling_price"), 0);
}

TEST_F(ImportTest, OpeningStockServicesSuppliersAndPharmacyBatches) {
    ex("INSERT INTO suppliers(name) VALUES('Acme Distributors')");
    // Massage is a service, so its stock of 5 is dropped. Rice has a stock that is not a number
    // and gets no opening entry. The unquoted 1,500 splits in two, giving Amoxil eight fields
    // under a header of seven.
    auto path = write("name,stock_qty,kind,supplier,expiry_date,reorder_level,cost_price\n"
                      "Massage,5,service,,,0,\n"
                      "Rice,ten,,acme distributors,,,\n"
                      "Amoxil,20,Product,,2027-01-31,,1,500\n");
    ImportResult r = import_products_from_csv(path);
    EXPECT_EQ(r.added, 2);  // the last line has more fields than the header
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("Line 4"), std::string::npos);
    EXPECT_EQ(q1("SELECT stock_qty FROM products WHERE name='Massage'")->real("stock_qty"), 0);
    // The file says 0, yet the default level of 5 is stored.
    EXPECT_EQ(q1("SELECT reorder_level FROM products WHERE name='Massage'")->real("reorder_level"), 5);
    EXPECT_EQ(count_rows("stock_adjustments"), 0);
    // "acme distributors" matches the existing supplier despite the different case, so no second
    // one is created.
    EXPECT_EQ(count_rows("suppliers"), 1);

    // With this business type, opening stock that has an expiry date also creates a batch. Amoxil
    // was rejected above, so it is not a duplicate now.
    set_setting("business_type", "Pharmacy / Clinic");
    ImportResult ph = import_products_from_csv(
        write("name,stock_qty,expiry_date,cost_price\nAmoxil,20,2027-01-31,1500\n"));
    EXPECT_EQ(ph.added, 1);
    auto batch = q1("SELECT * FROM product_batches");
    EXPECT_EQ(batch->text("batch_no"), "OPENING");
    EXPECT_EQ(batch->real("qty_received"), 20);
    EXPECT_EQ(batch->text("expiry_date"), "2027-01-31");
    EXPECT_EQ(batch->real("cost_price"), 1500);
    EXPECT_EQ(q1("SELECT stock_qty FROM products WHERE name='Amoxil'")->real("stock_qty"), 20);
}

TEST_F(ImportTest, BadFilesGiveASentenceAndWriteNothing) {
    const std::pair<std::string, const char*> cases[] = {
        {"price,qty\n1,2\n", "The file has no 'name' column. Use the template."},
        {"", "The file has no 'name' column. Use the template."},
        {"name\nCaf\xE9\n", "The file is not UTF-8 text."},
        {"name,price\n\"Open quote,1\n", "a quoted field is never closed."},
        {"name\n" + std::string(10 * 1024 * 1024, 'x') + "\n", "a field is longer than"},
    };
    // Each problem must come back as a sentence in the result and not as an exception. The list is
    // asserted to be non-empty before its first entry is read.
    for (const auto& [text, sentence] : cases) {
        ImportResult r = import_products_from_csv(write(text));
        ASSERT_FALSE(r.problems.empty()) << sentence;
        EXPECT_NE(r.problems[0].find(sentence), std::string::npos) << r.problems[0];
        EXPECT_EQ(r.added, 0);
    }
    // A file that cannot be opened is reported in the same way.
    ImportResult missing = import_products_from_csv(store_.dir() / "nope.csv");
    EXPECT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(count_rows("products"), 0);
}

TEST_F(ImportTest, ADatabaseFailureEndsTheImportKeepingEarlierLines) {
    // Only a quantity of 7 sets off the trigger, so A goes in and B fails after its product has
    // been written. C is never added, because the import stops there.
    ex("CREATE TRIGGER boom BEFORE INSERT ON stock_adjustments WHEN NEW.qty = 7 "
       "BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    ImportResult r = import_products_from_csv(write("name,stock_qty\nA,1\nB,7\nC,1\n"));
    EXPECT_EQ(r.added, 1);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(count_rows("products"), 1);  // B is not left behind without its stock
}

TEST(Csv, QuotedFieldsRoundTrip) {
    csv::Record rec = {"plain", "with, comma", "say \"hi\"", "two\nlines", ""};
    // format_record adds no line end of its own, so one is joined on here. The second record has
    // none, to show that the last line may end with the text.
    std::string line = csv::format_record(rec) + "\r\n" + "x,y";
    csv::Reader reader(line);
    EXPECT_EQ(*reader.next(), rec);
    EXPECT_EQ(*reader.next(), (csv::Record{"x", "y"}));
    // An empty result marks the end of the input; the empty last field of the first record must
    // not be confused with it.
    EXPECT_FALSE(reader.next());
}

TEST(Utf8, RejectsMalformedBytes) {
    EXPECT_TRUE(is_valid_utf8("Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80"));
    // Sequences cut short, an overlong form, a surrogate, a value past U+10FFFF and a byte that
    // UTF-8 never uses.
    for (const char* bad : {"\xC3", "\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
        EXPECT_FALSE(is_valid_utf8(bad)) << bad;
}

}  // namespace
}  // namespace duvarin
