/*
 * Checks the wording and column layout of the texts the shop prints or saves: the till's receipt,
 * reprints of stored sales, and invoices. Some tests hand ready-made figures straight to
 * build_receipt_text; the others store a sale or invoice first and read it back by reference or
 * row id, so the record has to exist before its text is asked for. The fixture fixes the clock and
 * stores the company settings and two products, which every receipt here draws on. Voiding a sale
 * changes the stored row, so a reprint taken before the void and one taken after it differ.
 */
#include "core/sales/receipt.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Puts a newline between lines and none after the last, because the built receipt ends without
// one. The separator depends on out being non-empty, so the first line given must have text.
std::string lines(std::initializer_list<const char*> ls) {
    std::string out;
    for (const char* l : ls) out += std::string(out.empty() ? "" : "\n") + l;
    return out;
}

class ReceiptTest : public StoreTest {
protected:
    // Fixed for the whole test. The receipt prints this as 14:05 without the seconds, while a file
    // saved without a reference uses all of it, 140509.
    clock::FixedClock at_{"2026-06-30T14:05:09"};
    void SetUp() override {
        // No company name is set here, so the "My Business" in the expected texts is what the
        // store holds or falls back to without one.
        set_setting("company_address", "Plot 12 Market Street");
        set_setting("company_phone", "0700 000000");
        set_setting("company_tin", "1000123456");
        // Only the soda carries VAT, so a cart with both products shows whether the tax is worked
        // out on the right lines alone.
        soda_ = add_product({.name = "Soda 500ml", .price = 4000, .stock = 10, .vat = true});
        soap_ = add_product({.name = "Bar soap", .price = 2500, .stock = 10});
    }
    std::int64_t soda_ = 0, soap_ = 0;
};

TEST_F(ReceiptTest, WorkedExampleCharacterForCharacter) {
    Cart cart = {line_for(soda_, 2), line_for(soap_, 1)};
    // The figures belong together: 2 x 4,000 + 2,500 = 10,500, less 500 is 10,000, and 11,000 paid
    // leaves 1,000 change. VAT is contained in the soda's price, not added to it: 8,000 x 0.18 /
    // 1.18 = 1,220.34, printed as 1,220.
    ReceiptFigures f{.ref = "S20260630-004", .subtotal = 10500, .vat_amount = 8000 * 0.18 / 1.18,
                     .total = 10000, .order_disc = 500, .method = "Cash", .paid = 11000,
                     .change = 1000, .customer_name = "Walk-in", .served_by = "cashier1"};
    // Comparing the whole text catches a shifted column, a swapped line or a stray blank that a
    // search for fragments would let through.
    EXPECT_EQ(build_receipt_text(cart, f), lines({
        "              My Business               ",
        "         Plot 12 Market Street          ",
        "            Tel: 0700 000000            ",
        "            TIN: 1000123456             ",
        "========================================",
        "Receipt: S20260630-004",
        "Date: 2026-06-30 14:05   Cashier: cashier1",
        "Customer: Walk-in",
        "----------------------------------------",
        "Item                              Amount",
        "----------------------------------------",
        "Soda 500ml",
        "  2 x 4,000                        8,000",
        "Bar soap",
        "  1 x 2,500                        2,500",
        "----------------------------------------",
        "Subtotal                          10,500",
        "Discount                            -500",
        "TOTAL                         UGX 10,000",
        "incl. VAT 18%                      1,220",
        "Paid (Cash)                   UGX 11,000",
        "Change                         UGX 1,000",
        "========================================",
        "      Thank you for your business!      ",    }));
}

TEST_F(ReceiptTest, OptionalLinesAppearOnlyWhenTheyApply) {
    // The VAT label follows this setting: 0.075 has to print as 7.5%, with the decimal kept.
    set_setting("vat_rate", "0.075");
    set_setting("company_tin", "");
    set_setting("company_reg_no", "80020");
    // A missing footer row and a blank footer are different cases. Without the row the receipt
    // closes with "Thank you!"; with an empty value, set further down, it closes with a line of 40
    // blanks.
    ex("DELETE FROM settings WHERE key='receipt_footer'");
    CartLine longname = line_for(soap_, 0.5);
    // Five characters over the paper's 40 columns. The search below expects a newline right after
    // the 40th N, so the name must be cut, not wrapped.
    longname.product_name = std::string(45, 'N');
    // The discount, cashier, prescription number and mobile-money reference are left unset. An
    // unset discount drops its line, while the other three print a dash.
    ReceiptFigures f{.ref = "S1", .subtotal = 12345678, .vat_amount = 10, .total = 12345678,
                     .method = "Mobile Money", .paid = 12345678, .customer_name = "Ann",
                     .balance = 20, .rx_presc = "Dr Okello", .momo_provider = "MTN Mobile Money"};
    std::string text = build_receipt_text({longname}, f);
    EXPECT_NE(text.find("\n" + std::string(40, 'N') + "\n  0.5 x 2,500"), std::string::npos);
    EXPECT_NE(text.find("\nTOTAL                     UGX 12,345,678\n"), std::string::npos);
    EXPECT_NE(text.find("\nincl. VAT 7.5%"), std::string::npos);
    EXPECT_NE(text.find("\nMTN Mobile Money ref: -\n"), std::string::npos);
    EXPECT_NE(text.find("\nBalance on account"), std::string::npos);
    EXPECT_NE(text.find("\nPrescriber: Dr Okello\nRx no.: -\n"), std::string::npos);
    EXPECT_NE(text.find("\n" + layout::center("Reg: 80020", 40) + "\n"), std::string::npos);
    // The blank tax number must remove its whole line, label included, and so must the zero
    // discount.
    EXPECT_EQ(text.find("TIN"), std::string::npos);
    EXPECT_EQ(text.find("Discount"), std::string::npos);
    EXPECT_NE(text.find("Cashier: -"), std::string::npos);
    // Everything after the last newline is the footer, which also shows that no newline follows
    // it.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), layout::center("Thank you!", 40));
    set_setting("receipt_footer", "");
    // An empty cart is accepted; only the footer matters here.
    std::string blank_footer = build_receipt_text({}, f);
    EXPECT_EQ(blank_footer.substr(blank_footer.rfind('\n') + 1), std::string(40, ' '));
}

TEST_F(ReceiptTest, StoredSaleReprintsWithItsOwnFigures) {
    SaleDetails d;
    // 8,000 + 2,500 = 10,500 with 5,000 paid leaves the 5,500 that the reprint must show as owed.
    d.method = "Credit / Account";
    d.paid = 5000;
    d.customer_name = "";
    // With no cashier name the reprint falls back to the staff name, and the blank customer above
    // becomes Walk-in.
    d.served_by = "";
    d.staff = "Aisha";
    d.momo_provider = "MTN Mobile Money";  // no reference: no line on the reprint
    SaleResult r = complete_sale({line_for(soda_, 2), line_for(soap_, 1)}, d);
    auto text = receipt_for_sale(r.ref);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("=\n" + layout::center("** REPRINT **", 40) + "\nReceipt: " + r.ref),
              std::string::npos);
    // This reprint gives the sale's date without a time, and its VAT line below names no rate,
    // unlike the receipt built at the till.
    EXPECT_NE(text->find("Date: 2026-06-30   Cashier: Aisha\nCustomer: Walk-in\n"), std::string::npos);
    EXPECT_NE(text->find("\nincl. VAT                          1,220\n"), std::string::npos);
    EXPECT_NE(text->find("\nPaid (Credit / Account)        UGX 5,000\n"), std::string::npos);
    EXPECT_NE(text->find("\nBALANCE OWED                   UGX 5,500\n"), std::string::npos);
    EXPECT_EQ(text->find(" ref: "), std::string::npos);
    EXPECT_EQ(text->find("VOIDED"), std::string::npos);

    // The store holds a single sale at this point, so the query needs no filter.
    void_sale(q1("SELECT id FROM sales")->integer("id"), "wrong item", duvarin::testing::manager_approval("Mary"));
    text = receipt_for_sale(r.ref);
    EXPECT_NE(text->find("\n" + std::string(40, '=') + "\n" + layout::center("*** VOIDED ***", 40) +
                         "\n" + std::string(40, '=') + "\n"),
              std::string::npos);
    // An unknown reference gives an empty result, not an exception.
    EXPECT_FALSE(receipt_for_sale("S19990101-001"));
}

// The till's reprint draws the stored sale with the checkout's own builder, so it reads
// as the receipt printed at the sale; by design it leaves out the mobile-money line.
TEST_F(ReceiptTest, ReprintShowsWhatTheTillPrinted) {
    // One sale as the till would take it. An empty momo_ref means there is no mobile-money line to
    // take out before comparing.
    struct Case {
        const char* what;
        const char* method;
        double paid, disc;
        const char* customer;
        const char* presc;
        const char* provider;
        const char* momo_ref;
    };
    // Each cart comes to 10,500. The first case pays 11,000 on 10,000 after the discount, giving
    // 1,000 change; the credit case pays 5,000 and leaves a balance of 5,500.
    const Case cases[] = {
        {"VAT and a discount, cash", "Cash", 11000, 500, "Walk-in", "", "", ""},
        {"credit sale with a balance", "Credit / Account", 5000, 0, "Ann", "Dr Okello", "", ""},
        {"split payment", "Split", 10500, 0, "Walk-in", "", "", ""},
        {"mobile money", "Mobile Money", 10500, 0, "Walk-in", "", "MTN Mobile Money", "ABC123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four rounds sell 8 sodas and 4 soaps, within the 10 of each that the fixture stocks.
        Cart cart = {line_for(soda_, 2), line_for(soap_, 1)};
        SaleDetails d;
        d.customer_name = c.customer;
        d.method = c.method;
        d.paid = c.paid;
        d.served_by = "cashier1";
        d.order_disc = c.disc;
        d.rx_presc = c.presc;
        d.momo_provider = c.provider;
        d.momo_ref = c.momo_ref;
        SaleResult r = complete_sale(cart, d);
        // Totals, VAT, change and balance come from the sale's result, so the reprint is held
        // against what was really charged.
        std::string till = build_receipt_text(
            cart, {.ref = r.ref, .subtotal = r.subtotal, .vat_amount = r.vat, .total = r.total,
                   .order_disc = c.disc, .method = c.method, .paid = c.paid, .change = r.change,
                   .customer_name = c.customer, .served_by = "cashier1", .balance = r.balance,
                   .rx_presc = c.presc, .momo_provider = c.provider, .momo_ref = c.momo_ref});

        // Earlier rounds leave their sales in the store, so the row must be picked by its
        // reference.
        auto id = q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id");
        auto reprint = reprint_receipt(id);
        ASSERT_TRUE(reprint);
        std::string head = "*** REPRINT ***  (original sale " + r.ref + " on 2026-06-30)\n";
        ASSERT_EQ(reprint->substr(0, head.size()), head);
        std::string expected = till;
        std::string momo_line = std::string(c.provider) + " ref: " + c.momo_ref + "\n";
        if (*c.momo_ref) {
            ASSERT_NE(expected.find("\n" + momo_line), std::string::npos);
            // The +1 keeps the newline that ends the line before, and the erased text takes its
            // own newline with it, so no blank line is left behind.
            expected.erase(expected.find("\n" + momo_line) + 1, momo_line.size());
        }
        EXPECT_EQ(reprint->substr(head.size()), expected);
    }
    // A balance alone is enough to bring out this line, even with no cart and no payment method.
    EXPECT_NE(build_receipt_text({}, {.balance = 9600}).find("\nBalance on account"),
              std::string::npos);
    EXPECT_FALSE(reprint_receipt(9999));
}

TEST_F(ReceiptTest, ReprintOfAnOldRowFillsItsGaps) {
    // A row with blank customer and method and no cashier. The reprint fills them with Walk-in,
    // Cash and a dash, and works out the balance as 100 - 40 = 60.
    ex("INSERT INTO sales(sale_ref, sale_date, subtotal, total, paid_amount, payment_method, "
       "customer_name, status, voided) VALUES('S20200101-001', '2020-01-01', 100, 100, 40, '', '', "
       "'Credit', 1)");
    auto text = reprint_receipt(q1("SELECT id FROM sales")->integer("id"));
    ASSERT_TRUE(text);
    // The body carries the clock's present date and time; the sale's own date of 2020 stands in
    // the heading.
    EXPECT_NE(text->find("\nDate: 2026-06-30 14:05   Cashier: -\nCustomer: Walk-in\n"),
              std::string::npos);
    EXPECT_NE(text->find("\nPaid (Cash)                       UGX 40\n"), std::string::npos);
    EXPECT_NE(text->find("\nBalance on account                UGX 60\n"), std::string::npos);
    // The status is still 'Credit', so the voided mark here has to come from the voided column.
    EXPECT_EQ(text->substr(0, text->find('\n')),
              "*** REPRINT ***  *** VOIDED ***  (original sale S20200101-001 on 2020-01-01)");
}

// A clean reprint of a voided sale would pass for a valid receipt when money is asked back.
TEST_F(ReceiptTest, ReprintOfAVoidedSaleSaysSo) {
    SaleDetails d;
    d.method = "Cash";
    d.paid = 10000;
    d.served_by = "cashier1";
    SaleResult r = complete_sale({line_for(soda_, 2)}, d);
    auto id = q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id");
    // Taken before the void, as the base from which the expected voided text is made.
    std::string before = *reprint_receipt(id);
    void_sale(id, "wrong item", duvarin::testing::manager_approval("Mary"));
    std::string after = *reprint_receipt(id);

    std::string head = "*** REPRINT ***  (original sale " + r.ref + " on 2026-06-30)\n";
    std::string voided_head =
        "*** REPRINT ***  *** VOIDED ***  (original sale " + r.ref + " on 2026-06-30)\n";
    ASSERT_EQ(before.substr(0, head.size()), head);
    EXPECT_EQ(before.find("VOIDED"), std::string::npos);
    ASSERT_EQ(after.substr(0, voided_head.size()), voided_head);
    // The word starts at column 21, counted from zero: 15 for the reprint mark, two blanks, then
    // "*** ".
    EXPECT_LT(after.find("VOIDED"), 40u);  // seen even where a line is cut at the paper's edge
    // The body: the same receipt with the voided mark above its closing line.
    std::string body = before.substr(head.size());
    const std::string rule(40, '=');
    // The search finds the newline before the closing rule. The inserted rule and mark go in front
    // of it, so the existing rule closes the block.
    body.insert(body.rfind("\n" + rule + "\n"),
                "\n" + rule + "\n" + layout::center("*** VOIDED ***", 40));
    EXPECT_EQ(after.substr(voided_head.size()), body);
}

TEST_F(ReceiptTest, InvoiceWithCustomerAndWrappedNotes) {
    auto cust = *ex("INSERT INTO customers(name, phone, email, tin) VALUES('Acme Ltd', '0772', '', 'T9')");
    // Wraps as 40 + 40 + 5 characters. With the indent of two a full line fills the invoice's 42
    // columns, and the empty line survives as the indent alone.
    std::string notes = std::string(85, 'x') + "\n\nShort line";
    auto inv = *ex("INSERT INTO invoices(number, customer_id, customer_name, issue_date, due_date, "
                   "subtotal, vat, total, paid_amount, status, notes) "
                   "VALUES('INV-202606301405', ?, 'Acme Ltd', '2026-06-30', '2026-07-30', "
                   "100000, 18000, 118000, 18000, 'Partial', ?)",
                   {cust, notes});
    auto text = invoice_text(inv);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(std::string(42, '=') + "\n" + layout::center("I N V O I C E", 42) + "\n"),
              std::string::npos);
    EXPECT_NE(text->find("\nInvoice no.: INV-202606301405\nIssue date : 2026-06-30\n"
                         "Due date   : 2026-07-30\n"),
              std::string::npos);
    EXPECT_NE(text->find("\nBILL TO:\n  Acme Ltd\n  Tel: 0772\n  TIN: T9\n"), std::string::npos);
    EXPECT_NE(text->find("\nDETAILS:\n  " + std::string(40, 'x') + "\n  " + std::string(40, 'x') +
                         "\n  xxxxx\n  \n  Short line\n"),
              std::string::npos);
    // 118,000 less the 18,000 already paid.
    EXPECT_NE(text->find("\n" + layout::two_col("BALANCE DUE", "UGX 100,000", 42, 16) + "\n"),
              std::string::npos);
    EXPECT_EQ(layout::two_col("BALANCE DUE", "UGX 100,000", 42, 16).size(), 42u);
    EXPECT_NE(text->find("\nPlease pay to: My Business (0700 000000)\n"), std::string::npos);
    EXPECT_EQ(text->substr(text->rfind('\n') + 1), layout::center("Thank you for your business!", 42));
    EXPECT_FALSE(invoice_text(9999));
}

TEST_F(ReceiptTest, SavedFilesAreNamedAfterTheReference) {
    auto path = save_receipt_file("first", "S20260630-004");
    // Saving under the same reference replaces the first file, so only "second" is read back.
    save_receipt_file("second", "S20260630-004");
    EXPECT_EQ(path, store_.dir() / "receipts" / "S20260630-004.txt");
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "second");
    EXPECT_EQ(save_receipt_file("x").filename(), "20260630_140509.txt");
    // A reference holding path parts must still end up directly in the receipts folder; the
    // resulting file name is not checked.
    EXPECT_EQ(save_receipt_file("x", "../../etc/passwd").parent_path(), store_.dir() / "receipts");
}

TEST(Layout, CenteringPutsTheOddBlankOnTheRight) {
    // Three spare blanks split as one on the left and two on the right. Text wider than the space,
    // as on the next line, comes back uncut.
    EXPECT_EQ(layout::center("abc", 6), " abc  ");
    EXPECT_EQ(layout::center("abcdefg", 5), "abcdefg");
    EXPECT_EQ(layout::two_col("Item", "Amount", 40, 14).size(), 40u);
    // Five bytes but four characters, so three blanks are shared out. Counting bytes would leave
    // two, one on each side.
    EXPECT_EQ(layout::center("Caf\xC3\xA9", 7), " Caf\xC3\xA9  ");  // one column per character
}

}  // namespace
}  // namespace duvarin
