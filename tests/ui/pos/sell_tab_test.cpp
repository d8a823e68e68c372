// The Sell tab's left column driven as a cashier would: search, scan, quick tap, the
// stock guards on every way of adding, and the cart after the page is built again.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/store/db.h"
#include "core/store/settings.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/pos/pos_page.h"
#include "ui/pos/sell_tab.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {
QStringList cart_names(const Session& s) {
    QStringList out;
    for (const CartLine& l : s.cart)
        out << QString("%1 x%2").arg(QString::fromStdString(l.product_name)).arg(l.qty);
    return out;
}
}  // namespace

class SellTabTest : public ScreenHost {
    Q_OBJECT
    SellTab* tab = nullptr;
    std::int64_t soap = 0, amoxil = 0, cut = 0;

    // Builds the tab as the page does; `refresh` builds it again.
    void build() {
        retire(tab);
        tab = new SellTab({session, {}, [this] { build(); }}, window());
        tab->show();
    }
    void type_and_enter(const QString& text) { keys(tab, "searchEntry", text, Qt::Key_Return); }
    void select_line(int row) {
        auto* list = at<QTreeView>(tab, "cartList");
        list->setCurrentIndex(list->model()->index(row, 0));
    }

  private slots:
    void init() {
        open({.business = "Pharmacy / Clinic", .user = SessionUser{"cash", "Cathy", "Cashier"}});
        tab = nullptr;
        soap = duvarin::testing::add_product({.name = "Soap", .stock = 5, .sku = "SOAP-1"});
        amoxil = duvarin::testing::add_product({.name = "Amoxil 250", .price = 3000, .stock = 40});
        ex("UPDATE products SET generic_name='Amoxicillin', drug_class='POM' WHERE id=?", {amoxil});
        cut =
            duvarin::testing::add_product({.name = "Consultation", .stock = 0, .kind = "Service"});
        build();
    }

    void search_is_focused_and_finds_by_generic_name() {
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTRY_VERIFY(at<QLineEdit>(tab, "searchEntry")->hasFocus());
        QTest::keyClicks(at<QLineEdit>(tab, "searchEntry"), "AMOXIC");
        auto* list = at<QAbstractItemView>(tab, "suggestionList");
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->currentIndex().data().toString(),
                 QString("Amoxil 250    UGX 3,000    (40 pcs left)"));
        QTest::keyClick(at<QLineEdit>(tab, "searchEntry"), Qt::Key_Return);
        QCOMPARE(cart_names(session), QStringList{"Amoxil 250 x1"});
        QCOMPARE(at<QLabel>(tab, "noticeLine")->text(),
                 QString("AWaRe: Access antibiotic — confirm a prescription where appropriate."));
        // Entry cleared, quantity back to 1, every product listed again.
        QCOMPARE(at<QLineEdit>(tab, "searchEntry")->text(), QString());
        QCOMPARE(list->model()->rowCount(), 3);
    }

    void arrows_choose_and_a_typed_half_unit_is_added() {
        auto* search = at<QLineEdit>(tab, "searchEntry");
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Down);  // Amoxil, Consultation, Soap: the second
        at<QDoubleSpinBox>(tab, "qtySpin")->setValue(0.5);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(cart_names(session), QStringList{"Consultation x0.5"});
        QCOMPARE(at<QDoubleSpinBox>(tab, "qtySpin")->text(), QString("1"));
    }

    // Each way of adding stops at the stock, says so, and leaves the cart as it was.
    void every_way_of_adding_stops_at_the_stock() {
        at<QDoubleSpinBox>(tab, "qtySpin")->setValue(3);
        type_and_enter("soap");
        at<QDoubleSpinBox>(tab, "qtySpin")->setValue(3);
        type_and_enter("soap");
        QCOMPARE(shown().of(Box::Warning), QStringList{"Only 5 pcs of Soap in stock."});
        QCOMPARE(cart_names(session), QStringList{"Soap x3"});

        // ＋ and Qty… read the stock afresh: another till sold 2.
        ex("UPDATE products SET stock_qty=3 WHERE id=?", {soap});
        shown().clear();
        select_line(0);
        at<QPushButton>(tab, "plusButton")->click();
        QCOMPARE(shown().of(Box::Warning), QStringList{"Only 3 pcs of Soap in stock."});
        shown().texts.push_back("2");
        at<QPushButton>(tab, "qtyButton")->click();
        QCOMPARE(cart_names(session), QStringList{"Soap x2"});
        at<QPushButton>(tab, "plusButton")->click();
        QCOMPARE(cart_names(session), QStringList{"Soap x3"});

        // A service takes any quantity.
        shown().clear();
        at<QDoubleSpinBox>(tab, "qtySpin")->setValue(50);
        type_and_enter("consult");
        QCOMPARE(cart_names(session), (QStringList{"Soap x3", "Consultation x50"}));
        QVERIFY(shown().all().isEmpty());
    }

    void minus_on_one_and_qty_zero_remove_the_line() {
        type_and_enter("soap");
        type_and_enter("amox");
        select_line(0);
        at<QPushButton>(tab, "minusButton")->click();
        QCOMPARE(cart_names(session), QStringList{"Amoxil 250 x1"});
        select_line(0);
        shown().texts.push_back("0");
        at<QPushButton>(tab, "qtyButton")->click();
        QVERIFY(session.cart.empty());
        at<QPushButton>(tab, "plusButton")->click();
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Tap a line in the cart first, then use － / ＋."});
    }

    void a_scan_ignores_letter_case_and_an_unknown_code_only_says_so() {
        world().set_up_business("Supermarket");
        build();
        auto* code = at<QLineEdit>(tab, "barcodeEntry");
        QTest::keyClicks(code, " soap-1 ");
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(cart_names(session), QStringList{"Soap x1"});
        QCOMPARE(code->text(), QString());
        QTest::keyClicks(code, "NOPE");
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(cart_names(session), QStringList{"Soap x1"});
        QCOMPARE(
            at<QLabel>(tab, "noticeLine")->text(),
            QString(
                "⚠️ No product has barcode 'NOPE'. Add it under Inventory → Add Product."));
    }

    // A scanner with the cursor in the search entry, on every business type: its code and
    // Enter add one of that product (in any letter case), and the entry is empty with the
    // cursor for the next scan.
    void a_code_ended_with_enter_in_the_search_adds_that_product_data() {
        QTest::addColumn<QString>("business");
        for (const char* type : BUSINESS_TYPES) QTest::newRow(type) << QString(type);
    }
    void a_code_ended_with_enter_in_the_search_adds_that_product() {
        QFETCH(QString, business);
        world().set_up_business(business.toStdString());
        duvarin::testing::add_product({.name = "Milk 500ml", .price = 2500, .stock = 12,
                                       .sku = "6001234500012"});
        build();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        auto* search = at<QLineEdit>(tab, "searchEntry");
        QTRY_VERIFY(search->hasFocus());
        for (const char* scan : {"6001234500012", "6001234500012", "soap-1"}) {
            QTest::keyClicks(QApplication::focusWidget(), scan);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(search->text(), QString());
            QVERIFY(search->hasFocus());
        }
        QCOMPARE(cart_names(session), (QStringList{"Milk 500ml x2", "Soap x1"}));
        QVERIFY(shown().all().isEmpty());
    }

    // A code wins over names holding the same text, and is read fresh; the add says what
    // any add says.
    void an_exact_code_wins_over_name_matches() {
        ex("UPDATE products SET sku='250' WHERE id=?", {soap});  // "Amoxil 250" holds it
        ex("UPDATE products SET sku='AMX-250' WHERE id=?", {amoxil});
        type_and_enter("250");
        QCOMPARE(cart_names(session), QStringList{"Soap x1"});
        type_and_enter("amx-250");
        QCOMPARE(cart_names(session), (QStringList{"Soap x1", "Amoxil 250 x1"}));
        QCOMPARE(at<QLabel>(tab, "noticeLine")->text(),
                 QString("AWaRe: Access antibiotic — confirm a prescription where appropriate."));
    }

    // The same stock check as any add: a code of a product sold out is refused.
    void a_code_of_a_product_out_of_stock_is_refused() {
        ex("UPDATE products SET stock_qty=0 WHERE id=?", {soap});
        type_and_enter("SOAP-1");
        QCOMPARE(shown().of(Box::Warning), QStringList{"Only 0 pcs of Soap in stock."});
        QVERIFY(session.cart.empty());
        QCOMPARE(at<QLineEdit>(tab, "searchEntry")->text(), QString());
    }

    // Digits no product has as its code, or text neither a code nor in a name: the notice
    // says so, nothing is added, and the entry is ready for the next scan.
    void an_unknown_code_in_the_search_only_says_so_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("unknown barcode") << "6009999999999";
        QTest::newRow("digits inside a name") << "250";
        QTest::newRow("no name holds it") << "XJ-77";
    }
    void an_unknown_code_in_the_search_only_says_so() {
        QFETCH(QString, typed);
        type_and_enter(typed);
        QVERIFY(session.cart.empty());
        QVERIFY(shown().all().isEmpty());
        QCOMPARE(at<QLabel>(tab, "noticeLine")->text(),
                 QString("⚠️ No product has barcode '%1'. Add it under Inventory → Add Product.")
                     .arg(typed));
        QCOMPARE(at<QLineEdit>(tab, "searchEntry")->text(), QString());
        QCOMPARE(at<QAbstractItemView>(tab, "suggestionList")->model()->rowCount(), 3);
    }

    // Enter with nothing typed adds nothing: not the stray second Enter after a sale, nor
    // blanks, nor Enter in Qty.
    void enter_with_an_empty_search_adds_nothing() {
        QVERIFY(QTest::qWaitForWindowActive(window()));
        type_and_enter("soap");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        auto* amount = at<QLineEdit>(tab, "amountEntry");
        QTRY_VERIFY(amount->hasFocus());
        QTest::keyClicks(amount, "1,000");
        QTest::keyClick(amount, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the double Enter
        settle();
        QCOMPARE(duvarin::testing::count_rows("sales"), std::int64_t(1));
        QVERIFY(at<QLineEdit>(tab, "searchEntry")->hasFocus());
        QVERIFY(session.cart.empty());

        type_and_enter("   ");
        keys(tab, "qtySpin", "", Qt::Key_Return);
        QVERIFY(session.cart.empty());
        QVERIFY(shown().all().isEmpty());
        // Text typed still adds the chosen suggestion.
        type_and_enter("o");
        QCOMPARE(cart_names(session), QStringList{"Amoxil 250 x1"});
    }

    void the_cart_is_shown_again_when_the_tab_is_built_again() {
        type_and_enter("soap");
        type_and_enter("amox");
        build();
        auto* list = at<QTreeView>(tab, "cartList");
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(1, 3).data().toString(), QString("3,000"));
    }

    // The whole sale from the keyboard: type, Enter adds, F4 to the amount, Enter sells.
    // The tab is built again with the receipt and the stock the sale left.
    void a_sale_without_the_mouse() {
        QVERIFY(QTest::qWaitForWindowActive(window()));
        at<QDoubleSpinBox>(tab, "qtySpin")->setValue(2);
        type_and_enter("soap");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        auto* amount = at<QLineEdit>(tab, "amountEntry");
        QTRY_VERIFY(amount->hasFocus());
        QTest::keyClicks(amount, "5,000");
        QTest::keyClick(amount, Qt::Key_Return);
        QApplication::processEvents();  // what was added to the shown tab is shown
        settle();
        QVERIFY(shown().all().isEmpty());
        QVERIFY(session.cart.empty());
        QVERIFY(session.last_receipt);
        QCOMPARE(duvarin::testing::count_rows("sales"), std::int64_t(1));
        QVERIFY(at<QWidget>(tab, "receiptBox"));
        // The suggestions show what is left without reading the products again, and the
        // search has the focus for the next customer.
        QVERIFY(at<QLineEdit>(tab, "searchEntry")->hasFocus());
        auto* list = at<QAbstractItemView>(tab, "suggestionList");
        QStringList rows;
        for (int r = 0; r < list->model()->rowCount(); ++r) rows << list->model()->index(r, 0).data().toString();
        QVERIFY(rows.contains("Soap    UGX 1,000    (3 pcs left)"));

        // Selling the rest takes it out of the suggestions.
        at<QDoubleSpinBox>(tab, "qtySpin")->setValue(3);
        type_and_enter("soap");
        amount = at<QLineEdit>(tab, "amountEntry");
        QTest::keyClicks(amount, "3000");
        QTest::keyClick(amount, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(duvarin::testing::count_rows("sales"), std::int64_t(2));
        QCOMPARE(list->model()->rowCount(), 2);  // Amoxil and the service
    }

    void parking_keeps_the_customer_and_resuming_brings_it_back() {
        auto* customer = at<QLineEdit>(tab, "customerEntry");
        type_and_enter("soap");
        customer->setText("Mama Rose");
        at<QPushButton>(tab, "parkButton")->click();
        QVERIFY(session.cart.empty());
        QCOMPARE(customer->text(), QString("Mama Rose"));  // the entry keeps its text
        auto* parked = at<QComboBox>(tab, "parkedCombo");
        QCOMPARE(parked->count(), 1);
        // The list names who parked it.
        QVERIFY(parked->currentText().endsWith(" · 1 item(s) · Cathy"));
        customer->setText("Walk-in");
        type_and_enter("amox");
        type_and_enter("consult");
        at<QPushButton>(tab, "resumeButton")->click();
        QCOMPARE(cart_names(session), QStringList{"Soap x1"});
        QCOMPARE(customer->text(), QString("Mama Rose"));
        QCOMPARE(parked->count(), 1);
        QVERIFY(parked->currentText().endsWith(" · 2 item(s) · Cathy"));
        QCOMPARE(at<QLabel>(tab, "totalLabel")->text(), QString("UGX 1,000"));
    }

    // A debt changes the Debtors tab: the whole page is built again, which a cash sale
    // (only the Sell tab rebuilt) does not need.
    void a_sale_on_account_builds_the_page_again() {
        QWidget* page = nullptr;
        std::function<void()> build_page = [&] {
            retire(page);
            page = new PosPage({session, {}, build_page}, window());
            page->show();
        };
        build_page();
        auto* tabs = page->findChild<QTabWidget*>("posTabs");
        const int debtors = sub_tab_index(tabs, "📒 Debtors");
        QVERIFY(debtors > 0);
        tab = static_cast<SellTab*>(find<QWidget>(page, "sellTab"));
        type_and_enter("soap");
        auto* method = at<QComboBox>(tab, "methodCombo");
        method->setCurrentText("Credit / Account");
        QApplication::processEvents();  // the new payment area is shown
        at<QLineEdit>(tab, "customerEntry")->setText("Mama Rose");
        QTest::keyClick(at<QLineEdit>(tab, "amountEntry"), Qt::Key_Return);
        settle();
        tabs = page->findChild<QTabWidget*>("posTabs");
        QCOMPARE(sub_tab_captions(tabs).at(debtors), QString("📒 Debtors (1)"));
        tab = nullptr;
        delete page;
    }

    void quick_tap_adds_one_unit() {
        auto* first = at<QPushButton>(tab, "quickTap0");  // best sellers: none sold, by name
        QVERIFY(first->text().startsWith("Amoxil 250   UGX 3,000"));
        first->click();
        first->click();
        QCOMPARE(cart_names(session), QStringList{"Amoxil 250 x2"});
    }
};

QTEST_MAIN(SellTabTest)
#include "sell_tab_test.moc"
