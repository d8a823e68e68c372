/*
 * Adds, lists and deletes customers in the database. add_customer goes through the ADD_CUSTOMER
 * operation to add_customer_here, which trims and checks the name and limit before it opens the
 * transaction; listing and deleting run their SQL directly.
 */
#include "core/sales/customers.h"

#include <array>

#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/number_text.h"
#include "core/store/settings.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// The wire order follows both kNames and the field order of NewCustomer, because values are
// matched by position; changing one of them means changing all.
struct AddCustomerArgs {
    static constexpr std::array<const char*, 6> kNames{"name",  "customer_type", "phone",
                                                       "email", "tin",           "credit_limit"};
    static constexpr std::size_t kRequired = 1;
    NewCustomer c;

    WireJson to_wire() const {
        return WireJson::array({c.name, c.customer_type, c.phone, c.email, c.tin, c.credit_limit});
    }
    static AddCustomerArgs from_wire(const WireArgs& a) {
        return {{a.text(0), a.text(1), a.text(2), a.text(3), a.text(4), a.text(5)}};
    }
};

// read_typed_amount sorts the typed text into kinds; two of them are refused here, and otherwise
// its value is the limit.
double credit_limit_of(const std::string& typed) {
    const TypedAmount limit = read_typed_amount(typed);
    if (limit.kind == TypedAmount::NotANumber) throw UserError("Credit limit must be a number.");
    if (limit.kind == TypedAmount::Negative) throw UserError("Credit limit cannot be negative.");
    return limit.value;
}

// The name check and the insert in one transaction: two tills adding the same name at
// once cannot both pass the check.
std::int64_t add_customer_here(const AddCustomerArgs& args) {
    const NewCustomer& c = args.c;
    std::string name = trimmed(c.name);
    if (name.empty()) throw UserError("Enter a customer name.");
    // Checked before the transaction, so a mistyped limit never opens one.
    double limit = credit_limit_of(c.credit_limit);
    std::string type = trimmed(c.customer_type);
    // Tested after trimming, so a type of spaces alone also gets the default.
    if (type.empty()) type = CUSTOMER_TYPES.front();
    Transaction tx;
    // lower() on both sides, not LIKE: "_" and "%" in a name are plain letters.
    if (q1("SELECT id FROM customers WHERE lower(name) = lower(?)", {name}))
        throw UserError("A customer named '" + name + "' already exists.");
    // The columns run in another order than NewCustomer's fields, so the values below must follow
    // this list.
    std::int64_t id = *ex(
        "INSERT INTO customers(name, email, phone, tin, customer_type, credit_limit) "
        "VALUES(?,?,?,?,?,?)",
        {name, trimmed(c.email), trimmed(c.phone), trimmed(c.tin), type, limit});
    tx.commit();
    return id;
}
const Operation<AddCustomerArgs, std::int64_t> ADD_CUSTOMER{"add_customer", add_customer_here};
}  // namespace

std::int64_t add_customer(const NewCustomer& c) {
    return ADD_CUSTOMER({c});
}

std::vector<Customer> list_customers() {
    std::vector<Customer> out;
    // The id settles the order of equal names, so the list does not shuffle between reads.
    for (const Row& r : q("SELECT id, name, customer_type, phone, email, tin, credit_limit "
                          "FROM customers ORDER BY name, id"))
        out.push_back({r.integer("id"), r.text("name"), r.text("customer_type"), r.text("phone"),
                       r.text("email"), r.text("tin"), r.real("credit_limit", 0.0)});
    return out;
}

CustomersView load_customers_view() {
    return {list_customers()};
}

void delete_customer(std::int64_t customer_id) {
    // An id that is no longer there matches no row, and nothing is deleted.
    ex("DELETE FROM customers WHERE id=?", {customer_id});
}

}  // namespace duvarin
