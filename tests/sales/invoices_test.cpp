/*
 * Creates invoices for one customer, records payments on them and reads them back through the list
 * or straight from the table. The fixture adds the customer and offers a ready form, so a test
 * changes only the field it is about. Refusals are checked against a snapshot of the invoices
 * table, and the last test runs two threads against one invoice to show that no payment is lost.
 */
#include "core/sales/invoices.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cmath>
#include <thread>
#include <vector>

#include "core/sales/customers.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

TableSnapshot invoices_snapshot() {
    return snapshot_tables({"invoices"});
}

class InvoicesTest : public StoreTest {
  protected:
    // An invoice is refused without an existing customer, so one is added before each test.
    void SetUp() override { acme_ = add_customer({.name = "Acme Ltd"}); }
    // The defaults make a valid invoice. The blanks around the issue date and the notes are
    // deliberate: they let the trimming test see them removed.
    NewInvoice form(const std::string& number = "INV-202606301405",
                    const std::string& subtotal = "100,000", bool vat = true) {
        return {acme_, number, " 2026-06-30 ", "2026-07-30", subtotal, vat, " Supply of goods "};
    }
    void expect_refused(const NewInvoice& inv, const std::string& sentence) {
        TableSnapshot before = invoices_snapshot();
        try {
            create_invoice(inv);
            ADD_FAILURE() << "created; expected: " << sentence;
        } catch (const UserError& e) {
            EXPECT_EQ(e.what(), sentence);
        }
        EXPECT_EQ(invoices_snapshot(), before) << sentence;
    }
    // When the id is missing, the failure is recorded and an empty invoice returned, so the
    // caller's own checks still run and may fail too.
    Invoice only(std::int64_t id) {
        for (const Invoice& i : list_invoices())
            if (i.id == id) return i;
        ADD_FAILURE() << "no invoice " << id;
        return {};
    }
    std::int64_t acme_ = 0;
};

TEST_F(InvoicesTest, VatIsAddedOnTopAtTheRateWhenAsked) {
    // The last case works out as 0.25 × 0.18 = 0.045, exactly half a cent. Rounding half to even
    // gives 0.04 and a total of 0.29, where rounding half up would give 0.05 and 0.30.
    const struct {
        const char* name;
        const char* rate;  // the setting; none: the default
        const char* subtotal;
        bool vat;
        double expect_vat, expect_total;
    } cases[] = {
        {"with VAT", nullptr, "100,000", true, 18000, 118000},
        {"without VAT", nullptr, "100000", false, 0, 100000},
        {"rate set", "0.075", "1000", true, 75, 1075},
        {"cents rounded half to even", "0.18", "0.25", true, 0.04, 0.29},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting stays in the store for the cases that follow, so the last one must set 0.18
        // again after 0.075. The first two have to run before any rate is set, or they would not
        // see the default.
        if (c.rate) set_setting("vat_rate", c.rate);
        // A used number is refused, so each case gets a new one.
        CreatedInvoice made = create_invoice(form("INV-" + std::to_string(++n), c.subtotal, c.vat));
        Invoice i = only(made.id);
        EXPECT_DOUBLE_EQ(i.vat, c.expect_vat);
        EXPECT_DOUBLE_EQ(i.total, c.expect_total);
        EXPECT_DOUBLE_EQ(made.total, c.expect_total);
        EXPECT_EQ(i.status, "Unpaid");
        EXPECT_EQ(i.paid, 0);
    }
}

TEST_F(InvoicesTest, KeepsTheFormTrimmedWithTheCustomersName) {
    CreatedInvoice made = create_invoice(form("  INV-7  "));
    EXPECT_EQ(made.number, "INV-7");
    auto r = q1("SELECT * FROM invoices");
    EXPECT_EQ(r->text("number"), "INV-7");
    EXPECT_EQ(r->integer("customer_id"), acme_);
    EXPECT_EQ(r->text("customer_name"), "Acme Ltd");
    EXPECT_EQ(r->text("issue_date"), "2026-06-30");
    EXPECT_EQ(r->text("due_date"), "2026-07-30");
    EXPECT_EQ(r->text("notes"), "Supply of goods");
    EXPECT_EQ(r->real("subtotal"), 100000);
}

TEST_F(InvoicesTest, RefusesWithASentenceAndWritesNothing) {
    // This invoice holds the number that the last refusal tries again with blanks around it.
    create_invoice(form("INV-202606301405"));
    NewInvoice nobody = form("INV-2");
    nobody.customer_id = 0;
    NewInvoice gone = form("INV-2");
    // An id with no customer behind it gets the same sentence as no choice at all.
    gone.customer_id = acme_ + 99;
    expect_refused(nobody, "Add and pick a customer first.");
    expect_refused(gone, "Add and pick a customer first.");
    const struct {
        const char* subtotal;
        const char* sentence;
    } amounts[] = {{"", "Enter a subtotal."},
                   {"0", "Enter a subtotal."},
                   {"-100", "Enter a subtotal."},
                   {"nan", "Subtotal must be a number."},
                   {"inf", "Subtotal must be a number."},
                   {"a lot", "Subtotal must be a number."}};
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.subtotal);
        expect_refused(form("INV-2", a.subtotal), a.sentence);
    }
    expect_refused(form("   "), "Enter an invoice number.");
    // Two invoices created in the same minute get the same suggested number.
    expect_refused(form(" INV-202606301405 "), "Invoice number 'INV-202606301405' already exists.");
}

TEST_F(InvoicesTest, StatusFollowsThePaidAmountAndOverpaymentIsAccepted) {
    std::int64_t id = create_invoice(form()).id;
    // The total is 118,000 with VAT. Payments add up: 50,000 is partial, 120,000 is past the total
    // and paid, and a further 1,000 is still accepted.
    const struct {
        double pay;
        double paid;
        const char* status;
    } steps[] = {{50000, 50000, "Partial"}, {70000, 120000, "Paid"}, {1000, 121000, "Paid"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pay);
        record_invoice_payment(id, s.pay);
        Invoice i = only(id);
        EXPECT_EQ(i.paid, s.paid);
        EXPECT_EQ(i.status, s.status);
    }
}

TEST_F(InvoicesTest, PaymentRefusalsChangeNothing) {
    std::int64_t id = create_invoice(form()).id;
    const struct {
        std::int64_t id;
        double amount;
        // NaN compares false with everything, so a plain test for amounts at or below zero would
        // let it through.
        const char* sentence;
    } cases[] = {{id, 0, "Enter an amount above zero."},
                 {id, -5, "Enter an amount above zero."},
                 {id, std::nan(""), "Enter an amount above zero."},
                 {id + 7, 100, "That invoice no longer exists."}};
    TableSnapshot before = invoices_snapshot();
    for (const auto& c : cases) {
        try {
            record_invoice_payment(c.id, c.amount);
            ADD_FAILURE() << "recorded " << c.amount;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
    }
    EXPECT_EQ(invoices_snapshot(), before);
}

TEST_F(InvoicesTest, ListsNewestFirst) {
    // All three carry the same issue date, so the date alone cannot settle their order.
    create_invoice(form("INV-A"));
    create_invoice(form("INV-B"));
    create_invoice(form("INV-C"));
    std::vector<std::string> numbers;
    for (const Invoice& i : list_invoices()) numbers.push_back(i.number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"INV-C", "INV-B", "INV-A"}));
}

// Two tills record a payment on the same invoice at the same moment: both count.
TEST_F(InvoicesTest, PaymentsRecordedAtOnceBothCount) {
    std::int64_t id = create_invoice(form("INV-1", "100,000", false)).id;
    constexpr int rounds = 40;
    // Both threads wait here before each payment, which gives forty chances for the two writes to
    // collide.
    std::barrier sync(2);
    auto till = [&] {
        for (int r = 0; r < rounds; ++r) {
            sync.arrive_and_wait();
            // An exception that leaves a thread ends the whole program, so a refusal here would
            // stop the test run rather than fail one test.
            record_invoice_payment(id, 1000);
        }
    };
    std::thread a(till), b(till);
    // Both threads must have finished before the invoice is read, and a std::thread still joinable
    // when destroyed ends the program.
    a.join();
    b.join();
    Invoice i = only(id);
    // 2 × 40 × 1,000 = 80,000 of 100,000 without VAT. A lost payment would leave less, and the
    // 20,000 below would then not reach the total.
    EXPECT_EQ(i.paid, 2 * rounds * 1000.0);
    EXPECT_EQ(i.status, "Partial");
    record_invoice_payment(id, 20000);
    EXPECT_EQ(only(id).status, "Paid");
}

}  // namespace
}  // namespace duvarin
