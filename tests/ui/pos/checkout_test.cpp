// The checkout column on screen: the figures as the cashier types, refusals that keep the
// cart, the manager's approval, one sale per click, settling a served tab, the receipt.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>

#include "ui/pos/checkout_column.h"
#include "ui/widgets/manager_approval_dialog.h"
#include "core/sales/sell_view.h"
#include "core/sales/tabs.h"
#include "core/store/db.h"
#include "core/store/settings.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/pos/sell_tab.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::add_product;
using duvarin::testing::line_for;
using duvarin::testing::stock_of;

namespace {

// Drives the checkout column through its own widgets and checks three places after each step: the
// texts on screen, the rows in the database and the shared session. Before each test init() signs
// in a cashier, adds two accounts and two products and fills the cart. The test then builds the
// column, types or chooses by object name and completes the sale. Dialogs do not wait for a
// person: logins are queued in shown() before the click, and the boxes raised are read from it
// afterwards. Session user, cart and active tab are set before the build, or the column is told
// with refresh_figures().
int rows(const std::string& table, const std::string& where = "1") {
    return int(duvarin::testing::count_rows(table, where));
}

// The wording for UGX 10,000 typed against the cart from init(). Both figures depend on that cart,
// so a change to its prices or quantities changes this text too.
const char* const kShort = "Amount received (UGX 10,000) is less than the total (UGX 14,500).";

// The plain shop that most tests start from. Tests of a pharmacy or a room business take this view
// and switch on what they need, so a field set here reaches them as well.
SellView shop_view() {
    SellView v;
    v.currency = "UGX";
    v.vat_rate = 0.18;
    return v;
}

// The label shows all of `whole` (its caption may stand on a line of its own), every line
// as wide as the font draws it fits the label, and the label lies inside the column's
// visible part.
void verify_whole_and_inside(QLabel* label, const QString& whole) {
    // A caption on its own line is joined back with a space, so "Change" above "UGX 2,000"
    // compares equal to "Change UGX 2,000". A cut or shortened text fails here before anything is
    // measured.
    const QStringList lines = label->text().split('\n');
    QCOMPARE(lines.join(' '), whole);
    const QFontMetrics fm(label->font());
    // Each line is measured alone, because a label with a line break needs the width of its widest
    // line and not of the whole text.
    for (const QString& line : lines)
        QVERIFY2(fm.horizontalAdvance(line) <= label->contentsRect().width(),
                 qPrintable(QString("%1: %2 px wide in %3 px")
                                .arg(line)
                                .arg(fm.horizontalAdvance(line))
                                .arg(label->contentsRect().width())));
    // Climbs from the label to the scroll area around it. Without one the loop ends on null, and
    // the check below it stops the helper before the pointer is used.
    QWidget* seen = label->parentWidget();
    while (seen && !qobject_cast<QScrollArea*>(seen)) seen = seen->parentWidget();
    QVERIFY(seen);
    // The cast needs no check of its own: the loop stops on a non-null widget only when
    // qobject_cast has just recognised it as a QScrollArea.
    QWidget* viewport = static_cast<QScrollArea*>(seen)->viewport();
    // The label's left edge in viewport coordinates. Only left and right are tested, so a figure
    // that is reached by scrolling down still passes, while one that sticks out sideways does not.
    const QPoint left = label->mapTo(viewport, QPoint(0, 0));
    QVERIFY2(left.x() >= 0 && left.x() + label->width() <= viewport->width(),
             qPrintable(QString("%1 at %2..%3 of %4 px")
                            .arg(whole)
                            .arg(left.x())
                            .arg(left.x() + label->width())
                            .arg(viewport->width())));
}

// Tries a label first and then a line edit of that name. When neither exists it returns a marker
// holding the name, so the comparison fails with a readable message and no null pointer is
// followed.
QString text_of(QWidget* root, const QString& name) {
    if (auto* l = find<QLabel>(root, name)) return l->text();
    if (auto* e = find<QLineEdit>(root, name)) return e->text();
    return "<missing " + name + ">";
}

}  // namespace

// The helpers build, type and choose hide the ones of the same name in ScreenHost, so a test that
// wants the general versions must write ScreenHost:: in front. A QVERIFY that fails inside a
// helper leaves just the helper; the test itself goes on to its next line.
class CheckoutTest : public ScreenHost {
    Q_OBJECT
    CheckoutColumn* column = nullptr;
    // Product ids, set again by init() for each test and each data row, so they must not be kept
    // from one test to another.
    std::int64_t soda = 0, soap = 0;

    // Stores the new column in the member that type, choose, look-ups and clicks work on, so it
    // has to run before them. Calling it again points the member at the newer column.
    CheckoutColumn* build(const SellView& view = shop_view()) {
        auto* box = new QVBoxLayout(window());
        column = new CheckoutColumn(PageContext{session, {}, {}}, view, window());
        box->addWidget(column);
        window()->show();
        return column;
    }
    // Lets widgets built since the last look show themselves.
    void look() { QCoreApplication::processEvents(); }
    // Replaces the whole content at once. setText sends textChanged but not textEdited, so the
    // figures follow these tests only as long as the column reacts to the former.
    void type(const QString& name, const QString& text) {
        auto* e = find<QLineEdit>(column, name);
        QVERIFY2(e, qPrintable(name));
        e->setText(text);
    }
    // On a combo that cannot be edited, setCurrentText picks the entry with exactly that text and
    // changes nothing if there is none. Events then run so that the payment fields belonging to
    // the method are shown before a test looks for them.
    void choose(const QString& method) {
        find<QComboBox>(column, "methodCombo")->setCurrentText(method);
        look();
    }
    FlatButton* complete_button() { return find<FlatButton>(column, "completeSaleButton"); }
    // Press and release are delivered before this returns, so a test can count rows and read the
    // boxes on the next line.
    void click_complete() { QTest::mouseClick(complete_button(), Qt::LeftButton); }

  private slots:
    // Qt Test runs this before each test and before each data row. The cart comes to 2 x 4,000 +
    // 6,500 = 14,500, and most expected figures below rest on it.
    void init() {
        // The window takes the column's size and shows once the column is in it.
        open({.user = SessionUser{"amina", "Amina N", "Cashier"},
              .size = std::nullopt,
              .show = false});
        // One account may approve and one may not, so the approval tests can tell a wrong password
        // from a right password with too low a role.
        world().add_account("boss", "boss-pass-1", "Manager", "Grace B");
        world().add_account("amina", "secret-1", "Cashier", "Amina N");
        // Soda carries VAT and soap does not. The mix shows whether VAT is worked out per line or
        // wrongly on the whole cart.
        soda = add_product({.name = "Soda", .price = 4000, .stock = 10, .vat = true});
        soap = add_product({.name = "Soap", .price = 6500, .stock = 10});
        session.cart = {line_for(soda, 2), line_for(soap, 1)};  // UGX 14,500
    }

    // Pins the first look of the column: sizes, fonts, texts and tooltips before anything is
    // typed. A deliberate change of wording or size has to be made here too.
    void lays_out_the_column() {
        build();
        QCOMPARE(column->width(), 458);
        QCOMPARE(text_of(column, "checkoutTitle"), QString("Checkout"));
        QCOMPARE(text_of(column, "discountEntry"), QString("0"));
        auto* total = find<QLabel>(column, "totalLabel");
        QCOMPARE(total->text(), QString("UGX 14,500"));
        QCOMPARE(total->font().pointSize(), 40);
        QVERIFY(total->font().bold());
        // VAT is contained in the prices and counted for the soda alone: 8,000 x 18 / 118 =
        // 1,220.3, shown as 1,220. Because it is included, the subtotal equals the total above it.
        QCOMPARE(text_of(column, "memoLabel"), QString("Subtotal UGX 14,500   incl. VAT 18% UGX 1,220"));
        auto* method = find<QComboBox>(column, "methodCombo");
        QVERIFY(!method->isEditable());
        QStringList methods;
        for (int i = 0; i < method->count(); ++i) methods << method->itemText(i);
        // The order is compared as well as the names, so moving an entry in the combo fails this
        // check.
        QCOMPARE(methods, (QStringList{"Cash", "Mobile Money", "Card", "Bank Transfer", "Split",
                                       "Credit / Account", "Store credit"}));
        QCOMPARE(method->currentText(), QString("Cash"));
        auto* amount = find<QLineEdit>(column, "amountEntry");
        QCOMPARE(amount->font().pointSize(), 22);
        QVERIFY(amount->toolTip().contains("F4: amount received"));
        QVERIFY(amount->toolTip().contains("Enter: complete sale"));
        auto* change = find<QLabel>(column, "changeLabel");
        QCOMPARE(change->font().pointSize(), 32);
        QVERIFY(change->font().bold());
        // With cash chosen and no amount typed the change label shows the locked drawer, not a
        // shortfall of the full total.
        QCOMPARE(change->text(), QString("🔒 Drawer locked"));
        QCOMPARE(text_of(column, "drawerLine"), QString("Enter the amount received to open the drawer."));
        QCOMPARE(text_of(column, "customerEntry"), QString("Walk-in"));
        FlatButton* done = complete_button();
        QCOMPARE(done->text(), QString("✅  Complete sale"));
        QCOMPARE(done->hover(), QString("#16996a"));
        QCOMPARE(done->font().pointSize(), 16);
        QCOMPARE(done->toolTip(), QString("Enter: complete sale"));
        // A shop: no prescription, no staff, and no receipt before the first sale.
        for (const char* absent : {"prescriberEntry", "rxNoEntry", "staffCombo", "receiptBox"})
            QVERIFY2(!find<QWidget>(column, absent), absent);
    }

    // The last column names the payment fields that must exist for the method. Any of the four
    // that is not listed must be absent, so a field left over from another method fails the row.
    void figures_follow_the_method_and_amounts_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("drawer");
        QTest::addColumn<QStringList>("controls");
        const QStringList none;
        // clang-format off
        QTest::newRow("cash with change") << "Cash" << "20,000" << "" << "Change UGX 5,500"
            << "🔓 Drawer opens on completing the sale." << QStringList{"amountEntry"};
        // 14,500 - 10,000 = 4,500 is missing. The drawer line is empty here, since the sale cannot
        // be completed with this amount.
        QTest::newRow("cash short") << "Cash" << "10,000" << "" << "Short UGX 4,500" << ""
            << QStringList{"amountEntry"};
        // The two parts add up: 10,000 + 4,500 = 14,500. Change of exactly zero counts as paid, so
        // the line about the drawer opening is shown.
        QTest::newRow("split") << "Split" << "10,000" << "4,500" << "Change UGX 0"
            << "🔓 Drawer opens on completing the sale." << QStringList{"amountEntry", "otherAmountEntry"};
        // On credit the same gap is a balance and not a shortfall: 14,500 - 5,000 = 9,500. No
        // drawer line is shown although an amount was typed.
        QTest::newRow("credit") << "Credit / Account" << "5,000" << "" << "Balance UGX 9,500" << ""
            << QStringList{"amountEntry"};
        // There is no amount field for this method; provider and reference take its place, and the
        // change label says that none is due.
        QTest::newRow("mobile money") << "Mobile Money" << "" << "" << "No change due" << ""
            << QStringList{"providerCombo", "momoRefEntry"};
        QTest::newRow("card") << "Card" << "" << "" << "No change due" << "" << none;
        // clang-format on
    }
    void figures_follow_the_method_and_amounts() {
        QFETCH(QString, method);
        QFETCH(QString, amount);
        QFETCH(QString, other);
        QFETCH(QString, change);
        QFETCH(QString, drawer);
        QFETCH(QStringList, controls);
        build();
        choose(method);
        // Compares presence with expectation in both directions, so a missing field and a surplus
        // one both fail.
        for (const char* name : {"amountEntry", "otherAmountEntry", "providerCombo", "momoRefEntry"})
            QCOMPARE(find<QWidget>(column, name) != nullptr, controls.contains(name));
        // Typing is skipped for an empty cell because the field may not exist for that method, and
        // type() fails when it cannot find its field.
        if (!amount.isEmpty()) type("amountEntry", amount);
        if (!other.isEmpty()) type("otherAmountEntry", other);
        QCOMPARE(text_of(column, "changeLabel"), change);
        QCOMPARE(text_of(column, "drawerLine"), drawer);
        // Of the rows above only mobile money has this combo, so for the other methods the block
        // is passed over.
        if (auto* provider = find<QComboBox>(column, "providerCombo")) {
            QCOMPARE(provider->count(), 3);
            QCOMPARE(provider->itemText(0), QString("MTN Mobile Money"));
            QCOMPARE(provider->itemText(2), QString("Other"));
        }
    }

    // The total and the change, shortfall or balance in large type are never cut, on the
    // program's own window and a smaller one, for long amounts and a long currency code.
    void large_figures_are_whole_at_every_window_size_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("width");  // the column's on that window
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("change");
        // Window sizes with the column width expected on each. The two larger windows give the
        // full 458 px; below that the column gives way, to 398 and then to 320.
        const std::pair<QSize, int> windows[] = {
            {QSize(1100, 720), 458}, {QSize(960, 640), 458}, {QSize(840, 600), 398},
            {QSize(720, 560), 320}};
        // Four windows, two currency codes and six cases make 48 rows. The four-letter code makes
        // each figure wider at the same font size.
        for (auto [size, width] : windows)
            for (QString cur : {"UGX", "KSHS"}) {
                // Goes in front of each row name, for example "840x600 KSHS short", so a failure
                // tells the window and the currency at once.
                const QString at = QString("%1x%2 %3 ").arg(size.width()).arg(size.height()).arg(cur);
                // clang-format off
                QTest::newRow(qPrintable(at + "change 2,000")) << size << width << cur << 12500.0 << "Cash"
                    << "14,500" << cur + " 12,500" << "Change " + cur + " 2,000";
                QTest::newRow(qPrintable(at + "change 12,500")) << size << width << cur << 2000.0 << "Cash"
                    << "14,500" << cur + " 2,000" << "Change " + cur + " 12,500";
                // Long change from a small total: 1,234,568,890 - 1,000 = 1,234,567,890. The
                // caption "Change" has to fit together with the longest figure.
                QTest::newRow(qPrintable(at + "change 1,234,567,890")) << size << width << cur << 1000.0
                    << "Cash" << "1,234,568,890" << cur + " 1,000" << "Change " + cur + " 1,234,567,890";
                // One shilling paid leaves 1,234,567,890 - 1 = 1,234,567,889, so total and
                // shortfall are both long in the same row.
                QTest::newRow(qPrintable(at + "short")) << size << width << cur << 1234567890.0 << "Cash"
                    << "1" << cur + " 1,234,567,890" << "Short " + cur + " 1,234,567,889";
                // Nothing is typed, so the whole total is the balance.
                QTest::newRow(qPrintable(at + "balance")) << size << width << cur << 1234567890.0
                    << "Credit / Account" << "" << cur + " 1,234,567,890"
                    << "Balance " + cur + " 1,234,567,890";
                // With cash and no amount the label holds words instead of a figure, and those
                // have to fit beside the long total too.
                QTest::newRow(qPrintable(at + "locked")) << size << width << cur << 1234567890.0 << "Cash"
                    << "" << cur + " 1,234,567,890" << "🔒 Drawer locked";
                // clang-format on
            }
    }
    // Uses the whole sell tab and not the bare column, because the width the column gets depends
    // on the window and on what stands next to it.
    void large_figures_are_whole_at_every_window_size() {
        QFETCH(QSize, size);
        QFETCH(int, width);
        QFETCH(QString, currency);
        QFETCH(double, price);
        QFETCH(QString, method);
        QFETCH(QString, amount);
        QFETCH(QString, total);
        QFETCH(QString, change);
        // Opens the screen again in place of the one from init(), this time with the size of the
        // row.
        open({.user = SessionUser{"amina", "Amina N", "Manager"}, .size = size});
        // No SellView is handed over in this test, so the currency goes in through the settings,
        // and before the tab is built.
        set_setting("currency", currency.toStdString());
        // A single line of quantity one replaces the cart, which makes the total equal to the
        // price in the row.
        session.cart = {line_for(add_product({.name = "Big", .price = price, .stock = 2}), 1)};
        auto* tab = ScreenHost::build<SellTab>();
        (new QVBoxLayout(window()))->addWidget(tab);
        settle();
        ScreenHost::choose(tab, "methodCombo", method);
        QCoreApplication::processEvents();  // the method's new payment area is shown
        // Typed after the method is chosen, because that choice puts up a new payment area with
        // its own amount field.
        if (!amount.isEmpty()) ScreenHost::type(tab, "amountEntry", amount);
        QCoreApplication::processEvents();
        // Checked before the labels: at another width the fit of the text would prove nothing
        // about the window in question.
        QCOMPARE(at<QWidget>(tab, "checkoutColumn")->width(), width);
        verify_whole_and_inside(at<QLabel>(tab, "totalLabel"), total);
        verify_whole_and_inside(at<QLabel>(tab, "changeLabel"), change);
    }

    // The cart is a plain member of the session, so whoever changes it calls refresh_figures()
    // afterwards. A second soda line is added and counted on its own: 14,500 + 4,000 = 18,500.
    void a_cart_change_shows_at_once() {
        build();
        session.cart.push_back(line_for(soda, 1));
        column->refresh_figures();
        QCOMPARE(text_of(column, "totalLabel"), QString("UGX 18,500"));
    }

    // Every refusal keeps the cart and what was typed, and sells nothing.
    void refusals_keep_the_cart_and_the_fields_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("soda_stock");
        QTest::addColumn<QString>("warning");
        QTest::newRow("short") << "0" << "10,000" << 10.0 << kShort;
        // "nan" can be read as a floating point value, so a plain text-to-number conversion would
        // let it through. It has to be refused by name.
        QTest::newRow("discount not a number") << "nan" << "20,000" << 10.0
                                               << "Order discount must be a number.";
        // The sign is reported in place of the shortfall, although a negative amount is also less
        // than the total.
        QTest::newRow("negative amount") << "0" << "-20000" << 10.0
                                         << "Amount received cannot be below zero.";
        // The cart holds two sodas and the stock is set to one. 20,000 covers the total, so the
        // stock is the one ground for refusing.
        QTest::newRow("sold out on another till") << "0" << "20,000" << 1.0
            << "Only 1 of Soda left — another till may have just sold it.";
    }
    void refusals_keep_the_cart_and_the_fields() {
        QFETCH(QString, discount);
        QFETCH(QString, amount);
        QFETCH(double, soda_stock);
        QFETCH(QString, warning);
        // With a manager signed in no approval stands between the click and the check, so the
        // warning is the single box to expect.
        session.user = SessionUser{"boss", "Grace B", "Manager"};
        build();
        type("discountEntry", discount);
        type("amountEntry", amount);
        type("customerEntry", "Okello");
        // Changes the stock after the column was built and without telling it, as a sale on
        // another till would. In the rows that give 10 this writes back the value already there.
        ex("UPDATE products SET stock_qty=? WHERE id=?", {soda_stock, soda});
        const Cart before = session.cart;
        click_complete();
        // Compares the boxes of every kind, so an extra question or message beside the warning
        // fails too.
        QCOMPARE(shown().all(), QStringList{warning});
        QCOMPARE(rows("sales"), 0);
        QCOMPARE(session.cart.size(), before.size());
        QCOMPARE(text_of(column, "discountEntry"), discount);
        QCOMPARE(text_of(column, "amountEntry"), amount);
        QCOMPARE(text_of(column, "customerEntry"), QString("Okello"));
        QVERIFY(!session.last_receipt);
    }

    // The error label exists only while the text is bad: it appears for a value below zero and is
    // gone once 500 is typed. "inf" is treated like "nan", as something that is not a number.
    void a_field_that_cannot_be_money_says_why_beside_it() {
        build();
        type("discountEntry", "-500");
        auto* error = find<QLabel>(column, "discountError");
        QVERIFY(error);
        QCOMPARE(error->text(), QString("Order discount cannot be below zero."));
        type("discountEntry", "500");
        QVERIFY(!find<QLabel>(column, "discountError"));
        choose("Split");
        type("otherAmountEntry", "inf");
        QCOMPARE(text_of(column, "otherAmountError"), QString("Other amount must be a number."));
    }

    // Card needs no amount, so the empty cart is the only thing left to refuse.
    void an_empty_cart_is_refused() {
        session.cart.clear();
        build();
        choose("Card");
        click_complete();
        QCOMPARE(shown().all(), QStringList{"The cart is empty."});
    }

    // No login is queued, which stands for a cancelled approval. 14,000 is exactly the total after
    // the discount, so the sale would otherwise go through.
    void a_cancelled_approval_sells_nothing() {
        build();
        type("discountEntry", "500");
        type("amountEntry", "14,000");
        click_complete();
        QCOMPARE(shown().of(Box::Approval), QStringList{"Approve discount of UGX 500"});
        QCOMPARE(rows("sales"), 0);
        // No row at all may be logged, neither for the discount nor for the approval.
        QCOMPARE(rows("audit_log"), 0);
        QCOMPARE(session.cart.size(), std::size_t{2});
        QCOMPARE(text_of(column, "discountEntry"), QString("500"));
    }

    void a_wrong_login_then_the_managers_approves_the_discount() {
        build();
        type("discountEntry", "500");
        type("amountEntry", "14,000");
        // Amina's password is right but she is a cashier, so the first try brings the message. The
        // spaces around "boss" must be trimmed for the second to succeed.
        shown().logins = {{"amina", "secret-1"}, {" boss ", "boss-pass-1"}};
        click_complete();
        QCOMPARE(shown().of(Box::ApprovalMessage), QStringList{"Not a valid manager/admin login."});
        QCOMPARE(rows("sales", "discount=500 AND total=14000"), 1);
        // This row keeps both people apart: the cashier who asked in username, the manager who
        // signed in approved_by. The "Discount" row checked next carries the cashier's full name
        // instead of the login name.
        QCOMPARE(rows("audit_log", "action='Approved discount' AND username='amina' AND "
                                         "approved_by='boss' AND details LIKE '% UGX 500'"),
                 1);
        QCOMPARE(rows("audit_log", "action='Discount' AND username='Amina N'"), 1);
    }

    // A manager needs no second signature, so the discount is logged but no approval is. The empty
    // full name also tests the fallback to the user name in both the sale and the log.
    void a_managers_own_discount_asks_nothing() {
        session.user = SessionUser{"boss", "", "Manager"};
        build();
        type("discountEntry", "500");
        type("amountEntry", "14,000");
        click_complete();
        QVERIFY(shown().of(Box::Approval).isEmpty());
        QCOMPARE(rows("sales", "served_by='boss'"), 1);  // no full name: the user name
        QCOMPARE(rows("audit_log", "action='Approved discount'"), 0);
        QCOMPARE(rows("audit_log", "action='Discount' AND username='boss'"), 1);
    }

    // A second click or Enter while the first is still being handled records nothing.
    void clicks_while_completing_record_one_sale() {
        build();
        type("discountEntry", "500");
        type("amountEntry", "14,000");
        // Two logins are queued although one is needed. If a second approval came up it would
        // succeed and record a second sale, which the counts below would show.
        shown().logins = {{"boss", "boss-pass-1"}, {"boss", "boss-pass-1"}};
        int approvals = 0;
        // Runs while the approval is open and tries each way in: the state of the button, a direct
        // call that goes past the button, and Enter in the amount field.
        shown().while_approving = [&] {
            if (approvals++) return;  // a second approval means the mend failed; stop there
            QVERIFY(!complete_button()->isEnabled());
            column->complete_sale();
            QTest::keyClick(find<QLineEdit>(column, "amountEntry"), Qt::Key_Return);
        };
        click_complete();
        QCOMPARE(shown().of(Box::Approval).size(), qsizetype(1));
        QCOMPARE(rows("sales"), 1);
        // Ten less the two in the cart. A second sale would have left six, so the stock confirms
        // the row count.
        QCOMPARE(stock_of(soda), 8.0);
    }

    // Clicks and Enter presses queued before the first is handled (a double click, a key
    // held down, a slow Main till) find the button busy.
    void queued_clicks_record_one_sale() {
        // Differs from the test above in timing: here all presses are already waiting in the event
        // queue before the first one is handled.
        build();
        type("amountEntry", "20,000");
        FlatButton* done = complete_button();
        QLineEdit* amount = find<QLineEdit>(column, "amountEntry");
        const QPoint at = done->rect().center();
        // Queues press, Enter, press, Enter, four chances to sell. The events are made with new
        // because postEvent takes them over and deletes them after delivery.
        for (int i = 0; i < 2; ++i) {
            QCoreApplication::postEvent(done, new QMouseEvent(QEvent::MouseButtonPress, at,
                                                              done->mapToGlobal(at), Qt::LeftButton,
                                                              Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(amount, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return,
                                                              Qt::NoModifier));
        }
        QCoreApplication::processEvents();
        QCOMPARE(rows("sales"), 1);
        QVERIFY(shown().all().isEmpty());  // not even "The cart is empty."
        look();
        // The button must come back once the queue has been worked through, or the till could not
        // make its next sale.
        QVERIFY(done->isEnabled());
    }

    // The cart takes the items of the folio and adds a soda at the till: 80,000 + 4,000 = 84,000.
    // One completed sale must take the payment, close the folio and mark the room for cleaning.
    void a_served_room_folio_is_settled_with_the_sale() {
        auto room = add_room("12", "Double", 80000);
        auto folio = check_in(room, "Test Guest", 1, "Joy");
        session.cart = get_tab(folio)->items;
        session.cart.push_back(line_for(soda, 1));
        // Ties the sale to the folio. The cart alone does not say which tab it came from.
        session.active_tab_id = folio;
        SellView view = shop_view();
        view.service_business = true;
        view.staff_names = {"Grace", "Joy"};
        // Fills the customer and staff fields in advance, so the sale gets both names without
        // anything being typed.
        view.served = ServedTab{"Room 12 — Test Guest", true, "Test Guest", "Joy"};
        build(view);
        QCOMPARE(text_of(column, "customerEntry"), QString("Test Guest"));
        QCOMPARE(find<QComboBox>(column, "staffCombo")->currentText(), QString("Joy"));
        QSignalSpy done(column, &CheckoutColumn::completed);
        choose("Card");
        click_complete();
        QCOMPARE(done.count(), 1);
        QVERIFY(!get_tab(folio));
        QVERIFY(get_room(room)->text("status") == "Needs cleaning");
        QVERIFY(!session.active_tab_id);
        QVERIFY(session.cart.empty());
        // No amount was typed for the card, so the full total is stored as paid.
        QCOMPARE(rows("sales", "customer_name='Test Guest' AND staff='Joy' AND "
                                     "payment_method='Card' AND paid_amount=84000"),
                 1);
    }

    void a_tab_settled_elsewhere_is_refused_and_the_cart_kept() {
        auto tab = open_tab("Table 4", {line_for(soda, 2)}, "Table", "Joy");
        // Another till settles the tab first. That is the one sale counted below, and it takes two
        // sodas from the ten.
        settle_tab(tab, {.method = "Cash", .paid = 8000, .served_by = "other till"});
        session.cart = {line_for(soda, 2), line_for(soap, 1)};
        // The session still points at the tab that is gone. The refusal leaves this id in place
        // together with the cart and the typed amount.
        session.active_tab_id = tab;
        build();
        type("amountEntry", "20,000");
        click_complete();
        QCOMPARE(shown().all(),
                 QStringList{"This table or room was already settled or closed on another till. "
                             "Nothing was sold."});
        QCOMPARE(rows("sales"), 1);
        QCOMPARE(stock_of(soda), 8.0);
        QCOMPARE(session.cart.size(), std::size_t{2});
        QVERIFY(session.active_tab_id == std::optional<std::int64_t>(tab));
        QCOMPARE(text_of(column, "amountEntry"), QString("20,000"));
    }

    // The spaces around the reference are trimmed, and a customer name of nothing but spaces is
    // stored as Walk-in. The paid amount is the total of 14,500, as this method has no amount
    // field.
    void prescription_and_mobile_money_fields_go_with_the_sale() {
        SellView view = shop_view();
        view.pharmacy = true;
        build(view);
        type("prescriberEntry", "Dr Okot");
        type("rxNoEntry", "RX-9");
        choose("Mobile Money");
        find<QComboBox>(column, "providerCombo")->setCurrentText("Airtel Money");
        type("momoRefEntry", "  TX77 ");
        type("customerEntry", "  ");
        click_complete();
        QVERIFY(shown().all().isEmpty());
        QCOMPARE(rows("sales", "prescriber_name='Dr Okot' AND prescription_no='RX-9' AND "
                                     "momo_provider='Airtel Money' AND momo_ref='TX77' AND "
                                     "customer_name='Walk-in' AND paid_amount=14500"),
                 1);
    }

    // focus_amount() goes to the amount field when the method has one. Card has none, so the focus
    // lands on the complete button, where Enter finishes the sale.
    void keys_reach_the_amount_and_complete() {
        build();
        column->focus_amount();
        QCOMPARE(window()->focusWidget(), find<QWidget>(column, "amountEntry"));
        choose("Card");
        column->focus_amount();
        QCOMPARE(window()->focusWidget(), static_cast<QWidget*>(complete_button()));
        QTest::keyClick(complete_button(), Qt::Key_Return);
        QCOMPARE(rows("sales", "payment_method='Card'"), 1);
    }

    void the_receipt_shows_after_the_sale_and_saves_as_a_file() {
        build();
        // The spy has to be connected before the sale, since it records just what is emitted from
        // then on.
        QSignalSpy done(column, &CheckoutColumn::completed);
        type("amountEntry", "20,000");
        type("customerEntry", "Okello");
        QTest::keyClick(find<QLineEdit>(column, "amountEntry"), Qt::Key_Return);
        look();
        QCOMPARE(done.count(), 1);
        // The signal carries the lines that were sold. A receiver cannot take them from the
        // session, because the cart there is empty after the sale.
        QCOMPARE(done.at(0).at(0).value<Cart>().size(), std::size_t{2});
        QVERIFY(session.cart.empty());
        QVERIFY(session.last_receipt);
        QCOMPARE(rows("sales", "sale_ref='" + session.last_receipt->ref + "' AND customer_name='Okello'"), 1);
        // Every field is back to its first value, ready for the next customer.
        QCOMPARE(text_of(column, "customerEntry"), QString("Walk-in"));
        QCOMPARE(text_of(column, "amountEntry"), QString());
        QCOMPARE(text_of(column, "totalLabel"), QString("UGX 0"));

        auto* box = find<QPlainTextEdit>(column, "receiptBox");
        QVERIFY(box);
        QVERIFY(box->isReadOnly());
        QVERIFY(box->toPlainText().contains(QString::fromStdString(session.last_receipt->ref)));
        QVERIFY(box->toPlainText().contains("Okello"));
        // Accepts either a fixed-pitch font or the request for one, since a machine may have no
        // such font installed. The receipt relies on equal character widths for its columns.
        QVERIFY(box->font().fixedPitch() || box->font().styleHint() == QFont::Monospace);
        QVERIFY(find<FlatButton>(column, "printReceiptButton"));
        QVERIFY(find<QLabel>(column, "printStatusLine"));
        QTest::mouseClick(find<FlatButton>(column, "printReceiptButton"), Qt::LeftButton);

        QTest::mouseClick(find<FlatButton>(column, "saveReceiptButton"), Qt::LeftButton);
        // Exactly one info box after both clicks, so printing must not have raised one of its own.
        const QStringList infos = shown().of(Box::Info);
        QCOMPARE(infos.size(), qsizetype(1));
        const QString prefix = "Receipt saved as a file:\n";
        const QString suffix =
            "\n\nAttach it in WhatsApp or email to send the customer a free digital copy.";
        QVERIFY(infos[0].startsWith(prefix) && infos[0].endsWith(suffix));
        // Cuts the path out from between the two fixed parts of the message, so the file is read
        // from the very place the cashier is told.
        const std::string path =
            infos[0].mid(prefix.size(), infos[0].size() - prefix.size() - suffix.size()).toStdString();
        std::ifstream file(path);
        std::stringstream saved;
        saved << file.rdbuf();
        QCOMPARE(QString::fromStdString(saved.str()), QString::fromStdString(session.last_receipt->text));
        QCOMPARE(world().file_manager_runs.size(), std::size_t{1});
        // The file manager is started on the folder that holds the receipt, not on the file.
        QVERIFY(world().file_manager_runs[0] ==
                (std::vector<std::string>{"xdg-open",
                                          std::filesystem::path(path).parent_path().string()}));

        // A rebuilt tab shows the same receipt until the next sale.
        const QString receipt = box->toPlainText();
        // The new column has seen no sale itself. The receipt has to come from the session, which
        // outlives the widgets.
        build();
        QCOMPARE(find<QPlainTextEdit>(column, "receiptBox")->toPlainText(), receipt);
    }

    // The dialog itself: a refused login keeps it open with the message.
    void the_approval_dialog_refuses_until_a_manager_signs() {
        // Uses the real dialog, where the tests above have their logins answered from a queue.
        QWidget parent;
        ManagerApprovalDialog dialog(&parent, "Approve discount of UGX 500");
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Manager approval"));
        QCOMPARE(dialog.focusWidget(), find<QWidget>(&dialog, "approvalUsername"));
        QCOMPARE(find<QLineEdit>(&dialog, "approvalPassword")->echoMode(), QLineEdit::Password);
        find<QLineEdit>(&dialog, "approvalUsername")->setText("boss");
        find<QLineEdit>(&dialog, "approvalPassword")->setText("wrong");
        QTest::mouseClick(find<QPushButton>(&dialog, "approveButton"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(text_of(&dialog, "approvalMessage"), QString("Not a valid manager/admin login."));
        QVERIFY(!dialog.approved());
        // A cashier's own right password approves nothing either.
        find<QLineEdit>(&dialog, "approvalUsername")->setText("amina");
        find<QLineEdit>(&dialog, "approvalPassword")->setText("secret-1");
        // Enter in the password field signs just as the approve button does.
        QTest::keyClick(find<QLineEdit>(&dialog, "approvalPassword"), Qt::Key_Return);
        QVERIFY(dialog.isVisible());

        find<QLineEdit>(&dialog, "approvalUsername")->setText(" boss ");
        find<QLineEdit>(&dialog, "approvalPassword")->setText("boss-pass-1");
        QTest::keyClick(find<QLineEdit>(&dialog, "approvalPassword"), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.approved());
        // The approver is taken from the stored account: the full name and role were not typed,
        // and the spaces around the user name are gone.
        QCOMPARE(dialog.approved()->approver, (SessionUser{"boss", "Grace B", "Manager"}));
        // The login typed goes with the operation, which checks it again.
        QCOMPARE(dialog.approved()->approval.username, std::string("boss"));
        QCOMPARE(dialog.approved()->approval.secret, std::string("boss-pass-1"));
    }
};

// Makes a main() with an application object, which widgets need before they can be created. The
// moc include after it is required because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(CheckoutTest)
#include "checkout_test.moc"
