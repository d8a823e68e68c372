#pragma once
// Invoices: bills for business customers, paid later, outside the till's sales. VAT is
// added on top of the subtotal; invoices touch neither stock nor the sales tables.
#include <cstdint>
#include <string>
#include <vector>

namespace duvarin {

struct Invoice {
    std::int64_t id = 0;
    std::string number;
    std::string customer_name;
    std::string issue_date;
    std::string due_date;
    double subtotal = 0;
    double vat = 0;
    double total = 0;
    double paid = 0;
    std::string status;
    std::string notes;
};

// The invoice form as typed.
struct NewInvoice {
    std::int64_t customer_id = 0;  // one of the register's customers
    std::string number;
    std::string issue_date;
    std::string due_date;
    std::string subtotal;  // the amount before VAT, as typed
    bool add_vat = true;
    std::string notes;
};

struct CreatedInvoice {
    std::int64_t id = 0;
    std::string number;
    double total = 0;
};

// Writes the invoice "Unpaid" with VAT at the `vat_rate` setting when asked. Throws
// UserError "Add and pick a customer first.", "Enter a subtotal.", "Subtotal must be a
// number.", "Enter an invoice number." or "Invoice number '{number}' already exists.";
// the number is checked and written in one transaction.
CreatedInvoice create_invoice(const NewInvoice& inv);

// Adds the amount to what the invoice has been paid (overpayment accepted) and sets its
// status from the stored result, in one statement: payments recorded at once all count.
// Throws UserError "Enter an amount above zero." or "That invoice no longer exists.".
void record_invoice_payment(std::int64_t invoice_id, double amount);

// Every invoice, newest first.
std::vector<Invoice> list_invoices();

// What the Invoices tab shows, read at one moment: the customers to bill (by name), the
// invoices, the VAT rate an invoice would get and the currency of the money format.
struct InvoiceCustomer {
    std::int64_t id = 0;
    std::string name;
};
struct InvoicesView {
    std::vector<InvoiceCustomer> customers;
    std::vector<Invoice> invoices;
    double vat_rate = 0.18;
    std::string currency;
};
InvoicesView load_invoices_view();

}  // namespace duvarin
