#pragma once
// The staff list that payroll runs over: employees with their gross monthly salaries.
#include <cstdint>
#include <string>
#include <vector>

namespace duvarin {

struct Employee {
    std::int64_t id = 0;
    std::string name;
    std::string position;
    std::string department;
    double gross_salary = 0;
    std::string tin;
    std::string nssf_number;
    std::string bank_details;
    bool active = false;
};

// An employee as the form holds it: the salary as typed.
struct NewEmployee {
    std::string name;  // trimmed here
    std::string position;
    std::string department;
    std::string gross_salary;
    std::string tin;
    std::string nssf_number;
    std::string bank_details;
};
// Stores the employee and gives the id. Throws UserError "Enter a name and a gross
// salary." (no name, or a salary that is blank, not a number or not above 0) or "An
// employee named '{name}' already exists." (any letter case, active or not).
std::int64_t add_employee(const NewEmployee& e);

// Flips active (1 becomes 0, anything else 1).
void toggle_employee(std::int64_t employee_id);
// Saved payroll rows keep the name and stay.
void delete_employee(std::int64_t employee_id);

// What the Staff tab shows: every employee, active ones first, then by name.
struct StaffView {
    std::vector<Employee> employees;
    std::string currency;
};
StaffView load_staff_view();

}  // namespace duvarin
