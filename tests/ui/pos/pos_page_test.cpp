// The Point of Sale page as a cashier moves between its tabs: a customer written on the
// Customers tab is what the Invoices tab offers when next opened, while the Sell tab and its
// cart stay as the cashier left them.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/sales/customers.h"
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
