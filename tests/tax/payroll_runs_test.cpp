/*
 * These tests take a monthly payroll run from preview through saving to deletion. Preview and save
 * both work on the active employees in name order, and a saved row keeps the figures of that
 * moment even if the salary changes later. A month can be saved once and must be deleted before it
 * is run again. A run is written completely or not at all.
 */
#include "core/tax/payroll_runs.h"

#include <gtest/gtest.h>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

class PayrollRunTest : public StoreTest {
  protected:
    void SetUp() override {
        // Bob has the lower id but Alice comes first by name, so the expected order cannot come
        // from the ids. Carol is inactive and must not appear in any run.
        ex("INSERT INTO employees(id, name, gross_salary, active) VALUES"
           "(1, 'Bob', 500000, 1), (2, 'Alice', 300000, 1), (3, 'Carol', 1000000, 0)");
    }
    std::int64_t rows(const char* period) {
        return q1("SELECT COUNT(*) AS n FROM payroll WHERE period = ?", {period})->integer("n");
    }
    // Holds the time still for the whole test, so created_at can be compared exactly.
    clock::FixedClock at_{"2026-03-31T17:30:00"};
};

TEST_F(PayrollRunTest, PreviewAndSaveCoverActiveEmployeesByName) {
    auto lines = payroll_preview(5'000);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].employee_name, "Alice");
    EXPECT_EQ(lines[1].employee_name, "Bob");
    PayrollTotals t = payroll_totals(lines);
    // Alice nets 300,000 - 6,500 - 15,000 - 5,000 = 273,500 and Bob 500,000 - 52,000 - 25,000 -
    // 5,000 = 418,000. The NSSF total adds the employee and employer shares, although the employer
    // share is not taken from net pay.
    EXPECT_EQ(t.net, 273'500 + 418'000);
    EXPECT_EQ(t.paye, 6'500 + 52'000);
    EXPECT_EQ(t.nssf, 15'000 + 30'000 + 25'000 + 50'000);

    // The period is trimmed before it is stored, and the return value is the number of rows
    // written.
    EXPECT_EQ(save_payroll_run(" 2026-03 ", 5'000), 2u);
    Rows saved = q("SELECT * FROM payroll ORDER BY id");
    ASSERT_EQ(saved.size(), 2u);
    const Row& a = saved[0];
    EXPECT_EQ(a.integer("employee_id"), 2);
    EXPECT_EQ(a.text("employee_name"), "Alice");
    EXPECT_EQ(a.text("period"), "2026-03");
    EXPECT_EQ(a.real("gross"), 300'000);
    EXPECT_EQ(a.real("paye"), 6'500);
    EXPECT_EQ(a.real("nssf_employee"), 15'000);
    EXPECT_EQ(a.real("nssf_employer"), 30'000);
    EXPECT_EQ(a.real("lst"), 5'000);
    EXPECT_EQ(a.real("net"), 273'500);
    EXPECT_EQ(a.text("created_at"), "2026-03-31T17:30:00");
}

TEST_F(PayrollRunTest, AMonthIsSavedOnceUntilItIsDeleted) {
    save_payroll_run("2026-03");
    // The raise shows which salary a row was built from: 500,000 must stay in the saved month, and
    // 900,000 appears once the month has been deleted and run again.
    ex("UPDATE employees SET gross_salary = 900000 WHERE id = 1");
    try {
        save_payroll_run("2026-03");
        FAIL() << "saved twice";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(),
                     "Payroll for 2026-03 is already saved. Delete it in History to re-run.");
    }
    EXPECT_EQ(rows("2026-03"), 2);
    EXPECT_EQ(q1("SELECT gross FROM payroll WHERE employee_id = 1")->real("gross"), 500'000);

    // Deleting a month with no rows is not an error and reports 0. The period is trimmed here as
    // well, so it matches what saving stored.
    EXPECT_EQ(delete_payroll_period("2026-04"), 0u);
    EXPECT_EQ(delete_payroll_period(" 2026-03 "), 2u);
    EXPECT_EQ(save_payroll_run("2026-03"), 2u);
    EXPECT_EQ(q1("SELECT gross FROM payroll WHERE employee_id = 1")->real("gross"), 900'000);
}

// A blank period returns 0 without an exception, while a valid period with nobody active raises a
// UserError.
TEST_F(PayrollRunTest, NothingIsWrittenWithoutAPeriodOrActiveEmployees) {
    EXPECT_EQ(save_payroll_run("  "), 0u);
    EXPECT_EQ(delete_payroll_period(""), 0u);
    ex("UPDATE employees SET active = 0");
    // The inner handler checks the sentence and rethrows, so EXPECT_THROW can still check the
    // type. Without the rethrow the outer check would see no exception.
    EXPECT_THROW(
        {
            try {
                save_payroll_run("2026-03");
            } catch (const UserError& e) {
                EXPECT_STREQ(e.what(), "Add active employees first.");
                throw;
            }
        },
        UserError);
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM payroll")->integer("n"), 0);
}

TEST_F(PayrollRunTest, AFailureHalfWayLeavesNoPartOfTheMonth) {
    // Rows are written in name order, so Alice is already inserted when the trigger stops Bob.
    ex("CREATE TRIGGER no_bob BEFORE INSERT ON payroll WHEN NEW.employee_name = 'Bob' "
       "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    EXPECT_THROW(save_payroll_run("2026-03"), DbError);
    EXPECT_EQ(rows("2026-03"), 0);  // Alice's row went back too
    ex("DROP TRIGGER no_bob");
    // Saving works at once after the failure. A leftover row would have made the month count as
    // already saved.
    EXPECT_EQ(save_payroll_run("2026-03"), 2u);
}

TEST_F(PayrollRunTest, APeriodNotWrittenAsAMonthIsRefused) {
    // The accepted form is a four-digit year, a hyphen and a two-digit month from 01 to 12. The
    // cases break the width, the separator, the range or the length, and a full date is refused
    // too.
    for (const char* period : {"2026-3", "2026/03", "March 2026", "2026-13", "2026-00",
                               "26-03-01", "2026-03-01"}) {
        SCOPED_TRACE(period);
        try {
            save_payroll_run(period);
            ADD_FAILURE() << "saved";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "The pay period must be a month written like 2026-03.");
        }
    }
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM payroll")->integer("n"), 0);
    EXPECT_TRUE(is_pay_period("2026-12"));
    EXPECT_TRUE(is_pay_period("2026-01"));
}

TEST_F(PayrollRunTest, TheLstIsReadByTheOneNumberReader) {
    struct Case {
        const char* typed;
        double lst;
    };
    // Text that is empty, unreadable or not finite counts as no tax, whereas a negative number is
    // refused, since it would raise net pay.
    for (const Case& c : std::vector<Case>{
             {"", 0}, {"abc", 0}, {"nan", 0}, {"inf", 0}, {"5,000", 5000}, {" 250.5 ", 250.5}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(read_lst(c.typed), c.lst);
    }
    try {
        read_lst("-5000");
        ADD_FAILURE() << "read";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "LST cannot be negative.");
    }
    // Saving checks the sign itself, so a caller that did not go through read_lst is stopped as
    // well.
    EXPECT_THROW(save_payroll_run("2026-03", -5000), UserError);
    EXPECT_EQ(rows("2026-03"), 0);
}

}  // namespace
}  // namespace duvarin
