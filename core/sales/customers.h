#pragma once
// The customer register: the people and businesses sold to on account, by name. Sales
// and invoices keep the name as text; nothing here is linked to them.
#include <cstdint>
#include <string>
#include <vector>

namespace duvarin {

struct Customer {
    std::int64_t id = 0;
    std::string name;
    std::string customer_type;
    std::string phone;
    std::string email;
    std::string tin;
    double credit_limit = 0;
};

// A customer as the form holds it; the credit limit as typed.
struct NewCustomer {
    std::string name;
    std::string customer_type;  // empty: the first of CUSTOMER_TYPES
    std::string phone;
    std::string email;
    std::string tin;
    std::string credit_limit;  // empty counts as 0
};

// Adds the customer and gives its id. Throws UserError "Enter a customer name.",
// "A customer named '{name}' already exists." (letter case ignored), "Credit limit must
// be a number." or "Credit limit cannot be negative.".
std::int64_t add_customer(const NewCustomer& c);

// Every customer, ordered by name.
std::vector<Customer> list_customers();

// What the Customers tab shows.
struct CustomersView {
    std::vector<Customer> customers;
};
CustomersView load_customers_view();

// Invoices that named the customer keep their customer name.
void delete_customer(std::int64_t customer_id);

}  // namespace duvarin
