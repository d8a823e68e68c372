/*
 * Exercises the database layer the rest of the program queries through: rows and their value
 * kinds, errors, text settings, connections per thread and streamed rows. A statement takes its
 * parameters by position and runs on the calling thread's own connection, unless a remote store
 * has been set, in which case it goes there. Failures surface as DbError, so several tests count
 * rows afterwards to see that nothing was written.
 */
#include "core/store/db.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/store/errors.h"
#include "core/store/row_stream.h"
#include "core/store/paths.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

TEST_F(StoreTest, QueriesReturnRowsByNameAndKeepKinds) {
    // nullptr binds as NULL. The whole number 12 comes back as a real because the column's
    // affinity converts it.
    ex("INSERT INTO products(name, sku, stock_qty) VALUES(?, ?, ?)", {"Sugar 1kg", nullptr, 12});
    Rows rows = q("SELECT id, name, sku, stock_qty, unit FROM products");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].get("id").is_int());
    EXPECT_EQ(rows[0].text("name"), "Sugar 1kg");
    EXPECT_TRUE(rows[0].is_null("sku"));
    EXPECT_TRUE(rows[0].get("stock_qty").is_real());  // REAL affinity
    EXPECT_EQ(rows[0].text("unit"), "pcs");

    EXPECT_TRUE(q("SELECT * FROM products WHERE id = -1").empty());
    EXPECT_FALSE(q1("SELECT * FROM products WHERE id = -1").has_value());
}

TEST_F(StoreTest, ExGivesTheRowIdOnlyAfterAnInsert) {
    auto id1 = ex("INSERT INTO customers(name) VALUES('A')");
    // The leading blanks and lower case check that an insert is recognised however it is written.
    auto id2 = ex("  insert into customers(name) values('B')");
    ASSERT_TRUE(id1 && id2);
    EXPECT_EQ(*id2, *id1 + 1);
    EXPECT_FALSE(ex("UPDATE customers SET phone='1'").has_value());
    EXPECT_FALSE(ex("DELETE FROM customers WHERE name='A'").has_value());
    // Ids are never reused after a delete.
    EXPECT_EQ(*ex("INSERT INTO customers(name) VALUES('C')"), *id2 + 1);
}

TEST_F(StoreTest, ErrorsReachTheCallerAndCommitNothing) {
    EXPECT_THROW(q("SELEC nonsense"), DbError);
    // A new store already holds the admin user, so this insert breaks the unique name and the
    // count stays at 1.
    EXPECT_THROW(ex("INSERT INTO users(username, password_hash) VALUES('admin', 'x')"), DbError);
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM users")->integer("n"), 1);
    EXPECT_THROW(q("SELECT ?", {}), DbError);                  // too few parameters
    EXPECT_THROW(q("SELECT 1", {1}), DbError);                 // too many
    // The whole text is refused, its first statement included: the 14 taxes are still there
    // afterwards.
    EXPECT_THROW(ex("DELETE FROM taxes; DELETE FROM users"), DbError);  // one at a time
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM taxes")->integer("n"), 14);
}

TEST_F(StoreTest, SettingsStoreTextAndKeepEmptyValues) {
    // Doubles take their short form, 0.1 rather than a long run of digits, and 0.0 keeps its
    // decimal point. A true value is stored as "1".
    const std::pair<Value, const char*> forms[] = {
        {Value(0.18), "0.18"}, {Value(0.1), "0.1"}, {Value(0.0), "0.0"}, {Value(0.0765), "0.0765"},
        {Value(1), "1"},       {Value("abc"), "abc"}, {Value(true), "1"}, {Value(""), ""},
    };
    for (const auto& [v, text] : forms) {
        set_setting("k", v);
        EXPECT_EQ(get_setting("k"), std::optional<std::string>(text));
    }
    // Eight writes to the same key leave one row, as each replaces the last.
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM settings WHERE key='k'")->integer("n"), 1);
    EXPECT_EQ(get_setting("k", "fallback"), "");  // stored empty is returned as it is
    EXPECT_EQ(get_setting("absent", "fallback"), "fallback");
    EXPECT_FALSE(get_setting("absent").has_value());
    set_setting("vat_rate", 0.18);
    EXPECT_EQ(q1("SELECT typeof(value) AS t FROM settings WHERE key='vat_rate'")->text("t"), "text");
}

TEST_F(StoreTest, EachThreadHasItsOwnConnection) {
    constexpr int kThreads = 4, kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                ex("INSERT INTO audit_log(action, details) VALUES('t', ?)", {t});
        });
    for (auto& th : threads) th.join();
    // 4 threads with 50 inserts each must give 200; a write lost while another thread held the
    // lock would lower the count.
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM audit_log")->integer("n"), kThreads * kEach);
}

TEST_F(StoreTest, DatabaseRunsInWalWithFullSync) {
    EXPECT_EQ(q1("PRAGMA journal_mode")->text("journal_mode"), "wal");
    // SQLite reports its FULL level as 2. The busy timeout is in milliseconds, so a blocked writer
    // waits up to five seconds before it fails.
    EXPECT_EQ(q1("PRAGMA synchronous")->integer("synchronous"), 2);
    EXPECT_EQ(q1("PRAGMA busy_timeout")->integer("timeout"), 5000);
}

TEST(Connection, NotADatabaseGivesAClearError) {
    testing::TempStore store(false);
    fs::path bogus = store.dir() / "notes.db";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // open below.
    std::ofstream(bogus) << std::string(4096, 'x');
    try {
        Connection::open(bogus);
        FAIL() << "opened a text file";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
        // The message must also name the file, so that the reader knows which path was wrong.
        EXPECT_NE(std::string(e.what()).find(bogus.string()), std::string::npos) << e.what();
    }
}

// Rows streamed by position read as Values read them, from the local file and from a
// Main till alike.
TEST_F(StoreTest, StreamedRowsReadAsValuesDo) {
    // The row mixes a NULL, a fraction, digits given as text and "1,200", since conversions
    // between text and number are where the two ways of reading could differ.
    ex("INSERT INTO products(name, sku, stock_qty, reorder_level, unit) VALUES(?, ?, ?, ?, ?)",
       {"Sugar 1kg", nullptr, 12.5, "7", "1,200"});
    const std::string sql = "SELECT id, name, sku, stock_qty, reorder_level, unit, 3 FROM products";
    // Reads every column as text, real and integer, whatever its kind, and joins the three. The
    // bare 3 in the query has no table column, and so no affinity, behind it.
    auto read_all = [&] {
        std::vector<std::string> out;
        q_each(sql, {}, [&](const RowCursor& r) {
            for (int i = 0; i < 7; ++i)
                out.push_back(r.text(i) + "|" + std::to_string(r.real(i)) + "|" +
                              std::to_string(r.integer(i)));
        });
        return out;
    };
    std::vector<std::string> expected;
    const Rows rows = q(sql);
    for (const Value& v : rows.at(0).values())
        expected.push_back(v.text() + "|" + std::to_string(v.real()) + "|" +
                           std::to_string(v.integer()));
    EXPECT_EQ(read_all(), expected);

    // Stands in for a Main till by answering from a second connection to the same file. Its
    // counter shows that the query really went through it, and call throws because streaming rows
    // should not need it.
    struct SameFile : RemoteStore {
        Connection c = connect();
        int queries = 0;
        Rows query(std::string_view s, const Params& p) override {
            ++queries;
            return c.query(s, p);
        }
        std::optional<std::int64_t> execute(std::string_view s, const Params& p) override {
            return c.execute(s, p);
        }
        nlohmann::ordered_json call(std::string_view, const nlohmann::ordered_json&) override {
            throw std::logic_error("no calls here");
        }
    };
    auto remote = std::make_shared<SameFile>();
    set_remote_store(remote);
    auto through_remote = read_all();
    // The setting is shared, so it is cleared at once to send later queries back to the local
    // file. The test's own pointer keeps the object alive for reading the counter.
    set_remote_store(nullptr);
    EXPECT_EQ(remote->queries, 1);
    EXPECT_EQ(through_remote, expected);
}

}  // namespace
}  // namespace duvarin
