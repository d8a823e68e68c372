// The cart bar as a cashier meets it: Clear cart asks before a longer order goes, and
// parked sales outlive the program on this computer.
#include <QComboBox>
#include <QFile>
#include <QTest>

#include "core/sales/parked_sales.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "ui/pos/sell_tab.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// These tests run the whole program: start_app signs in, the widgets are worked by object name,
// and app->session shows the result. The cart and the held sales live in that session, while
// parked sales are also written to a file, so destroying app and starting again tells what was
// kept on disk from what was only in memory.
class CartBarTest : public ScreenHost {
    Q_OBJECT

    SellTab* sell() { return at<SellTab>(app.get(), "sellTab"); }
    // The tab is fetched through sell() on each call, because app.reset() destroys the old one and
    // a stored pointer would dangle.
    void add(const QString& name) { keys(sell(), "searchEntry", name, Qt::Key_Return); }

  private slots:
    void init() {
        open({.show = false});
        // The account must exist before start_app signs in with it. "Grace N" is the name later
        // expected on the parked sale.
        world().add_account("grace", "till-pass", "Cashier", "Grace N");
        duvarin::testing::add_product({.name = "Soap", .stock = 5});
        duvarin::testing::add_product({.name = "Sugar", .stock = 5});
    }

    void clear_cart_asks_before_a_longer_order_goes_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("left");
        // The queued answer is no, yet the cart must end empty, which shows that a single line is
        // cleared without asking.
        QTest::newRow("one line goes at once") << 1 << false << false << 0;
        QTest::newRow("two lines, kept") << 2 << false << true << 2;
        QTest::newRow("two lines, cleared") << 2 << true << true << 0;
    }
    void clear_cart_asks_before_a_longer_order_goes() {
        QFETCH(int, lines);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(int, left);
        start_app("grace", "till-pass", Page::PointOfSale, QSize(1100, 720));
        add("Soap");
        if (lines > 1) add("Sugar");
        // Checks the starting point, so an empty cart at the end cannot come from lines that were
        // never added.
        QCOMPARE(app->session.cart.size(), std::size_t(lines));
        shown().answers = {yes};
        click(sell(), "clearButton");
        // An empty list is expected when no question is due, so a needless one fails the test too.
        QCOMPARE(shown().of(Box::Question),
                 asked ? QStringList{"Remove all 2 lines from the cart?"} : QStringList{});
        QCOMPARE(app->session.cart.size(), std::size_t(left));
    }

    void parked_sales_outlive_the_program() {
        start_app("grace", "till-pass", Page::PointOfSale, QSize(1100, 720));
        add("Soap");
        add("Sugar");
        click(sell(), "parkButton");
        QVERIFY(app->session.cart.empty());
        QVERIFY(QFile::exists(QString::fromStdString(parked_sales_file().string())));

        // The program closes (or dies) and starts again; another cashier may sign in.
        app.reset();
        // The new program starts with a new session, so the held sale found in it must have come
        // from the file.
        start_app("grace", "till-pass", Page::PointOfSale, QSize(1100, 720));
        QCOMPARE(app->session.held.size(), std::size_t(1));
        const ParkedSale& p = app->session.held[0];
        QCOMPARE(p.cart.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(p.parked_by), QString("Grace N"));
        QCOMPARE(QString::fromStdString(p.till), QString::fromStdString(this_till_name()));
        auto* combo = at<QComboBox>(sell(), "parkedCombo");
        QCOMPARE(combo->count(), 1);
        // Only the end of the text is compared; what stands before the item count is left open.
        QVERIFY(combo->currentText().endsWith(" · 2 item(s) · Grace N"));

        click(sell(), "resumeButton");
        QCOMPARE(app->session.cart.size(), std::size_t(2));
        QVERIFY(app->session.held.empty());
        // Resuming the last parked sale removes the file, so the same sale cannot return at the
        // next start.
        QVERIFY(!QFile::exists(QString::fromStdString(parked_sales_file().string())));
    }

    // Erasing or replacing the data ends the session: sales parked on the old data go.
    void a_session_ended_by_new_data_drops_the_parked_sales() {
        start_app("grace", "till-pass", Page::PointOfSale, QSize(1100, 720));
        add("Soap");
        click(sell(), "parkButton");
        QCOMPARE(app->session.held.size(), std::size_t(1));
        // Unlike app.reset() in the test above, which leaves the file for the next start,
        // end_session() clears the held list and deletes the file.
        app->end_session();
        QVERIFY(app->session.held.empty());
        QVERIFY(!QFile::exists(QString::fromStdString(parked_sales_file().string())));
        app.reset();
        start_app("grace", "till-pass");
        QVERIFY(app->session.held.empty());
    }
};

QTEST_MAIN(CartBarTest)
#include "cart_bar_test.moc"
