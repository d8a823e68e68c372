// The checkout's figures and refusals for what the cashier typed, as tables of cases.
#include <QTest>

#include "ui/pos/checkout_rules.h"
#include "ui/widgets/palette.h"

using namespace duvarin;
using namespace duvarin::ui;

namespace {

// Takes the price before the quantity, while make_product_line wants the quantity first; both are
// doubles, so a swap would compile unnoticed.
CartLine line(double price, double qty, bool vat) {
    return make_product_line(1, "Item", "pcs", qty, price, vat);
}

// 2 x 4,000 with VAT and 6,500 without: UGX 14,500, of which VAT 1,220.34.
const Cart kCart14500 = {line(4000, 2, true), line(6500, 1, false)};
const Cart kEmpty;
// Two at 7,300 with no VAT on the line, so the memo for this cart has no VAT part.
const Cart kCart14600 = {line(7300, 2, false)};
// A total with a fraction the money format does not show: UGX 14,500 on screen.
const Cart kCartFraction = {line(14500.4, 1, false)};

// One row holds a cart, the typed entries and what the checkout should show and decide. The cart
// is held by pointer, so it has to outlive the table, as the constants above do.
struct FigureCase {
    const char* name;
    const Cart* cart;
    // In order: discount, payment method, amount received and the other amount of a split, as raw
    // text. That is why "20,000", "nan" and "" can all be tried.
    CheckoutEntries in;
    const char* total_text;
    const char* change_text;
    ChangeLook look;
    // Empty when nothing is said about the drawer, as with a short cash payment or a card.
    const char* drawer;
    // The amount counted as paid. Methods without an amount entry pay the total. An entry that
    // cannot be used counts as 0, so a split of 20000 and "-inf" gives 20000. Typing the shown
    // 14,500 against a total of 14500.4 gives 14500.4, which leaves no debt of 0.4.
    double paid;
    const char* refusal;  // "" when the sale may go ahead
};

// Expected while no usable cash amount has been entered. Once one has, the drawer line is either
// the one below or, if the payment is short, empty.
const char* const kLocked = "Enter the amount received to open the drawer.";
const char* const kOpens = "🔓 Drawer opens on completing the sale.";

// clang-format off
const FigureCase kFigureCases[] = {
    {"cash, nothing typed", &kCart14500, {"0", "Cash", "", ""}, "UGX 14,500",
     "🔒 Drawer locked", ChangeLook::Locked, kLocked, 0,
     "Amount received (UGX 0) is less than the total (UGX 14,500)."},
    {"cash 20,000: change, comma ignored", &kCart14500, {"0", "Cash", "20,000", ""}, "UGX 14,500",
     "Change UGX 5,500", ChangeLook::Change, kOpens, 20000, ""},
    {"cash 10,000: short", &kCart14500, {"0", "Cash", "10,000", ""}, "UGX 14,500",
     "Short UGX 4,500", ChangeLook::Short, "", 10000,
     "Amount received (UGX 10,000) is less than the total (UGX 14,500)."},
    {"cash exactly the total", &kCart14500, {"0", "Cash", "14500", ""}, "UGX 14,500",
     "Change UGX 0", ChangeLook::Change, kOpens, 14500, ""},
    {"split 10,000 + 4,500", &kCart14500, {"0", "Split", "10,000", "4,500"}, "UGX 14,500",
     "Change UGX 0", ChangeLook::Change, kOpens, 14500, ""},
    {"split other missing: short", &kCart14500, {"0", "Split", "10,000", ""}, "UGX 14,500",
     "Short UGX 4,500", ChangeLook::Short, "", 10000,
     "Amount received (UGX 10,000) is less than the total (UGX 14,500)."},
    {"split nothing typed", &kCart14500, {"0", "Split", "", ""}, "UGX 14,500",
     "🔒 Drawer locked", ChangeLook::Locked, kLocked, 0,
     "Amount received (UGX 0) is less than the total (UGX 14,500)."},
    {"credit 5,000 of 14,600", &kCart14600, {"0", "Credit / Account", "5,000", ""}, "UGX 14,600",
     "Balance UGX 9,600", ChangeLook::Balance, "", 5000, ""},
    {"credit nothing paid now", &kCart14600, {"0", "Credit / Account", "", ""}, "UGX 14,600",
     "Balance UGX 14,600", ChangeLook::Balance, "", 0, ""},
    {"credit paid above the total", &kCart14600, {"0", "Credit / Account", "20000", ""}, "UGX 14,600",
     "Balance UGX 0", ChangeLook::Balance, "", 20000, ""},
    {"mobile money pays the total", &kCart14500, {"0", "Mobile Money", "5", ""}, "UGX 14,500",
     "No change due", ChangeLook::NoChangeDue, "", 14500, ""},
    {"card pays the total", &kCart14500, {"0", "Card", "", ""}, "UGX 14,500",
     "No change due", ChangeLook::NoChangeDue, "", 14500, ""},
    {"bank transfer pays the total", &kCart14500, {"0", "Bank Transfer", "", ""}, "UGX 14,500",
     "No change due", ChangeLook::NoChangeDue, "", 14500, ""},
    {"discount lowers the total", &kCart14500, {"500", "Cash", "14,000", ""}, "UGX 14,000",
     "Change UGX 0", ChangeLook::Change, kOpens, 14000, ""},
    {"discount above the subtotal: total 0", &kCart14500, {"20,000", "Card", "", ""}, "UGX 0",
     "No change due", ChangeLook::NoChangeDue, "", 0, ""},
    {"empty discount counts as 0", &kCart14500, {"", "Card", "", ""}, "UGX 14,500",
     "No change due", ChangeLook::NoChangeDue, "", 14500, ""},
    {"empty cart", &kEmpty, {"0", "Card", "", ""}, "UGX 0",
     "No change due", ChangeLook::NoChangeDue, "", 0, "The cart is empty."},
    {"empty cart comes before a field's reason", &kEmpty, {"nan", "Cash", "", ""}, "UGX 0",
     "🔒 Drawer locked", ChangeLook::Locked, kLocked, 0, "The cart is empty."},
    // Typed numbers that cannot be money never reach the sale: the field says why.
    {"discount nan", &kCart14500, {"nan", "Cash", "20000", ""}, "UGX 14,500",
     "Change UGX 5,500", ChangeLook::Change, kOpens, 20000, "Order discount must be a number."},
    {"discount inf", &kCart14500, {"inf", "Card", "", ""}, "UGX 14,500",
     "No change due", ChangeLook::NoChangeDue, "", 14500, "Order discount must be a number."},
    {"negative discount", &kCart14500, {"-500", "Card", "", ""}, "UGX 14,500",
     "No change due", ChangeLook::NoChangeDue, "", 14500, "Order discount cannot be below zero."},
    {"amount nan", &kCart14500, {"0", "Cash", "nan", ""}, "UGX 14,500",
     "🔒 Drawer locked", ChangeLook::Locked, kLocked, 0, "Amount received must be a number."},
    {"negative amount", &kCart14500, {"0", "Cash", "-20,000", ""}, "UGX 14,500",
     "🔒 Drawer locked", ChangeLook::Locked, kLocked, 0, "Amount received cannot be below zero."},
    {"credit amount not a number", &kCart14600, {"0", "Credit / Account", "5k", ""}, "UGX 14,600",
     "Balance UGX 14,600", ChangeLook::Balance, "", 0, "Amount paid now must be a number."},
    {"split other inf", &kCart14500, {"0", "Split", "20000", "-inf"}, "UGX 14,500",
     "Change UGX 5,500", ChangeLook::Change, kOpens, 20000, "Other amount must be a number."},
    {"split other negative", &kCart14500, {"0", "Split", "20000", "-1"}, "UGX 14,500",
     "Change UGX 5,500", ChangeLook::Change, kOpens, 20000, "Other amount cannot be below zero."},
    // The total as shown is what the cashier takes: typing it settles the sale.
    {"shown total taken in cash", &kCartFraction, {"0", "Cash", "14,500", ""}, "UGX 14,500",
     "Change UGX 0", ChangeLook::Change, kOpens, 14500.4, ""},
    {"shown total paid on account leaves no debt", &kCartFraction,
     {"0", "Credit / Account", "14,500", ""}, "UGX 14,500",
     "Balance UGX 0", ChangeLook::Balance, "", 14500.4, ""},
    {"one below the shown total is short", &kCartFraction, {"0", "Cash", "14,499", ""}, "UGX 14,500",
     "Short UGX 1", ChangeLook::Short, "", 14499,
     "Amount received (UGX 14,499) is less than the total (UGX 14,500)."},
};
// clang-format on

struct MemoCase {
    // Checks the memo line alone, so it needs only the cart, the discount text and the VAT rate.
    const char* name;
    const Cart* cart;
    const char* discount;
    // A fraction, not a percentage: 0.075 is shown as 7.5%. At 0.0 the VAT part is left out.
    double vat_rate;
    const char* memo;
};

// clang-format off
const MemoCase kMemoCases[] = {
    {"subtotal and VAT", &kCart14500, "0", 0.18, "Subtotal UGX 14,500   incl. VAT 18% UGX 1,220"},
    {"with a discount", &kCart14500, "500", 0.18,
     "Subtotal UGX 14,500   Discount -UGX 500   incl. VAT 18% UGX 1,220"},
    {"a rate with a decimal", &kCart14500, "0", 0.075, "Subtotal UGX 14,500   incl. VAT 7.5% UGX 558"},
    {"no VAT-carrying line", &kCart14600, "1,000", 0.18, "Subtotal UGX 14,600   Discount -UGX 1,000"},
    {"VAT rate 0", &kCart14500, "0", 0.0, "Subtotal UGX 14,500"},
    {"unreadable discount shows none", &kCart14600, "abc", 0.18, "Subtotal UGX 14,600"},
};
// clang-format on

}  // namespace

// The larger tables are plain arrays walked by index, and the smaller ones are written out as data
// rows. The functions under test get a cart and typed text and return values, so no window or
// database is opened here.
class CheckoutRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void figures_data() {
        // The column holds the index of the case, not the case itself, so FigureCase need not be
        // registered with Qt's meta-type system.
        QTest::addColumn<int>("i");
        // The case's name becomes the row's tag, so a failure names the case. The loop follows the
        // array's size, and a new entry is picked up without a change here.
        for (int i = 0; i < int(std::size(kFigureCases)); ++i) QTest::newRow(kFigureCases[i].name) << i;
    }
    void figures() {
        QFETCH(int, i);
        const FigureCase& c = kFigureCases[i];
        // With cash of 10,000 against 14,500 the figures read "Short UGX 4,500" with paid 10,000.
        // A discount of 500 brings the total to 14,000. One of 20,000 stops at 0 and does not go
        // below.
        CheckoutFigures f = checkout_figures(*c.cart, c.in, 0.18, "UGX");
        QCOMPARE(QString::fromStdString(f.total_text), QString(c.total_text));
        QCOMPARE(QString::fromStdString(f.change_text), QString(c.change_text));
        // Compared as ints so that a failure can print the two values.
        QCOMPARE(int(f.look), int(c.look));
        QCOMPARE(QString::fromStdString(f.drawer_line), QString(c.drawer));
        // QCOMPARE allows doubles only a tiny relative difference, so 14500 would not pass for
        // 14500.4.
        QCOMPARE(f.paid, c.paid);
        // Takes the figures just worked out. The cases fix which reason wins: an empty cart comes
        // before an unusable entry, and an unusable entry before too little money. "nan" typed as
        // cash also leaves paid at 0, but the reason given is that it must be a number.
        auto refusal = completion_refusal(*c.cart, c.in, f, "UGX");
        // No refusal becomes "", which is how the table marks a sale that may go ahead.
        QCOMPARE(QString::fromStdString(refusal.value_or("")), QString(c.refusal));
    }

    void memo_data() {
        QTest::addColumn<int>("i");
        for (int i = 0; i < int(std::size(kMemoCases)); ++i) QTest::newRow(kMemoCases[i].name) << i;
    }
    void memo() {
        QFETCH(int, i);
        const MemoCase& c = kMemoCases[i];
        CheckoutEntries in;
        // Only the discount is filled in; the method and amounts keep their defaults.
        in.discount = c.discount;
        // The VAT shown is the part contained in the lines that carry it: 8,000 x 0.18 / 1.18 =
        // 1,220, and at 7.5% 8,000 x 0.075 / 1.075 = 558. A discount of 500 leaves the 1,220 as it
        // is. A discount that cannot be read is left out of the memo.
        CheckoutFigures f = checkout_figures(*c.cart, in, c.vat_rate, "UGX");
        QCOMPARE(QString::fromStdString(f.memo), QString(c.memo));
    }

    // Each field names its own problem, so the message can stand beside it.
    void each_field_keeps_its_own_reason() {
        // All three entries are wrong at once, so a reason that hid or replaced another would
        // show.
        CheckoutEntries in{"-1", "Split", "x", "nan"};
        CheckoutFigures f = checkout_figures(kCart14500, in, 0.18, "UGX");
        QCOMPARE(QString::fromStdString(f.discount_error), QString("Order discount cannot be below zero."));
        QCOMPARE(QString::fromStdString(f.amount_error), QString("Amount received must be a number."));
        QCOMPARE(QString::fromStdString(f.other_error), QString("Other amount must be a number."));
        // With several problems the combined message is the discount's.
        QCOMPARE(QString::fromStdString(f.field_error()), QString("Order discount cannot be below zero."));
        // A method without amounts ignores what was left in them.
        in.method = "Card";
        // The discount is still "-1" here, so only the two amount reasons are expected to clear.
        f = checkout_figures(kCart14500, in, 0.18, "UGX");
        QVERIFY(f.amount_error.empty() && f.other_error.empty());
    }

    void change_label_colours_data() {
        // The enum travels through the table as an int and is cast back in the test, which saves
        // registering it with Qt.
        QTest::addColumn<int>("look");
        QTest::addColumn<QString>("fg");
        QTest::addColumn<QString>("bg");
        QTest::newRow("locked: amber on white") << int(ChangeLook::Locked) << WARN_TEXT << "white";
        QTest::newRow("short: white on red") << int(ChangeLook::Short) << "white" << RED;
        QTest::newRow("change: white on green") << int(ChangeLook::Change) << "white" << GREEN;
        // Balance and Locked share the amber but swap its place: here it is the background, in the
        // locked row the text.
        QTest::newRow("balance: white on amber") << int(ChangeLook::Balance) << "white" << WARN_TEXT;
        QTest::newRow("no change due: grey on white") << int(ChangeLook::NoChangeDue) << MUTED << "white";
    }
    void change_label_colours() {
        QFETCH(int, look);
        QFETCH(QString, fg);
        QFETCH(QString, bg);
        // The cast is sound only because the rows above store values taken from ChangeLook itself.
        LookColours c = colours_of(ChangeLook(look));
        QCOMPARE(QString(c.fg), fg);
        QCOMPARE(QString(c.bg), bg);
    }

    void payment_areas_data() {
        QTest::addColumn<QString>("method");
        // How many amount boxes the method shows: two for a split, one for cash or credit, none
        // where the total is paid as it stands.
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("caption");
        QTest::newRow("cash") << "Cash" << 1 << "Amount received";
        QTest::newRow("split") << "Split" << 2 << "Amount received";
        // Credit has its own caption, and the wording matches its error text in the figures table,
        // "Amount paid now must be a number."
        QTest::newRow("credit") << "Credit / Account" << 1 << "Amount paid now";
        QTest::newRow("mobile money") << "Mobile Money" << 0 << "";
        QTest::newRow("card") << "Card" << 0 << "";
        QTest::newRow("bank transfer") << "Bank Transfer" << 0 << "";
    }
    void payment_areas() {
        QFETCH(QString, method);
        QFETCH(int, entries);
        QFETCH(QString, caption);
        QCOMPARE(amount_entry_count(method.toStdString()), entries);
        // A method with no amount box has an empty caption.
        QCOMPARE(QString::fromStdString(amount_caption(method.toStdString())), caption);
    }

    void approval_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<double>("discount");
        QTest::addColumn<bool>("needed");
        QTest::newRow("cashier with a discount") << "Cashier" << 500.0 << true;
        // Without a discount there is nothing to approve, so even a cashier needs no one.
        QTest::newRow("cashier without") << "Cashier" << 0.0 << false;
        QTest::newRow("manager") << "Manager" << 500.0 << false;
        QTest::newRow("admin") << "Admin" << 500.0 << false;
        // A role outside the known ones is treated like a cashier, so a new or misspelt role asks
        // for approval instead of passing without it.
        QTest::newRow("unknown role approves nothing") << "Owner" << 500.0 << true;
    }
    void approval() {
        QFETCH(QString, role);
        QFETCH(double, discount);
        QFETCH(bool, needed);
        // The discount is passed here as a number, not as typed text, so reading the entry has to
        // come before this check.
        QCOMPARE(discount_needs_approval(role.toStdString(), discount), needed);
    }
};

QTEST_MAIN(CheckoutRulesTest)
#include "checkout_rules_test.moc"
