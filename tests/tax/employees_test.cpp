/*
 * These tests add, list, toggle and delete employees through the public functions and check the
 * rows with direct SQL. A new employee arrives as typed text, and add_employee parses the salary
 * and checks the name before anything is stored. Some states are set by plain UPDATE statements,
 * because they are awkward or impossible to reach through those functions, such as a NULL active
 * flag.
 */
#include "core/tax/employees.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

class EmployeesTest : public StoreTest {
  protected:
    // Counts active and inactive rows alike. COUNT(*) returns one row even for an empty table, so
    // the result can be dereferenced directly.
    std::int64_t count() { return q1("SELECT COUNT(*) AS n FROM employees")->integer("n"); }
};

// The name is trimmed but the position keeps its leading space. The salary may have thousands
// separators: "1,200,000" is stored as the number 1200000. A new employee starts active.
TEST_F(EmployeesTest, SavedAsTypedWithTheSalaryRead) {
    std::int64_t id = add_employee(
        {"  Grace A ", " Cook", "Kitchen", "1,200,000", "TIN 9", "NS-1", "MTN 0772 000000"});
    const Row r = *q1("SELECT * FROM employees WHERE id=?", {id});
    EXPECT_EQ(r.text("name"), "Grace A");
    EXPECT_EQ(r.text("position"), " Cook");
    EXPECT_EQ(r.text("department"), "Kitchen");
    EXPECT_EQ(r.real("gross_salary"), 1'200'000);
    EXPECT_EQ(r.text("tin"), "TIN 9");
    EXPECT_EQ(r.text("nssf_number"), "NS-1");
    EXPECT_EQ(r.text("bank_details"), "MTN 0772 000000");
    EXPECT_EQ(r.integer("active"), 1);
}

TEST_F(EmployeesTest, RefusalsWriteNothing) {
    add_employee({"Grace", "", "", "500000", "", "", ""});
    // Grace is made inactive so that the last case proves the duplicate check also covers people
    // who no longer work here.
    ex("UPDATE employees SET active = 0");
    struct Case {
        NewEmployee e;
        const char* sentence;
    };
    // The members left out of each initialiser stay empty. "nan" and "inf" are listed because
    // common number parsers accept them, yet neither is a usable salary. " GRACE " matches "Grace"
    // after trimming and ignoring case, and the message quotes the trimmed form.
    const std::vector<Case> cases = {
        {{"  ", "", "", "500000"}, "Enter a name and a gross salary."},
        {{"Ann", "", "", ""}, "Enter a name and a gross salary."},
        {{"Ann", "", "", "five hundred"}, "Enter a name and a gross salary."},
        {{"Ann", "", "", "0"}, "Enter a name and a gross salary."},
        {{"Ann", "", "", "-300000"}, "Enter a name and a gross salary."},
        {{"Ann", "", "", "nan"}, "Enter a name and a gross salary."},
        {{"Ann", "", "", "inf"}, "Enter a name and a gross salary."},
        {{" GRACE ", "", "", "300000"}, "An employee named 'GRACE' already exists."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e.name + "/" + c.e.gross_salary);
        try {
            add_employee(c.e);
            ADD_FAILURE() << "saved";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
    }
    // The one row is the Grace added at the start.
    EXPECT_EQ(count(), 1);
}

TEST_F(EmployeesTest, ListHasActiveOnesFirstAndToggleFlips) {
    std::int64_t zed = add_employee({"Zed", "", "", "300000"});
    std::int64_t amy = add_employee({"Amy", "", "", "300000"});
    add_employee({"Bob", "", "", "300000"});
    toggle_employee(amy);
    // NULL counts as not active in the list. Zed was added first but comes last, so insertion
    // order does not decide the position.
    ex("UPDATE employees SET active = NULL WHERE id = ?", {zed});
    std::vector<std::string> names;
    for (const Employee& e : load_staff_view().employees) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Amy", "Zed"}));
    // Zed goes from NULL to 1 and Amy from 0 to 1. With Bob, who was never toggled, that makes
    // three.
    toggle_employee(zed);  // anything but 1 becomes 1
    toggle_employee(amy);
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM employees WHERE active = 1")->integer("n"), 3);
}

TEST_F(EmployeesTest, DeletingAnEmployeeKeepsTheSavedPayroll) {
    std::int64_t id = add_employee({"Grace", "", "", "500000"});
    // The payroll row carries its own copy of the name, so a saved month stays readable after the
    // employee row is gone.
    ex("INSERT INTO payroll(employee_id, employee_name, period, net) VALUES(?, 'Grace', "
       "'2026-03', 423000)",
       {id});
    delete_employee(id);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(q1("SELECT employee_name FROM payroll")->text("employee_name"), "Grace");
}

}  // namespace
}  // namespace duvarin
