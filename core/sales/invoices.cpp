/*
 * An invoice is created in one transaction that looks up the customer, parses the typed subtotal,
 * checks the number, works out VAT and inserts the row. Later payments change only paid_amount and
 * status on that row, by a single UPDATE. Creation runs through a declared operation, so its
 * arguments and its result each have a JSON form, and the two directions must stay in step. The
 * view gathers customers, invoices and settings under one snapshot.
 */
#include "core/sales/invoices.h"

#include <array>
#include <cmath>

#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/settings.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

WireJson result_to_wire(const CreatedInvoice& c) {
    return WireJson{{"id", c.id}, {"number", c.number}, {"total", c.total}};
}

// The type_identity argument only selects the overload, since C++ cannot overload on a return
// type. A number that is not a JSON string is refused here, while id and total go through the
// overloads for their own types.
CreatedInvoice result_from_wire(const WireJson& j, std::type_identity<CreatedInvoice>) {
    const WireJson& number = answer_member(j, "number");
    if (!number.is_string()) unreadable_answer();
    return {result_from_wire(answer_member(j, "id"), std::type_identity<std::int64_t>{}),
            number.get<std::string>(),
            result_from_wire(answer_member(j, "total"), std::type_identity<double>{})};
}

namespace {
// Positions are the contract: kNames, to_wire and from_wire list the same seven in the same order.
// add_vat travels as 1 or 0 and, being optional, falls back to 1, the same default as in
// NewInvoice.
struct CreateInvoiceArgs {
    static constexpr std::array<const char*, 7> kNames{
        "customer_id", "number", "issue_date", "due_date", "subtotal", "add_vat", "notes"};
    static constexpr std::size_t kRequired = 5;
    NewInvoice inv;

    WireJson to_wire() const {
        return WireJson::array({inv.customer_id, inv.number, inv.issue_date, inv.due_date,
                                inv.subtotal, inv.add_vat ? 1 : 0, inv.notes});
    }
    static CreateInvoiceArgs from_wire(const WireArgs& a) {
        return {{a.whole(0), a.text(1), a.text(2), a.text(3), a.text(4), a.number(5, 1) != 0,
                 a.text(6)}};
    }
};

// Blank is tested before parsing so an empty box asks for a subtotal instead of complaining about
// a number; zero and negative amounts get that same message.
double subtotal_of(const std::string& typed) {
    if (is_blank(typed)) throw UserError("Enter a subtotal.");
    double subtotal = require_number(typed, "Subtotal");
    if (subtotal <= 0) throw UserError("Enter a subtotal.");
    return subtotal;
}

// The number is checked and written in one transaction: two tills creating the same
// suggested number in the same minute cannot both pass the check.
CreatedInvoice create_invoice_here(const CreateInvoiceArgs& args) {
    const NewInvoice& inv = args.inv;
    Transaction tx;
    auto customer = q1("SELECT id, name FROM customers WHERE id=?", {inv.customer_id});
    if (!customer) throw UserError("Add and pick a customer first.");
    double subtotal = subtotal_of(inv.subtotal);
    // The trimmed number is both checked and stored, so " INV-7 " collides with an existing
    // "INV-7".
    std::string number = trimmed(inv.number);
    if (number.empty()) throw UserError("Enter an invoice number.");
    if (q1("SELECT id FROM invoices WHERE number=?", {number}))
        throw UserError("Invoice number '" + number + "' already exists.");
    // Only the VAT is rounded: 99.99 at a rate of 0.18 gives 17.9982, stored as 18.00, and a total
    // of 117.99.
    double vat = inv.add_vat ? round_half_even(subtotal * vat_rate().value, 2) : 0.0;
    double total = subtotal + vat;
    // The customer's name is copied into the row, so the list needs no join. An invoice starts
    // with 0 paid and "Unpaid".
    std::int64_t id = *ex(
        "INSERT INTO invoices(number, customer_id, customer_name, issue_date, due_date, "
        "subtotal, vat, total, paid_amount, status, notes) VALUES(?,?,?,?,?,?,?,?,0,'Unpaid',?)",
        {number, customer->integer("id"), customer->text("name"), trimmed(inv.issue_date),
         trimmed(inv.due_date), subtotal, vat, total, trimmed(inv.notes)});
    tx.commit();
    return {id, number, total};
}
const Operation<CreateInvoiceArgs, CreatedInvoice> CREATE_INVOICE{"create_invoice",
                                                                  create_invoice_here};
}  // namespace

CreatedInvoice create_invoice(const NewInvoice& inv) {
    return CREATE_INVOICE({inv});
}

// In an UPDATE every right-hand side sees the row as it was before, so the CASE has to add the
// amount again and it is bound three times. With a total of 100 and 60 paid, 30 more gives
// "Partial" and 40 more gives "Paid".
void record_invoice_payment(std::int64_t invoice_id, double amount) {
    if (!std::isfinite(amount) || amount <= 0) throw UserError("Enter an amount above zero.");
    if (!q1("SELECT id FROM invoices WHERE id=?", {invoice_id}))
        throw UserError("That invoice no longer exists.");
    // One statement: the new paid amount and the status both come from the stored row,
    // so two payments recorded at once are both counted.
    ex("UPDATE invoices SET paid_amount = COALESCE(paid_amount, 0) + ?, "
       "status = CASE WHEN COALESCE(paid_amount, 0) + ? >= total THEN 'Paid' "
       "WHEN COALESCE(paid_amount, 0) + ? > 0 THEN 'Partial' ELSE 'Unpaid' END "
       "WHERE id = ?",
       {amount, amount, amount, invoice_id});
}

std::vector<Invoice> list_invoices() {
    std::vector<Invoice> out;
    for (const Row& r : q("SELECT id, number, customer_name, issue_date, due_date, subtotal, vat, "
                          "total, COALESCE(paid_amount, 0) AS paid, status, notes "
                          "FROM invoices ORDER BY id DESC"))
        out.push_back({r.integer("id"), r.text("number"), r.text("customer_name"),
                       r.text("issue_date"), r.text("due_date"), r.real("subtotal"), r.real("vat"),
                       r.real("total"), r.real("paid"), r.text("status"), r.text("notes")});
    return out;
}

InvoicesView load_invoices_view() {
    // Must come before the queries below, which would otherwise each see their own moment.
    ReadSnapshot snapshot;
    InvoicesView v;
    for (const Row& r : q("SELECT id, name FROM customers ORDER BY name, id"))
        v.customers.push_back({r.integer("id"), r.text("name")});
    v.invoices = list_invoices();
    // The same vat_rate() that create_invoice_here multiplies by, so the form can preview the VAT.
    v.vat_rate = vat_rate().value;
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    return v;
}

}  // namespace duvarin
