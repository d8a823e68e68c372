// Each page's tabs: which ones the business type and the role call for, in which order,
// and that the built pages show exactly those; and how a view is loaded, then shown.
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "core/store/errors.h"
#include "core/store/profile.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/inventory/inventory_tabs.h"
#include "ui/pos/pos_tabs.h"
#include "ui/reports/report_tabs.h"
#include "ui/shell/app.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// Works for any tab enum together with a callable that turns one value into a std::string. The
// order of the tabs is kept, so the comparisons below check order too.
template <class Tab, class Caption>
QStringList captions_of(const std::vector<Tab>& tabs, Caption caption) {
    QStringList out;
    for (Tab t : tabs) out << QString::fromStdString(caption(t));
    return out;
}

// Shows the number it loads; `next` says what the next load gives or throws.
class NumberView : public ViewWidget<int> {
  public:
    NumberView(const PageContext& ctx, std::function<int()> next)
        : ViewWidget(ctx, "numberView", nullptr), next_(std::move(next)) {}
    // Counts attempts, not successes, because it is raised before next_() gets the chance to
    // throw.
    int loads = 0;

  protected:
    int load() override {
        ++loads;
        return next_();
    }
    // Only adds a label and removes none. The test below expects a single label after a second
    // load, so emptying the body is left to the base class.
    void show_view(const int& n) override {
        auto* l = new QLabel(QString::number(n), this);
        l->setObjectName("number");
        body()->addWidget(l);
    }

  private:
    std::function<int()> next_;
};

}  // namespace

// The first tests ask the tab rules directly, with no window, which makes a wrong rule easy to
// tell from a wrong page. The later ones sign in and look at the widgets that the pages really
// build.
class PageSkeletonTest : public ScreenHost {
    Q_OBJECT

  private slots:
    // A world with no business set up; each test starts the main window it needs.
    void init() { open({.business = "", .user = std::nullopt, .show = false}); }

    // Sell comes first, and Debtors and Returns close the list in all rows. Tables and Rooms go
    // straight after Sell for the one type that needs them, while the salon and the agent have no
    // Invoices.
    void point_of_sale_tabs_follow_the_business_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("tabs");
        const QString debtors = "📒 Debtors", returns = "↩ Returns";
        // clang-format off
        QTest::newRow("shop")        << "General Retail"     << QStringList{"Sell", "Invoices", "Customers", debtors, returns};
        QTest::newRow("restaurant")  << "Restaurant / Bar"   << QStringList{"Sell", "🍽 Tables", "Invoices", "Customers", debtors, returns};
        QTest::newRow("hotel")       << "Hotel / Guesthouse" << QStringList{"Sell", "🛏 Rooms", "Invoices", "Customers", debtors, returns};
        QTest::newRow("salon")       << "Salon / Barbershop" << QStringList{"Sell", "Customers", debtors, returns};
        QTest::newRow("agent")       << "Mobile Money / Agent Banking" << QStringList{"Sell", "Customers", debtors, returns};
        // clang-format on
    }
    void point_of_sale_tabs_follow_the_business() {
        QFETCH(QString, type);
        QFETCH(QStringList, tabs);
        Features f = Profile(type.toStdString()).features();
        // The lambda is needed because pos_tab_caption() has a defaulted second parameter. Default
        // arguments are lost when a function is passed by pointer, so the bare name could not be
        // called with one argument.
        QCOMPARE(captions_of(pos_tabs(f), [](PosTab t) { return pos_tab_caption(t); }), tabs);
    }

    void debtors_caption_counts_open_debts_data() {
        QTest::addColumn<int>("open");
        QTest::addColumn<QString>("caption");
        // Zero drops the brackets altogether instead of showing "(0)", which is also the caption
        // the rule test above expects when no count is given.
        QTest::newRow("nobody owes") << 0 << "📒 Debtors";
        QTest::newRow("one") << 1 << "📒 Debtors (1)";
        QTest::newRow("twelve") << 12 << "📒 Debtors (12)";
    }
    void debtors_caption_counts_open_debts() {
        QFETCH(int, open);
        QFETCH(QString, caption);
        QCOMPARE(QString::fromStdString(pos_tab_caption(PosTab::Debtors, open)), caption);
    }

    // The two conditions are independent. The agency feature puts Agency Report before Balance
    // Sheet, and the Admin role adds Audit Log at the very end.
    void report_tabs_follow_feature_and_role_data() {
        QTest::addColumn<bool>("agency");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("tail");  // after Staff Performance
        QTest::newRow("manager, shop") << false << "Manager" << QStringList{"Balance Sheet"};
        QTest::newRow("admin, shop")
            << false << "Admin" << QStringList{"Balance Sheet", "Audit Log"};
        QTest::newRow("manager, agent")
            << true << "Manager" << QStringList{"Agency Report", "Balance Sheet"};
        QTest::newRow("admin, agent")
            << true << "Admin" << QStringList{"Agency Report", "Balance Sheet", "Audit Log"};
    }
    void report_tabs_follow_feature_and_role() {
        QFETCH(bool, agency);
        QFETCH(QString, role);
        QFETCH(QStringList, tail);
        QStringList all = captions_of(report_tabs(agency, role.toStdString()), report_tab_caption);
        // The first eight tabs are the same for all rows, so they are checked here once and only
        // the rest is compared with the row's tail. A tab slipped in among the eight would shift
        // both parts.
        QCOMPARE(all.mid(0, 8), (QStringList{"Business Report", "Profit & Loss", "Sales Report",
                                             "Inventory Valuation", "Day / Cash-up", "Mobile Money",
                                             "Stock Alerts", "Staff Performance"}));
        QCOMPARE(all.mid(8), tail);
    }

    void inventory_adds_pharmacy_last_for_a_pharmacy() {
        const QStringList common{"Products",        "Add Product", "Stock-take",
                                 "Stock Movements", "Suppliers",   "Expenses"};
        QCOMPARE(captions_of(inventory_tabs(false), inventory_tab_caption), common);
        // Pharmacy must be appended, not inserted, so the other six keep their positions whatever
        // the business.
        QCOMPARE(captions_of(inventory_tabs(true), inventory_tab_caption),
                 common + QStringList{"💊 Pharmacy"});
    }

    // The built pages show the captions of the rules, each padded, each tab an empty widget.
    void built_pages_show_their_tabs_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("type");
        // The page is carried as an int, a type that Qt's test columns know without registration,
        // and cast back to Page in the test.
        QTest::addColumn<int>("page");
        // The object name of the tab widget to look at, not a caption. One page can hold several,
        // so inner tabs are reached through the same page with another name.
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("first_tab");
        // clang-format off
        QTest::newRow("till, restaurant") << "Cashier" << "Restaurant / Bar" << int(Page::PointOfSale) << "posTabs"
            << QStringList{"Sell", "🍽 Tables", "Invoices", "Customers", "📒 Debtors", "↩ Returns"} << "🛒  Point of Sale" << "sellTab";
        QTest::newRow("inventory, pharmacy") << "Manager" << "Pharmacy / Clinic" << int(Page::Inventory) << "inventoryTabs"
            << QStringList{"Products", "Add Product", "Stock-take", "Stock Movements", "Suppliers", "Expenses", "💊 Pharmacy"}
            << "📦  Inventory" << "productsTab";
        // The inner tabs are looked up without opening the Pharmacy tab first, so they have to be
        // built together with the page.
        QTest::newRow("pharmacy inner tabs") << "Manager" << "Pharmacy / Clinic" << int(Page::Inventory) << "pharmacyTabs"
            << QStringList{"Expiry & Batches", "Receive Stock", "Controlled Register"} << "📦  Inventory" << "expiryBatchesTab";
        QTest::newRow("dashboard") << "Manager" << "General Retail" << int(Page::Dashboard) << "dashboardTabs"
            << QStringList{"Overview", "Reports", "Taxes"} << "📊  Dashboard" << "overviewTab";
        QTest::newRow("reports of an agent's admin") << "Admin" << "Mobile Money / Agent Banking" << int(Page::Dashboard) << "reportTabs"
            << QStringList{"Business Report", "Profit & Loss", "Sales Report", "Inventory Valuation", "Day / Cash-up",
                           "Mobile Money", "Stock Alerts", "Staff Performance", "Agency Report", "Balance Sheet", "Audit Log"}
            << "📊  Dashboard" << "businessReportTab";
        // The page header may differ from the sidebar caption: the entry reads "Users" while the
        // page is headed "Users & Staff".
        QTest::newRow("users") << "Admin" << "General Retail" << int(Page::Users) << "usersTabs"
            << QStringList{"User Accounts", "Staff & Payroll"} << "👥  Users & Staff" << "userAccountsTab";
        QTest::newRow("payroll") << "Admin" << "General Retail" << int(Page::Users) << "payrollTabs"
            << QStringList{"Staff", "Run Payroll", "History"} << "👥  Users & Staff" << "staffTab";
        // clang-format on
    }
    void built_pages_show_their_tabs() {
        QFETCH(QString, role);
        QFETCH(QString, type);
        QFETCH(int, page);
        QFETCH(QString, tabs);
        QFETCH(QStringList, captions);
        QFETCH(QString, header);
        QFETCH(QString, first_tab);
        world().set_up_business(type.toStdString());
        world().add_account("sam", "secret-1", role.toStdString());
        App app;
        sign_in(app, "sam", "secret-1");
        // Stopped so that the checks after sign-in cannot fire while the page settles. A message
        // from them would break the final expectation that nothing was shown.
        app.post_login_timer()->stop();
        app.select("", Page(page));
        settle();
        QCOMPARE(find<QLabel>(app.content_area(), "pageHeader")->text(), header);
        auto* notebook = app.content_area()->findChild<QTabWidget*>(tabs);
        QVERIFY(notebook);
        // sub_tab_captions() must give back the plain caption, while tabText() below returns the
        // raw text with its padding and doubled marks. "Staff & Payroll" is compared as it is here
        // and as "Staff && Payroll" in the loop.
        QCOMPARE(sub_tab_captions(notebook), captions);
        // "&" is shown as itself, not as a shortcut mark (the padding blanks may be dropped
        // where the tabs need the room).
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(notebook->tabText(i).trimmed(), QString(captions[i]).replace("&", "&&"));
        // Checks by object name that the right widget sits behind the first caption, which the
        // captions alone would not show.
        QCOMPARE(notebook->widget(0)->objectName(), first_tab);
        QVERIFY(shown().all().isEmpty());
    }

    void settings_and_agency_pages_hold_their_parts() {
        world().set_up_business("Mobile Money / Agent Banking");
        world().add_account("sam", "secret-1", "Admin");
        App app;
        sign_in(app, "sam", "secret-1");
        app.post_login_timer()->stop();
        // No page is selected first: an agent business lands on the agency page after sign-in, so
        // its panels must already be there.
        QVERIFY(app.content_area()->findChild<QWidget*>("floatBalancesPanel"));
        QVERIFY(app.content_area()->findChild<QWidget*>("recordTransactionPanel"));
        app.select("", Page::Settings);
        settle();
        QStringList headings;
        for (QLabel* l : app.content_area()->findChildren<QLabel*>("sectionHeading"))
            headings << l->text();
        // The full list in order, so adding, renaming or moving a headed section on the settings
        // page means changing this list as well.
        QCOMPARE(headings, (QStringList{"🔐  Manager approval", "🔎  Display size", "🖥  Full screen", "💾  Backup & Restore",
                                        "🖧  Multi-till (shop network)",
                                        "🌐  Duvarin Online — owner dashboard (optional add-on)",
                                        "Change my password"}));
        // The business details have no heading in the list above, so that section can only be
        // found by its object name.
        for (const char* section : {"businessDetailsSection", "changePasswordSection"})
            QVERIFY(app.content_area()->findChild<QWidget*>(section));
    }

    void a_view_is_loaded_then_shown_and_a_failed_load_keeps_the_old_one() {
        Session session;
        int next = 1;
        bool refuse = false;
        // The lambda reads `next` and `refuse` by reference, so the test can change the outcome
        // between loads. Both are declared before the view and so outlive it.
        NumberView view({session, {}, {}}, [&] {
            if (refuse) throw UserError("The Main till refused.");
            return next;
        });
        QVERIFY(view.reload());
        QCOMPARE(view.findChild<QLabel*>("number")->text(), QString("1"));

        refuse = true;
        // A UserError must not escape from reload(): it becomes a false result and a warning box
        // with the error's own text.
        QVERIFY(!view.reload());
        QCOMPARE(shown().of(Box::Warning), QStringList{"The Main till refused."});
        // Gives any queued removal of the old label time to happen, so that finding it afterwards
        // means it was really kept.
        settle();
        QCOMPARE(view.findChildren<QLabel*>("number").size(), 1);
        QCOMPARE(view.findChild<QLabel*>("number")->text(), QString("1"));

        refuse = false;
        next = 2;
        QVERIFY(view.reload());
        settle();
        // One label, not two: a successful load replaces the old content instead of adding to it.
        QCOMPARE(view.findChildren<QLabel*>("number").size(), 1);
        QCOMPARE(view.findChild<QLabel*>("number")->text(), QString("2"));
        // Three calls to reload(), three loads, counting the refused one. Constructing the view
        // must therefore not load by itself, and a failed load must not be retried.
        QCOMPARE(view.loads, 3);
    }
};

QTEST_MAIN(PageSkeletonTest)
#include "page_skeleton_test.moc"
