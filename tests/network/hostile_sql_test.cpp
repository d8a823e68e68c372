// A holder of the network password sends SQL meant to crash, read memory or pin the Main
// till: each is refused or stopped with a sentence, and the Main till keeps serving.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/network/lan_fixture.h"
#include "core/network/rpc.h"
#include "tests/network/raw_http.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class HostileSqlTest : public LanTest {
  protected:
    // The Main till's reply to one statement from a client till: "" when it ran.
    std::string refusal(const char* path, const std::string& sql) {
        try {
            _rpc(path, {{"sql", sql}});
            return "";
        } catch (const UserError& e) {
            return e.what();
        }
    }
};

TEST_F(HostileSqlTest, DangerousStatementsAreRefusedAndTheMainTillKeepsServing) {
    become_client();
    struct Case {
        const char* path;
        std::string sql;
        const char* refused_with;  // the start of the Main till's sentence
    } cases[] = {
        // A tokenizer pointer chosen by the sender, then a table using it: a crash before.
        {"/x", "SELECT fts3_tokenizer('evil', x'4141414141414141')", ""},
        {"/x", "CREATE VIRTUAL TABLE t USING fts3(x, tokenize=evil)", ""},
        {"/q", "SELECT hex(fts3_tokenizer('simple'))", ""},
        {"/q", "SELECT length(randomblob(50000000))", "string or blob too big"},
        {"/x", "PRAGMA writable_schema=ON", ""},
        {"/q", "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
               "SELECT count(*) FROM c",
         "The Main till stopped a statement that ran too long."},
        {"/x", "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
               "UPDATE settings SET value = (SELECT count(*) FROM c)",
         "The Main till stopped a statement that ran too long."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        auto started = std::chrono::steady_clock::now();
        std::string why = refusal(c.path, c.sql);
        EXPECT_FALSE(why.empty()) << "ran";
        EXPECT_EQ(why.rfind(c.refused_with, 0), 0u) << why;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6));
        EXPECT_EQ(ping_server("127.0.0.1", port_, kToken).first, true);
    }
    on_main([] { EXPECT_EQ(count_rows("sqlite_master", "name='t'"), 0); });
}

// The checks of the operations hold for a peer too: the Main till's own sentence comes back
// and nothing is written.
TEST_F(HostileSqlTest, ImpossibleValuesSentToCallAreRefused) {
    std::int64_t soda = add_product({.name = "Soda", .price = 1500, .stock = 20});
    become_client();
    auto call = [](const char* fn, WireJson args) -> std::string {
        try {
            _rpc("/call", {{"fn", fn}, {"args", std::move(args)}});
            return "";
        } catch (const UserError& e) {
            return e.what();
        }
    };
    WireJson huge = {{"product_id", nullptr}, {"product_name", "Fee"}, {"qty", 1},
                     {"unit_price", 1e308}, {"line_total", 1e308}};
    EXPECT_EQ(call("complete_sale", WireJson::array({WireJson::array({huge, huge}), "Walk-in",
                                                      "Cash", 0, "amina"})),
              "The sale's total is too large to record.");
    EXPECT_EQ(call("complete_sale",
                   WireJson::array({WireJson::array({{{"product_id", soda},
                                                      {"product_name", "Soda"},
                                                      {"qty", true},
                                                      {"line_total", 1500}}}),
                                    "Walk-in", "Cash", 1500, "amina"})),
              "The quantity of Soda is missing or not a number.");
    EXPECT_EQ(call("deduct_stock", WireJson::array({soda, -5})), "The quantity must be above zero.");
    EXPECT_EQ(call("deduct_stock", WireJson::array({9999, 1})), "Product not found.");
    EXPECT_EQ(call("import_products_from_csv", WireJson::array({"/etc/passwd"})),
              "The Main till imports the file's text, never a file named by another till. Update "
              "this till and import again.");
    on_main([&] {
        EXPECT_EQ(count_rows("sales"), 0);
        EXPECT_EQ(count_rows("stock_adjustments"), 0);
        EXPECT_EQ(stock_of(soda), 20);
    });
}

}  // namespace
}  // namespace duvarin
