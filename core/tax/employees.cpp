/*
 * Keeps the employees table: adds, toggles and deletes staff, and reads the list for the screen.
 * Adding goes through ADD_EMPLOYEE, an Operation whose argument struct can travel as a JSON array,
 * while toggling and deleting are single SQL statements. The active flag decides who is paid,
 * since payroll_preview picks rows with active = 1.
 */
#include "core/tax/employees.h"

#include <array>

#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// kNames, to_wire and from_wire share one order, so position 3 is the salary in all three; a new
// field has to go into each at the same place.
struct AddEmployeeArgs {
    static constexpr std::array<const char*, 7> kNames{
        "name", "position", "department", "gross_salary", "tin", "nssf_number", "bank_details"};
    static constexpr std::size_t kRequired = 4;
    NewEmployee e;

    WireJson to_wire() const {
        return WireJson::array({e.name, e.position, e.department, e.gross_salary, e.tin,
                                e.nssf_number, e.bank_details});
    }
    static AddEmployeeArgs from_wire(const WireArgs& a) {
        return {{a.text(0), a.text(1), a.text(2), a.text(3), a.text(4), a.text(5), a.text(6)}};
    }
};

// The name check and the insert in one transaction: two tills adding the same person at
// once cannot both pass the check.
std::int64_t add_employee_here(const AddEmployeeArgs& args) {
    const NewEmployee& e = args.e;
    std::string name = trimmed(e.name);
    const TypedAmount salary = read_typed_amount(e.gross_salary);
    // Checked before the transaction opens, so bad input never reaches the database. A salary of 0
    // is refused too.
    if (name.empty() || salary.kind != TypedAmount::Amount || salary.value <= 0)
        throw UserError("Enter a name and a gross salary.");
    Transaction tx;
    // lower() on both sides, not LIKE: "_" and "%" in a name are plain letters.
    if (q1("SELECT id FROM employees WHERE lower(name) = lower(?)", {name}))
        throw UserError("An employee named '" + name + "' already exists.");
    // active is written as 1, so the next payroll run includes the employee.
    std::int64_t id = *ex(
        "INSERT INTO employees(name, position, department, gross_salary, tin, nssf_number, "
        "bank_details, active) VALUES(?, ?, ?, ?, ?, ?, ?, 1)",
        {name, e.position, e.department, salary.value, e.tin, e.nssf_number, e.bank_details});
    tx.commit();
    return id;
}
const Operation<AddEmployeeArgs, std::int64_t> ADD_EMPLOYEE{"add_employee", add_employee_here};
}  // namespace

std::int64_t add_employee(const NewEmployee& e) {
    return ADD_EMPLOYEE({e});
}

void toggle_employee(std::int64_t employee_id) {
    // The flip happens inside the statement, with no separate read whose result could be out of
    // date. An id without a row changes nothing.
    ex("UPDATE employees SET active = CASE WHEN active = 1 THEN 0 ELSE 1 END WHERE id = ?",
       {employee_id});
}

void delete_employee(std::int64_t employee_id) {
    ex("DELETE FROM employees WHERE id = ?", {employee_id});
}

StaffView load_staff_view() {
    ReadSnapshot snapshot;
    StaffView v;
    // active = 1 yields 1 or 0, so DESC puts active staff first; id settles the order of equal
    // names.
    for (const Row& r : q("SELECT id, name, position, department, gross_salary, tin, "
                          "nssf_number, bank_details, active FROM employees "
                          "ORDER BY (active = 1) DESC, name, id"))
        v.employees.push_back({r.integer("id"), r.text("name"), r.text("position"),
                               r.text("department"), r.real("gross_salary", 0.0), r.text("tin"),
                               r.text("nssf_number"), r.text("bank_details"),
                               r.integer("active", 0) == 1});
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    return v;
}

}  // namespace duvarin
