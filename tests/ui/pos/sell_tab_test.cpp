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

#include "ui/pos/pos_page.h"
#include "ui/pos/sell_tab.h"
#include "ui/widgets/sub_tabs.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/session.h"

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

class SellTabTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UiWorld> world;
    Session session;
    std::unique_ptr<QWidget> host;
    SellTab* tab = nullptr;
    std::int64_t soap = 0, amoxil = 0, cut = 0;

    // Builds the tab as the page does; `refresh` builds it again (the old one may be
    // the sender of the click that asked for it).
    void build() {
        if (tab) {
            tab->hide();
            tab->setParent(nullptr);
            tab->deleteLater();
        }
        tab = new SellTab({session, {}, [this] { build(); }}, host.get());
        tab->show();
    }
    template <class T>
    T* at(const char* name) {
        T* w = find<T>(tab, name);
        if (!w) qFatal("no %s", name);
        return w;
    }
    void type_and_enter(const QString& text) {
        auto* search = at<QLineEdit>("searchEntry");
        search->setFocus();
        QTest::keyClicks(search, text);
        QTest::keyClick(search, Qt::Key_Return);
    }
    void select_line(int row) {
        auto* list = at<QTreeView>("cartList");
        list->setCurrentIndex(list->model()->index(row, 0));
    }

  private slots:
    void init() {
        world = std::make_unique<UiWorld>();
        world->set_up_business("Pharmacy / Clinic");
        session = Session{};
        session.user = SessionUser{"cash", "Cathy", "Cashier"};
        soap = duvarin::testing::add_product({.name = "Soap", .stock = 5, .sku = "SOAP-1"});
        amoxil = duvarin::testing::add_product({.name = "Amoxil 250", .price = 3000, .stock = 40});
        ex("UPDATE products SET generic_name='Amoxicillin', drug_class='POM' WHERE id=?", {amoxil});
        cut = duvarin::testing::add_product({.name = "Consultation", .stock = 0, .kind = "Service"});
        host = std::make_unique<QWidget>();
        host->resize(1100, 720);
        host->show();
        build();
    }
    void cleanup() {
        tab = nullptr;
        host.reset();
        world.reset();
    }

    void search_is_focused_and_finds_by_generic_name() {
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        QTRY_VERIFY(at<QLineEdit>("searchEntry")->hasFocus());
        QTest::keyClicks(at<QLineEdit>("searchEntry"), "AMOXIC");
        auto* list = at<QAbstractItemView>("suggestionList");
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->currentIndex().data().toString(),
                 QString("Amoxil 250    UGX 3,000    (40 pcs left)"));
        QTest::keyClick(at<QLineEdit>("searchEntry"), Qt::Key_Return);
        QCOMPARE(cart_names(session), QStringList{"Amoxil 250 x1"});
        QCOMPARE(at<QLabel>("noticeLine")->text(),
                 QString("AWaRe: Access antibiotic — confirm a prescription where appropriate."));
        // Entry cleared, quantity back to 1, every product listed again.
        QCOMPARE(at<QLineEdit>("searchEntry")->text(), QString());
        QCOMPARE(list->model()->rowCount(), 3);
    }

    void arrows_choose_and_a_typed_half_unit_is_added() {
        auto* search = at<QLineEdit>("searchEntry");
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Down);  // Amoxil, Consultation, Soap: the second
        at<QDoubleSpinBox>("qtySpin")->setValue(0.5);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(cart_names(session), QStringList{"Consultation x0.5"});
        QCOMPARE(at<QDoubleSpinBox>("qtySpin")->text(), QString("1"));
    }

    // Each way of adding stops at the stock, says so, and leaves the cart as it was.
    void every_way_of_adding_stops_at_the_stock() {
        at<QDoubleSpinBox>("qtySpin")->setValue(3);
        type_and_enter("soap");
        at<QDoubleSpinBox>("qtySpin")->setValue(3);
        type_and_enter("soap");
        QCOMPARE(world->dialogs().of(Box::Warning), QStringList{"Only 5 pcs of Soap in stock."});
        QCOMPARE(cart_names(session), QStringList{"Soap x3"});

        // ＋ and Qty… read the stock afresh: another till sold 2.
        ex("UPDATE products SET stock_qty=3 WHERE id=?", {soap});
        world->dialogs().clear();
        select_line(0);
        at<QPushButton>("plusButton")->click();
        QCOMPARE(world->dialogs().of(Box::Warning), QStringList{"Only 3 pcs of Soap in stock."});
        world->dialogs().texts.push_back("2");
        at<QPushButton>("qtyButton")->click();
        QCOMPARE(cart_names(session), QStringList{"Soap x2"});
        at<QPushButton>("plusButton")->click();
        QCOMPARE(cart_names(session), QStringList{"Soap x3"});

        // A service takes any quantity.
        world->dialogs().clear();
        at<QDoubleSpinBox>("qtySpin")->setValue(50);
        type_and_enter("consult");
        QCOMPARE(cart_names(session), (QStringList{"Soap x3", "Consultation x50"}));
        QVERIFY(world->dialogs().all().isEmpty());
    }

    void minus_on_one_and_qty_zero_remove_the_line() {
        type_and_enter("soap");
        type_and_enter("amox");
        select_line(0);
        at<QPushButton>("minusButton")->click();
        QCOMPARE(cart_names(session), QStringList{"Amoxil 250 x1"});
        select_line(0);
        world->dialogs().texts.push_back("0");
        at<QPushButton>("qtyButton")->click();
        QVERIFY(session.cart.empty());
        at<QPushButton>("plusButton")->click();
        QCOMPARE(world->dialogs().of(Box::Info), QStringList{"Tap a line in the cart first, then use － / ＋."});
    }

    void a_scan_ignores_letter_case_and_an_unknown_code_only_says_so() {
        world->set_up_business("Supermarket");
        build();
        auto* code = at<QLineEdit>("barcodeEntry");
        QTest::keyClicks(code, " soap-1 ");
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(cart_names(session), QStringList{"Soap x1"});
        QCOMPARE(code->text(), QString());
        QTest::keyClicks(code, "NOPE");
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(cart_names(session), QStringList{"Soap x1"});
        QCOMPARE(at<QLabel>("noticeLine")->text(),
                 QString("⚠️ No product has barcode 'NOPE'. Add it under Inventory → Add Product."));
    }

    void the_cart_is_shown_again_when_the_tab_is_built_again() {
        type_and_enter("soap");
        type_and_enter("amox");
        build();
        auto* list = at<QTreeView>("cartList");
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(1, 3).data().toString(), QString("3,000"));
    }

    // The whole sale from the keyboard: type, Enter adds, F4 to the amount, Enter sells.
    // The tab is built again with the receipt and the stock the sale left.
    void a_sale_without_the_mouse() {
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        at<QDoubleSpinBox>("qtySpin")->setValue(2);
        type_and_enter("soap");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        auto* amount = at<QLineEdit>("amountEntry");
        QTRY_VERIFY(amount->hasFocus());
        QTest::keyClicks(amount, "5,000");
        QTest::keyClick(amount, Qt::Key_Return);
        QApplication::processEvents();  // what was added to the shown tab is shown
        settle();
        QVERIFY(world->dialogs().all().isEmpty());
        QVERIFY(session.cart.empty());
        QVERIFY(session.last_receipt);
        QCOMPARE(duvarin::testing::count_rows("sales"), std::int64_t(1));
        QVERIFY(at<QWidget>("receiptBox"));
        // The suggestions show what is left without reading the products again, and the
        // search has the focus for the next customer.
        QVERIFY(at<QLineEdit>("searchEntry")->hasFocus());
        auto* list = at<QAbstractItemView>("suggestionList");
        QStringList rows;
        for (int r = 0; r < list->model()->rowCount(); ++r) rows << list->model()->index(r, 0).data().toString();
        QVERIFY(rows.contains("Soap    UGX 1,000    (3 pcs left)"));

        // Selling the rest takes it out of the suggestions.
        at<QDoubleSpinBox>("qtySpin")->setValue(3);
        type_and_enter("soap");
        amount = at<QLineEdit>("amountEntry");
        QTest::keyClicks(amount, "3000");
        QTest::keyClick(amount, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(duvarin::testing::count_rows("sales"), std::int64_t(2));
        QCOMPARE(list->model()->rowCount(), 2);  // Amoxil and the service
    }

    void parking_keeps_the_customer_and_resuming_brings_it_back() {
        auto* customer = at<QLineEdit>("customerEntry");
        type_and_enter("soap");
        customer->setText("Mama Rose");
        at<QPushButton>("parkButton")->click();
        QVERIFY(session.cart.empty());
        QCOMPARE(customer->text(), QString("Mama Rose"));  // the entry keeps its text
        auto* parked = at<QComboBox>("parkedCombo");
        QCOMPARE(parked->count(), 1);
        QVERIFY(parked->currentText().endsWith(" · 1 item(s)"));
        customer->setText("Walk-in");
        type_and_enter("amox");
        type_and_enter("consult");
        at<QPushButton>("resumeButton")->click();
        QCOMPARE(cart_names(session), QStringList{"Soap x1"});
        QCOMPARE(customer->text(), QString("Mama Rose"));
        QCOMPARE(parked->count(), 1);
        QVERIFY(parked->currentText().endsWith(" · 2 item(s)"));
        QCOMPARE(at<QLabel>("totalLabel")->text(), QString("UGX 1,000"));
    }

    // A debt changes the Debtors tab: the whole page is built again, which a cash sale
    // (only the Sell tab rebuilt) does not need.
    void a_sale_on_account_builds_the_page_again() {
        QWidget* page = nullptr;
        std::function<void()> build_page = [&] {
            if (page) {
                page->hide();
                page->setParent(nullptr);
                page->deleteLater();
            }
            page = new PosPage({session, {}, build_page}, host.get());
            page->show();
        };
        build_page();
        auto* tabs = page->findChild<QTabWidget*>("posTabs");
        const int debtors = sub_tab_index(tabs, "📒 Debtors");
        QVERIFY(debtors > 0);
        tab = static_cast<SellTab*>(find<QWidget>(page, "sellTab"));
        type_and_enter("soap");
        auto* method = at<QComboBox>("methodCombo");
        method->setCurrentText("Credit / Account");
        QApplication::processEvents();  // the new payment area is shown
        at<QLineEdit>("customerEntry")->setText("Mama Rose");
        QTest::keyClick(at<QLineEdit>("amountEntry"), Qt::Key_Return);
        settle();
        tabs = page->findChild<QTabWidget*>("posTabs");
        QCOMPARE(sub_tab_captions(tabs).at(debtors), QString("📒 Debtors (1)"));
        tab = nullptr;
        delete page;
    }

    void quick_tap_adds_one_unit() {
        auto* first = at<QPushButton>("quickTap0");  // best sellers: none sold, by name
        QVERIFY(first->text().startsWith("Amoxil 250   UGX 3,000"));
        first->click();
        first->click();
        QCOMPARE(cart_names(session), QStringList{"Amoxil 250 x2"});
    }
};

QTEST_MAIN(SellTabTest)
#include "sell_tab_test.moc"
