// The product file imported a few products at a time: progress, Cancel, and the lines
// that stay when it stops.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "core/maintenance/product_csv.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class ProductImportTest : public StoreTest {
protected:
    std::filesystem::path write(const std::string& text) {
        auto p = store_.dir() / ("f" + std::to_string(++n_) + ".csv");
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    // A header and `n` products named P1..Pn with 1 in stock.
    std::filesystem::path numbered(int n) {
        std::string text = "name,stock_qty\r\n";
        for (int i = 1; i <= n; ++i) text += "P" + std::to_string(i) + ",1\r\n";
        return write(text);
    }
    int n_ = 0;
};

TEST_F(ProductImportTest, ReportsTheLinesHandledOfTheFilesTotal) {
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    ImportWatch watch{[&](std::size_t done, std::size_t total) { seen.emplace_back(done, total); },
                      [] { return false; }};
    ImportResult r = import_products_from_csv(numbered(60), watch);
    EXPECT_EQ(r.added, 60);
    EXPECT_TRUE(r.problems.empty());
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), (std::pair<std::size_t, std::size_t>{0, 60}));
    EXPECT_EQ(seen.back(), (std::pair<std::size_t, std::size_t>{60, 60}));
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].first, seen[i - 1].first);
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Opening Stock'"), 60);
}

TEST_F(ProductImportTest, CancelStopsBetweenProductsAndKeepsWhatWasImported) {
    std::size_t reached = 0;
    ImportWatch watch{[&](std::size_t done, std::size_t) { reached = done; },
                      [&] { return reached > 0; }};  // Cancel once the first few are in
    ImportResult r = import_products_from_csv(numbered(60), watch);
    ASSERT_GT(r.added, 0);
    ASSERT_LT(r.added, 60);
    EXPECT_EQ(count_rows("products"), r.added);
    EXPECT_EQ(count_rows("stock_adjustments"), r.added);  // no product without its stock
    // Header on line 1: the first product not imported is on line added + 2.
    ASSERT_FALSE(r.problems.empty());
    EXPECT_EQ(r.problems.front(), "Stopped at line " + std::to_string(r.added + 2) +
                                      ": the import was cancelled. The products before that "
                                      "line were imported.");

    // Importing the file again adds the rest and skips those already in.
    ImportResult rest = import_products_from_csv(numbered(60), ImportWatch{});
    EXPECT_EQ(rest.added, 60 - r.added);
    EXPECT_EQ(rest.skipped, r.added);
}

TEST_F(ProductImportTest, NamesAndSuppliersMatchIgnoringCase) {
    add_product({.name = "Sugar 1KG"});
    auto old = add_product({.name = "Salt"});
    ex("UPDATE products SET active=0 WHERE id=?", {old});
    ex("INSERT INTO suppliers(name) VALUES('Acme Distributors')");
    auto file = write("name,supplier\nsugar 1kg,\nSALT,ACME distributors\nsalt,\n");
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        ImportResult r = watched ? import_products_from_csv(file, ImportWatch{})
                                 : import_products_from_csv(file);
        EXPECT_EQ(r.added, watched ? 1 : 0);  // the deactivated Salt does not block SALT
        EXPECT_EQ(r.skipped, watched ? 2 : 3);
    }
    EXPECT_EQ(count_rows("suppliers"), 1);
    EXPECT_EQ(count_rows("products", "name='SALT' AND active=1 AND supplier_id=1"), 1);
}

TEST_F(ProductImportTest, AFailureEndsTheImportKeepingTheLinesBeforeIt) {
    ex("CREATE TRIGGER boom BEFORE INSERT ON stock_adjustments WHEN NEW.qty = 7 "
       "BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    std::string text = "name,stock_qty\n";
    for (int i = 1; i <= 60; ++i) text += "P" + std::to_string(i) + "," + (i == 30 ? "7" : "1") + "\n";
    std::size_t last = 0;
    ImportResult r = import_products_from_csv(
        write(text), ImportWatch{[&](std::size_t done, std::size_t) { last = done; }, {}});
    EXPECT_EQ(r.added, 29);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("disk I/O"), std::string::npos);
    EXPECT_EQ(count_rows("products"), 29);  // P30 is not left behind without its stock
    EXPECT_LT(last, 60u);  // the lines after it were never sent
}

TEST_F(ProductImportTest, FileProblemsAreTheSameAsTheWholeImport) {
    const std::pair<std::string, const char*> cases[] = {
        {"price,qty\n1,2\n", "The file has no 'name' column. Use the template."},
        {"name\nCaf\xE9\n", "The file is not UTF-8 text."},
        {"name,selling_price\nTea,1\n\"Open quote,1\n", "a quoted field is never closed."},
        {"name,stock_qty\nTea,1\nCoffee,1,9\n", "Line 3 has 3 fields but the header has 2"},
    };
    for (const auto& [text, sentence] : cases) {
        SCOPED_TRACE(sentence);
        ImportResult r = import_products_from_csv(write(text), ImportWatch{});
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_NE(r.problems[0].find(sentence), std::string::npos) << r.problems[0];
    }
    EXPECT_EQ(count_rows("products"), 1);  // Tea, from the lines before the bad ones
    EXPECT_EQ(import_products_from_csv(store_.dir() / "nope.csv", ImportWatch{}).problems.size(),
              1u);
}

}  // namespace
}  // namespace duvarin
