#pragma once
// Shared set-up for the agency tests: a fresh store at a fixed moment, with helpers to
// read balances and to see that a refusal left every table as it was.
#include <gtest/gtest.h>

#include <string>

#include "core/agency/float_accounts.h"
#include "tests/support/shop.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

namespace duvarin::testing {

inline double balance(std::int64_t id) {
    return find_float_account(id)->balance;
}

inline std::int64_t count(const std::string& table) {
    return q1("SELECT COUNT(*) AS n FROM " + table)->integer("n");
}

// Every row of the tables a float operation may write, as text.
inline TableSnapshot snapshot() {
    return snapshot_tables({"float_accounts", "float_txns", "float_checks", "audit_log"});
}

// Runs `fn`, expecting a refusal with exactly `sentence` that changed nothing.
template <class Fn>
void expect_refused(Fn&& fn, const std::string& sentence) {
    TableSnapshot before = snapshot();
    try {
        fn();
        ADD_FAILURE() << "not refused; expected: " << sentence;
    } catch (const UserError& e) {
        EXPECT_EQ(e.what(), sentence);
    }
    EXPECT_EQ(snapshot(), before) << sentence;
}

class FloatTest : public StoreTest {
  protected:
    clock::FixedClock at_{"2026-12-15T10:00:00"};
    // A manager's approval, for the changes that need one.
    const Approval boss_ = testing::manager_approval("boss");

    // An e-float line with a balance put straight into the book.
    static std::int64_t line(const char* name, double amount, const char* provider = "MTN") {
        std::int64_t id = add_float_account(name, 0, provider);
        ex("UPDATE float_accounts SET balance=? WHERE id=?", {amount, id});
        return id;
    }

    static std::int64_t drawer(double amount) {
        std::int64_t id = cash_account_id();
        ex("UPDATE float_accounts SET balance=? WHERE id=?", {amount, id});
        return id;
    }
};

}  // namespace duvarin::testing
