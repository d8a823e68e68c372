// A holder of the network password sends SQL meant to crash, read memory or pin the Main
// till: each is refused or stopped with a sentence, and the Main till keeps serving.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/network/lan_fixture.h"
#include "core/network/rpc.h"
#include "tests/network/raw_http.h"
#include "core/store/errors.h"
#include "core/agency/float_accounts.h"
#include "core/network/remote_statements.h"
#include "core/store/audit.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class HostileSqlTest : public LanTest {
  protected:
    // The Main till's reply to one whole operation from a client till: "" when it ran.
    static std::string call(const char* fn, WireJson args) {
        try {
            _rpc("/call", {{"fn", fn}, {"args", std::move(args)}});
            return "";
        } catch (const UserError& e) {
            return e.what();
        }
    }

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
               "INSERT INTO suppliers(name) SELECT count(*) FROM c",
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

// Who may do what, money's own book and its trail change only through the operations that
// check approvals and write the audit entry: a statement on one of those tables, or a
// trigger that would write one later, is refused and changes nothing; every other
// statement a till sends still runs.
TEST_F(HostileSqlTest, StatementsOnProtectedTablesAreRefused) {
    manager_approval("boss");
    add_float_account("MTN", 5000, "MTN");
    log_audit("boss", "Void sale", "S1");
    const auto protected_rows = [] {
        return snapshot_tables({"users", "audit_log", "float_accounts", "float_txns", "taxes",
                                "float_comm_bands", "settings", "sign_in_failures"});
    };
    const TableSnapshot before = protected_rows();
    become_client();
    const char* const statements[] = {
        "UPDATE users SET role = 'Admin'",
        "UPDATE Users SET password_hash = 'x' WHERE username = 'boss'",
        "INSERT INTO main.users(username, password_hash, role) VALUES('eve', 'x', 'Admin')",
        "REPLACE INTO users(id, username, password_hash, role) VALUES(1, 'admin', 'x', 'Admin')",
        "DELETE FROM audit_log",
        "UPDATE audit_log SET username = 'eve'",
        "INSERT INTO audit_log(ts, username, action, approved_by) VALUES('', 'eve', 'Void sale', "
        "'boss')",
        "UPDATE float_accounts SET balance = 1e9",
        "INSERT INTO float_txns(account_id, amount) VALUES(1, 1000)",
        "DELETE FROM float_comm_bands",
        "UPDATE taxes SET rate = 0",
        "INSERT INTO settings(key, value) VALUES('vat_rate', '0') ON CONFLICT(key) DO UPDATE "
        "SET value = excluded.value",
        "DELETE FROM sign_in_failures",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(refusal("/x", sql), PROTECTED_TABLE_REFUSAL);
    }
    for (const char* sql : {
             "CREATE TRIGGER t AFTER INSERT ON sales BEGIN UPDATE users SET role = 'Admin'; END",
             "CREATE TEMP TRIGGER t AFTER INSERT ON sales BEGIN DELETE FROM audit_log; END",
             "DROP TABLE audit_log",
             "ALTER TABLE users ADD COLUMN eve TEXT",
             "CREATE VIEW v AS SELECT * FROM users",
             "INSERT INTO suppliers(name) VALUES('x'); DELETE FROM users",
         }) {
        SCOPED_TRACE(sql);
        EXPECT_NE(refusal("/x", sql), "");
    }
    EXPECT_EQ(refusal("/x", "INSERT INTO suppliers(name) VALUES('Acme')"), "");
    EXPECT_EQ(refusal("/x", "UPDATE products SET reorder_level = 3"), "");
    on_main([&] {
        EXPECT_EQ(protected_rows(), before);
        EXPECT_EQ(count_rows("sqlite_master", "type IN ('trigger', 'view') AND name NOT GLOB 'totals_*'"), 0);
        EXPECT_EQ(count_rows("suppliers", "name='Acme'"), 1);
    });
}

// A bare setting or audit entry from a peer cannot change money or forge an approval.
TEST_F(HostileSqlTest, PeersSetNoMoneySettingAndAddNoBareAuditEntry) {
    become_client();
    for (const char* key : {"vat_rate", "currency", "nssf_employer_rate", "country"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(call("set_setting", WireJson::array({key, "0"})),
                  "The setting " + std::string(key) +
                      " changes money: save it from the Settings page of a till.");
    }
    EXPECT_EQ(call("set_setting", WireJson::array({"setup_done", "0"})),
              "The quick setup of a shop cannot be undone from another till.");
    EXPECT_EQ(call("log_audit", WireJson::array({"boss", "Void sale", "S1"})), "not allowed");
    // What tills set every day still goes.
    set_setting("company_phone", "0772 000000");
    set_setting("setup_done", "1");
    on_main([] {
        EXPECT_EQ(get_setting("vat_rate", ""), "0.18");
        EXPECT_EQ(get_setting("company_phone", ""), "0772 000000");
        EXPECT_EQ(count_rows("audit_log"), 0);
    });
}

// The checks of the operations hold for a peer too: the Main till's own sentence comes back
// and nothing is written.
TEST_F(HostileSqlTest, ImpossibleValuesSentToCallAreRefused) {
    std::int64_t soda = add_product({.name = "Soda", .price = 1500, .stock = 20});
    become_client();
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
