/*
 * These tests pin what a transaction promises: all of its statements stay or none do, whichever
 * exception ends it. Nested transactions can be undone alone, but their commits last only if the
 * outermost one commits. Further tests run a second thread against the store, to show that writers
 * take turns and that a snapshot keeps its view while others commit.
 */
#include "core/store/transaction.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/lock.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

// The table name is joined into the SQL because a bound parameter cannot stand for a table.
// COUNT(*) gives one row even for an empty table, so the result can be used without a check.
std::int64_t count(const char* table) {
    return q1(std::string("SELECT COUNT(*) AS n FROM ") + table)->integer("n");
}

TEST_F(StoreTest, CommittedTransactionKeepsEveryStatement) {
    in_transaction([] {
        ex("INSERT INTO sales(sale_ref, total) VALUES('S1', 100)");
        ex("INSERT INTO sale_items(sale_id, product_name) VALUES(1, 'A')");
    });
    EXPECT_EQ(count("sales"), 1);
    EXPECT_EQ(count("sale_items"), 1);
}

TEST_F(StoreTest, StatementFailingPartWayLeavesNothing) {
    // A trigger makes the second statement fail the way a full disk or a constraint would.
    ex("CREATE TRIGGER fail_items BEFORE INSERT ON sale_items BEGIN "
       "SELECT RAISE(ABORT, 'disk full'); END");
    // The sales insert succeeds before the trigger aborts the next statement, so a zero count for
    // sales proves that finished work was rolled back too. The exception must still reach the
    // caller.
    EXPECT_THROW(in_transaction([] {
                     ex("INSERT INTO sales(sale_ref, total) VALUES('S1', 100)");
                     ex("INSERT INTO sale_items(sale_id, product_name) VALUES(1, 'A')");
                 }),
                 DbError);
    EXPECT_EQ(count("sales"), 0);
    EXPECT_EQ(count("sale_items"), 0);
}

TEST_F(StoreTest, UserErrorRollsBackToo) {
    EXPECT_THROW(in_transaction([] {
                     ex("INSERT INTO customers(name) VALUES('A')");
                     throw UserError("They only owe UGX 9,600.");
                 }),
                 UserError);
    EXPECT_EQ(count("customers"), 0);
}

TEST_F(StoreTest, InnerTransactionJoinsTheOuterOne) {
    {
        Transaction outer;
        ex("INSERT INTO customers(name) VALUES('kept')");
        try {
            // This inner transaction is destroyed by the throw without a commit, which must undo
            // 'undone' and leave 'kept' pending in the outer one.
            Transaction inner;
            ex("INSERT INTO customers(name) VALUES('undone')");
            throw UserError("no");
        } catch (const UserError&) {
        }
        {
            Transaction inner;
            ex("INSERT INTO customers(name) VALUES('joined')");
            inner.commit();
        }
        // Nothing is visible to other connections before the outer commit.
        std::int64_t seen = -1;
        // The outer transaction is still open during this join, so a reader that waited for the
        // writer would hang here. Starting from -1 shows that the count really ran.
        std::thread([&] { seen = count("customers"); }).join();
        EXPECT_EQ(seen, 0);
        outer.commit();
    }
    Rows rows = q("SELECT name FROM customers ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("name"), "kept");
    EXPECT_EQ(rows[1].text("name"), "joined");
}

TEST_F(StoreTest, OuterRollbackUndoesCommittedInnerWork) {
    {
        // Locals are destroyed in reverse order: the committed inner one goes first, then the
        // outer one, whose missing commit discards the row.
        Transaction outer;
        Transaction inner;
        ex("INSERT INTO customers(name) VALUES('x')");
        inner.commit();
    }
    EXPECT_EQ(count("customers"), 0);
}

TEST_F(StoreTest, WritersOnTwoThreadsSerialise) {
    // Read-then-write under a transaction: without serialising, both threads could read
    // the same stock and one decrement would be lost.
    ex("INSERT INTO products(name, stock_qty) VALUES('Soap', 1000)");
    auto take = [] {
        for (int i = 0; i < 100; ++i)
            in_transaction([] {
                // The read sits inside the transaction with the write that depends on it. Two
                // threads taking 100 each from 1000 must leave exactly 800.
                double s = q1("SELECT stock_qty FROM products WHERE id=1")->real("stock_qty");
                ex("UPDATE products SET stock_qty=? WHERE id=1", {s - 1});
            });
    };
    std::thread a(take), b(take);
    a.join();
    b.join();
    EXPECT_EQ(q1("SELECT stock_qty FROM products WHERE id=1")->real("stock_qty"), 800);
}

TEST_F(StoreTest, ReadSnapshotSeesOneMomentWhileOthersCommit) {
    ex("INSERT INTO customers(name) VALUES('before')");
    {
        ReadSnapshot snapshot;
        EXPECT_EQ(count("customers"), 1);
        // The write commits on another thread while the snapshot is open, so a snapshot must not
        // block writers.
        std::thread([] { ex("INSERT INTO customers(name) VALUES('during')"); }).join();
        EXPECT_EQ(count("customers"), 1);  // the report's later queries see the same moment
    }
    EXPECT_EQ(count("customers"), 2);
    {
        Transaction tx;  // inside a transaction a snapshot adds nothing and breaks nothing
        ReadSnapshot snapshot;
        ex("INSERT INTO customers(name) VALUES('in tx')");
        tx.commit();
    }
    EXPECT_EQ(count("customers"), 3);
}

TEST(DbLock, IsReentrant) {
    std::lock_guard a(DB_LOCK());
    // The same thread takes the lock again while holding it; a plain mutex would not allow this.
    std::lock_guard b(DB_LOCK());
    SUCCEED();
}

}  // namespace
}  // namespace duvarin
