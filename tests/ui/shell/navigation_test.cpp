// The main window: which pages each role sees in which order, where it lands, and the
// sidebar's own parts.
#include <QLabel>
#include <QTest>

#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/shell/app.h"
#include "ui/shell/sidebar.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/palette.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {
// Keeps the order of nav_items(), so comparing the result checks the order of the sidebar as well
// as its contents.
QStringList captions(const App& app) {
    QStringList out;
    for (const NavItem& i : app.nav_items()) out << i.caption;
    return out;
}
// Looks only inside the content area. A page without a header gives an empty string, so the
// comparison fails with a readable message instead of a null pointer crash.
QString page_title(App& app) {
    auto* h = find<QLabel>(app.content_area(), "pageHeader");
    return h ? h->text() : QString();
}
}  // namespace

// Each test declares its own local App, which hides the fixture's member of the same name and is
// destroyed when the test returns. Business type and account are stored before the sign-in, since
// the sidebar is shaped by both.
class NavigationTest : public ScreenHost {
    Q_OBJECT

  private slots:
    // A world with no business set up; each test starts the main window it needs.
    void init() { open({.business = "", .user = std::nullopt, .show = false}); }

    // Two rules are combined here. The role picks from dashboard, till, inventory, users and
    // settings, and an agent business puts the agency page in front for all three known roles.
    void pages_per_role_and_business_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("pages");
        const QString agency = "📱  Float / Agency", dash = "📊  Dashboard",
                      pos = "🛒  Point of Sale", inv = "📦  Inventory", users = "👥  Users",
                      settings = "⚙️  Settings";
        // clang-format off
        QTest::newRow("admin, shop")         << "Admin"   << "General Retail"    << QStringList{dash, pos, inv, users, settings};
        QTest::newRow("manager, pharmacy")   << "Manager" << "Pharmacy / Clinic" << QStringList{dash, pos, inv};
        QTest::newRow("cashier, shop")       << "Cashier" << "General Retail"    << QStringList{pos};
        QTest::newRow("cashier, restaurant") << "Cashier" << "Restaurant / Bar"  << QStringList{pos};
        // The agency page comes first even for a cashier, so this user lands there and not on the
        // till.
        QTest::newRow("cashier, agent")      << "Cashier" << "Mobile Money / Agent Banking" << QStringList{agency, pos};
        QTest::newRow("manager, agent")      << "Manager" << "Mobile Money / Agent Banking" << QStringList{agency, dash, pos, inv};
        QTest::newRow("admin, agent")        << "Admin"   << "Mobile Money / Agent Banking" << QStringList{agency, dash, pos, inv, users, settings};
        // A role the program does not know gets the smallest set, the same as a shop cashier, and
        // not an error or an empty sidebar.
        QTest::newRow("unknown role: till only") << "Owner" << "Other"           << QStringList{pos};
        // clang-format on
    }
    void pages_per_role_and_business() {
        QFETCH(QString, role);
        QFETCH(QString, type);
        QFETCH(QStringList, pages);
        world().set_up_business(type.toStdString());
        world().add_account("sam", "secret-1", role.toStdString());
        App app;
        sign_in(app, "sam", "secret-1");
        QCOMPARE(captions(app), pages);
        // Lands on the first entry, highlighted; the others rest in the sidebar colour.
        QCOMPARE(page_title(app), pages.front());
        // Exactly one button may be TEAL. With pages {dash, pos, inv}, dash must be TEAL and the
        // other two SIDEBAR.
        for (const QString& c : pages)
            QCOMPARE(app.nav_button(c)->painted(), QString(c == pages.front() ? TEAL : SIDEBAR));
        QCOMPARE(find<QLabel>(&app, "sidebarBusinessType")->text(), type);
    }

    void selecting_a_page_moves_the_highlight_and_keeps_the_sidebar() {
        world().set_up_business();
        world().add_account("sam", "secret-1", "Admin");
        App app;
        sign_in(app, "sam", "secret-1");
        QWidget* sidebar = find<QWidget>(&app, "sidebar");
        // This pointer is used again after the rerender below, so the test relies on the sidebar
        // and its buttons not being rebuilt with the page.
        FlatButton* inventory = app.nav_button("📦  Inventory");
        QTest::mouseClick(inventory, Qt::LeftButton);
        settle();
        QCOMPARE(page_title(app), QString("📦  Inventory"));
        QCOMPARE(inventory->painted(), QString(TEAL));
        QCOMPARE(app.nav_button("📊  Dashboard")->painted(), QString(SIDEBAR));
        // A resting button takes the highlight colour under the mouse, so its hover colour must
        // not be reset to SIDEBAR along with its background.
        QCOMPARE(app.nav_button("📊  Dashboard")->hover(), QString(TEAL));

        // Kept for comparison: rendering the page that is already open must still build a new page
        // widget.
        QWidget* before = find<QWidget>(app.content_area(), "page");
        app.rerender(Page::Inventory);
        settle();
        QVERIFY(find<QWidget>(app.content_area(), "page") != before);
        // The old page must be gone, not just covered by the new one, or later lookups by name
        // could find the stale widget.
        QCOMPARE(app.content_area()->findChildren<QWidget*>("page").size(), 1);
        QCOMPARE(find<QWidget>(&app, "sidebar"), sidebar);
        QCOMPARE(inventory->painted(), QString(TEAL));
    }

    void user_box_shows_full_name_else_user_name_data() {
        QTest::addColumn<QString>("full_name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full name") << "Grace Akello"
                                   << "👤 Grace Akello\nManager";
        QTest::newRow("no full name") << ""
                                      << "👤 grace\nManager";
    }
    void user_box_shows_full_name_else_user_name() {
        QFETCH(QString, full_name);
        // This local string hides the fixture's shown(), so the message log cannot be read by that
        // name in this test.
        QFETCH(QString, shown);
        world().set_up_business();
        world().add_account("grace", "secret-1", "Manager", full_name.toStdString());
        App app;
        sign_in(app, "grace", "secret-1");
        // The role follows on its own line in both cases; an empty full name falls back to the
        // sign-in name "grace".
        QCOMPARE(find<QLabel>(&app, "userBox")->text(), shown);
    }

    void sidebar_keeps_its_width_and_window_its_default_size() {
        world().set_up_business("Mobile Money / Agent Banking");
        world().add_account("sam", "secret-1", "Admin");
        App app;
        // The window is shown before measuring, because a layout gives its widgets their real
        // widths only once it has been activated.
        app.show();
        sign_in(app, "sam", "secret-1");
        QCOMPARE(find<QWidget>(&app, "sidebar")->width(), SIDEBAR_WIDTH);
        QCOMPARE(app.windowTitle(), QString("Duvarin Business Manager"));
        QCOMPARE(app.size(), QSize(1100, 720));
        // Only the start of the line is fixed, so text after "POS product search" may change
        // without breaking the test.
        QVERIFY(find<QLabel>(&app, "versionLine")
                    ->text()
                    .startsWith("v2.7 · build 2026-06-30 (POS product search"));
    }
};

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
