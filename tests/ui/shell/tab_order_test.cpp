// Tab goes in reading order through the sidebar and each page as it opens (its first tab),
// at the counter's 1024x768.
#include <QTest>

#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/tab_order.h"
#include "ui/shell/pages.h"
#include "ui/widgets/flat_button.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// Each data row pairs a business type with a page; the test then signs an administrator into a
// fresh world of that type, opens the page in the main window and lets tab_order_faults walk the
// focus from the first sidebar button. Focus needs a shown, active window, so the test waits for
// activation before the walk starts. It passes only when the walk reports no faults and also got
// beyond the sidebar, so a walk that stops early fails even with an empty fault list.
class TabOrderTest : public ScreenHost {
    Q_OBJECT

  private slots:
    void tab_follows_reading_order_data() {
        QTest::addColumn<QString>("business");
        QTest::addColumn<int>("page");
        const QString agent = "Mobile Money / Agent Banking";
        // clang-format off
        QTest::newRow("agent: Float / Agency") << agent << int(Page::Agency);
        QTest::newRow("agent: Dashboard")      << agent << int(Page::Dashboard);
        QTest::newRow("agent: Point of Sale")  << agent << int(Page::PointOfSale);
        QTest::newRow("agent: Inventory")      << agent << int(Page::Inventory);
        QTest::newRow("agent: Users")          << agent << int(Page::Users);
        QTest::newRow("agent: Settings")       << agent << int(Page::Settings);
        QTest::newRow("shop: Point of Sale")   << "General Retail" << int(Page::PointOfSale);
        QTest::newRow("restaurant: Point of Sale") << "Restaurant / Bar" << int(Page::PointOfSale);
        QTest::newRow("pharmacy: Inventory")   << "Pharmacy / Clinic" << int(Page::Inventory);
        // clang-format on
    }
    void tab_follows_reading_order() {
        QFETCH(QString, business);
        QFETCH(int, page);
        // The host's own window stays hidden, so it does not compete for the activation that the
        // App window waits for below.
        open({.business = business.toStdString(), .show = false});
        world().add_account("sam", "secret-1", "Admin");
        start_app("sam", "secret-1", Page(page), QSize(1024, 768));
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        settle();
        FlatButton* first = app->nav_button(app->nav_items().front().caption);
        int reached = 0;
        const QStringList faults = tab_order_faults(app.get(), first, 300, &reached);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
        // The walk went through the sidebar into the page.
        const int sidebar = static_cast<int>(app->nav_items().size()) + 2;
        // With 10 navigation items `sidebar` is 12, so the walk must reach at least 14.
        QVERIFY2(reached > sidebar + 1, qPrintable(QString::number(reached)));
    }
};

QTEST_MAIN(TabOrderTest)
#include "tab_order_test.moc"
