// The Point of Sale page as a cashier moves between its tabs: a customer written on the
// Customers tab is what the Invoices tab offers when next opened, while the Sell tab and its
// cart stay as the cashier left them.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/sales/customers.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/pos/pos_page.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

QStringList combo_items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

}  // namespace

class PosPageTest : public ScreenHost {
    Q_OBJECT

    PosPage* page = nullptr;

    void build_page() {
        page = new PosPage(context(), window());
        page->show();
        settle();
    }
    QTabWidget* tabs() { return at<QTabWidget>(page, "posTabs"); }
    void open_tab(const QString& caption) {
        const int index = sub_tab_index(tabs(), caption);
        if (index < 0) qFatal("no tab %s", qPrintable(caption));
        tabs()->setCurrentIndex(index);
        settle();
    }

  private slots:
    void init() {
        open({.user = SessionUser{"amina", "Amina N", "Cashier"}, .moment = "2026-06-30T14:05:09"});
    }

    void the_invoices_tab_offers_the_customers_as_they_are_now_data() {
        QTest::addColumn<QString>("name");     // saved on the Customers tab, when not empty
        QTest::addColumn<QString>("deleted");  // deleted there, when not empty
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("one added")
            << "ACME Ltd" << "" << QStringList{"ACME Ltd", "Bwino Stores", "Okello Traders"};
        QTest::newRow("one deleted") << "" << "Okello Traders" << QStringList{"Bwino Stores"};
    }

    // The Invoices tab was built with the page, before the customers changed.
    void the_invoices_tab_offers_the_customers_as_they_are_now() {
        QFETCH(QString, name);
        QFETCH(QString, deleted);
        QFETCH(QStringList, offered);
        add_customer({.name = "Bwino Stores"});
        add_customer({.name = "Okello Traders"});
        build_page();
        QWidget* sell = tabs()->widget(sub_tab_index(tabs(), "Sell"));
        open_tab("Invoices");
        type(page, "invoiceSubtotalEntry", "250000");
        open_tab("Customers");
        if (!name.isEmpty()) {
            type(page, "customersNameEntry", name);
            click(page, "customersSaveButton");
        }
        if (!deleted.isEmpty()) {
            select_row(at<QTreeView>(page, "customersList"), deleted);
            shown().answers = {true};
            click(page, "customersDeleteButton");
        }
        QCOMPARE(shown().of(Box::Warning), QStringList());
        open_tab("Invoices");
        QCOMPARE(combo_items(at<QComboBox>(page, "invoiceCustomerCombo")), offered);
        // What the cashier had typed there is still there.
        QCOMPARE(at<QLineEdit>(page, "invoiceSubtotalEntry")->text(), QString("250000"));
        QCOMPARE(page_builds, 0);
        // The Sell tab is never built again behind the cashier's back.
        open_tab("Sell");
        QCOMPARE(tabs()->currentWidget(), sell);
    }

    // The last soap sold at the till comes back on the Returns tab: the Sell tab, never
    // built again, finds it on the shelf at once.
    void goods_returned_are_back_in_the_sell_tabs_search() {
        duvarin::testing::add_product({.name = "Soap", .price = 2500, .stock = 1});
        build_page();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        auto suggestions = [&] {
            keys(page, "searchEntry", "soap");
            auto* list = at<QAbstractItemView>(page, "suggestionList");
            QStringList rows;
            for (int r = 0; r < list->model()->rowCount(); ++r)
                rows << list->model()->index(r, 0).data().toString();
            at<QLineEdit>(page, "searchEntry")->clear();
            return rows.filter("Soap");
        };
        open_tab("Sell");
        keys(page, "searchEntry", "soap", Qt::Key_Return);
        keys(page, "amountEntry", "2500", Qt::Key_Return);
        QCOMPARE(duvarin::testing::count_rows("sales"), std::int64_t(1));
        QCOMPARE(suggestions(), QStringList());

        open_tab("↩ Returns");
        keys(page, "returnRefEntry",
             QString::fromStdString(q1("SELECT sale_ref FROM sales")->text("sale_ref")), Qt::Key_Return);
        auto* lines = at<QTreeView>(page, "returnLinesList");
        lines->setFocus();
        QTRY_VERIFY(lines->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        choose(page, "returnReasonCombo", "Changed mind");
        click(page, "returnCompleteButton");
        QCOMPARE(shown().of(Box::Warning), QStringList());
        QCOMPARE(duvarin::testing::stock_of(1), 1.0);

        open_tab("Sell");
        QCOMPARE(suggestions().size(), 1);
        QVERIFY2(suggestions()[0].contains("(1 pcs left)"), qPrintable(suggestions()[0]));
    }

    // With no customer yet, the Invoices tab asks for one; once one is added it is offered.
    void the_first_customer_added_lifts_the_invoices_note() {
        build_page();
        open_tab("Invoices");
        QCOMPARE(label_text(page, "invoiceNoCustomersNote"),
                 QString("Add a customer first (Customers tab)."));
        open_tab("Customers");
        type(page, "customersNameEntry", "ACME Ltd");
        click(page, "customersSaveButton");
        open_tab("Invoices");
        QCOMPARE(label_text(page, "invoiceNoCustomersNote"), QString("(none)"));
        QCOMPARE(combo_items(at<QComboBox>(page, "invoiceCustomerCombo")),
                 QStringList{"ACME Ltd"});
    }
};

QTEST_MAIN(PosPageTest)
#include "pos_page_test.moc"
