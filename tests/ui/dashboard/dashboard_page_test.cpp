// The dashboard page: the backup warning, the Overview by business type with voided sales
// kept out of the figures but listed and reprintable, and the cash-up request opening the
// day close once.
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/agency/float_accounts.h"
#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/dashboard/backup_banner.h"
#include "ui/shell/app.h"
#include "ui/widgets/later_view.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// The cases sign in to the whole app against a business set up for that case, with the clock fixed
// at 2026-12-15 10:00, and read the dashboard through widgets found by object name. The usual path
// is open_as to create the business and the session, then writing settings, products and sales,
// then open_dashboard, which builds the page and waits for its reads. That order matters, because
// the Overview shows what the database held when it was read. Message boxes are collected by
// shown(), so a case can also prove that none appeared. The warning sentence is checked on its own
// as well, by calling backup_warning directly.
const QString kWarningTail = " — copy a backup to a flash disk or Drive: Settings → Download backup.";

// A sale at the moment, voided afterwards when asked; gives its reference.
std::string sell_at(const std::string& moment, std::int64_t product, double qty,
                    bool voided = false, SaleDetails d = {}) {
    // The fixed clock is a local object that outlives both calls below, so a sale and its void
    // happen at the same moment.
    clock::FixedClock at(moment);
    SaleResult r = complete_sale({duvarin::testing::line_for(product, qty)}, d);
    // complete_sale hands back a reference while void_sale wants the row id, so the id is looked
    // up by reference first.
    if (voided)
        void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id"), "wrong", duvarin::testing::manager_approval("Boss"));
    return r.ref;
}

// Several labels share one object name, such as the five tile titles. The texts come out in the
// order the object tree is walked, so comparing the list checks the order of the tiles as well as
// their wording.
QStringList texts_of(QWidget* root, const QString& name) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>(name)) out << l->text();
    return out;
}

// Reads the captions from the model in column order, so a moved column fails the comparison just
// as a renamed one does.
QStringList headings_of(QTreeView* list) {
    QStringList out;
    for (int i = 0; i < list->model()->columnCount(); ++i)
        out << list->model()->headerData(i, Qt::Horizontal).toString();
    return out;
}

}  // namespace

class DashboardPageTest : public ScreenHost {
    Q_OBJECT

    // Signs in (after the day's automatic backup, if any) and opens the dashboard, shown.
    void open_as(const std::string& type, const std::string& role = "Manager") {
        // The business and the account must both exist before start_app signs in with them.
        world().set_up_business(type);
        world().add_account("sam", "secret-1", role, "Sam Okot");
        start_app("sam", "secret-1", std::nullopt, QSize());
    }
    // The page shows on the next turn of the event loop, and the Overview reads then.
    void open_dashboard() {
        // Selecting the page is not enough to read it: processEvents runs the turn that starts the
        // Overview's reads, and settle waits for them, so callers can look up the lists straight
        // away.
        app->select("", Page::Dashboard);
        QCoreApplication::processEvents();
        settle();
    }
    QWidget* area() { return app->content_area(); }
    QTreeView* list(const QString& name) { return find<QTreeView>(area(), name); }
    QTabWidget* tabs(const QString& name) { return area()->findChild<QTabWidget*>(name); }
    // Searched from the top-level window, since the dialog is not part of the content area. It
    // gives null while no print window is open, which the reprint case relies on.
    QDialog* print_window() { return find<QDialog>(area()->window(), "printWindow"); }

  private slots:
    // QtTest runs this before each test function and again before each data row, so no row starts
    // with the window of the one before. The fixed moment puts the 09:00 and 09:30 sales earlier
    // on the same day.
    void init() {
        // The main window is the screen here; the host window stays unseen.
        open({.business = "", .moment = "2026-12-15T10:00:00", .show = false});
    }

    void warning_follows_the_days_since_backup_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("warning");  // empty: none
        // The rows sit on both sides of each switch: 6 days is the last silent value and 7 the
        // first that warns.
        QTest::newRow("today") << 0 << "";
        QTest::newRow("six days") << 6 << "";
        QTest::newRow("a week") << 7 << "⚠️  Last backup was 7 days ago" + kWarningTail;
        QTest::newRow("eight days") << 8 << "⚠️  Last backup was 8 days ago" + kWarningTail;
        QTest::newRow("998 days") << 998 << "⚠️  Last backup was 998 days ago" + kWarningTail;
        // 999 is the value that means never, while 998 is still printed as a count of days, so the
        // wording changes exactly between the two.
        QTest::newRow("never") << 999 << "⚠️  No backup has ever been saved" + kWarningTail;
    }
    void warning_follows_the_days_since_backup() {
        QFETCH(int, days);
        QFETCH(QString, warning);
        // No warning becomes an empty string here, to match the empty marker in the table.
        auto got = backup_warning(days);
        QCOMPARE(got ? QString::fromStdString(*got) : QString(), warning);
    }

    // The page reads the days with the Overview: 6, 7, 8 days and never.
    void banner_on_the_page_data() {
        QTest::addColumn<QString>("last_backup");  // empty: never
        QTest::addColumn<QString>("banner");        // empty: hidden
        // The dates count back from the fixed day, 2026-12-15: the 9th is 6 days ago and stays
        // silent, the 8th is 7 days ago and brings the banner.
        QTest::newRow("6 days") << "2026-12-09" << "";
        QTest::newRow("7 days") << "2026-12-08" << "⚠️  Last backup was 7 days ago" + kWarningTail;
        QTest::newRow("8 days") << "2026-12-07" << "⚠️  Last backup was 8 days ago" + kWarningTail;
        QTest::newRow("never") << "" << "⚠️  No backup has ever been saved" + kWarningTail;
    }
    void banner_on_the_page() {
        QFETCH(QString, last_backup);
        QFETCH(QString, banner);
        open_as("General Retail");
        // Written after signing in, because an automatic backup at sign-in would otherwise replace
        // the date under test. The manual date is emptied so that only the automatic one can
        // decide the count.
        set_setting("last_auto_backup", last_backup.toStdString());
        set_setting("last_manual_backup", "");
        open_dashboard();
        // A banner that is not found counts as hidden and compares equal to the empty text in the
        // table.
        QLabel* shown = find<QLabel>(area(), "backupBanner");
        QCOMPARE(shown ? shown->text() : QString(), banner);
    }

    void overview_follows_the_business_type_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("left_list");
        QTest::addColumn<QStringList>("left_columns");
        QTest::addColumn<QString>("top");
        // clang-format off
        QTest::newRow("shop") << "General Retail"
            << QStringList{"Today's sales", "This month", "Total POS revenue", "Active products", "Low-stock items"}
            << "⚠️  Low-stock items" << "lowStockList" << QStringList{"Product", "Stock", "Reorder", "Unit"}
            << "🏆  Top products by revenue";
        QTest::newRow("salon") << "Salon / Barbershop"
            << QStringList{"Today's sales", "This month", "Total revenue", "Clients today", "Commission today"}
            << "💈  Staff today" << "staffTodayList" << QStringList{"Staff", "Clients", "Sales", "Commission"}
            << "🏆  Top services & products";
        // The agent business has its own tiles and left list but keeps the shop's heading for top
        // products; only the salon changes that one.
        QTest::newRow("agent") << "Mobile Money / Agent Banking"
            << QStringList{"Today's sales", "Deposits today", "Withdrawals today", "Commission today", "Cash drawer"}
            << "📱  Float balances" << "floatBalancesList" << QStringList{"Account", "Kind", "Balance"}
            << "🏆  Top products by revenue";
        // clang-format on
    }
    void overview_follows_the_business_type() {
        QFETCH(QString, type);
        QFETCH(QStringList, tiles);
        QFETCH(QString, left);
        QFETCH(QString, left_list);
        QFETCH(QStringList, left_columns);
        QFETCH(QString, top);
        open_as(type.toStdString(), "Admin");
        open_dashboard();
        QWidget* overview = find<QWidget>(area(), "overviewTab");
        QVERIFY(overview);
        QCOMPARE(texts_of(overview, "kpiTitle"), tiles);
        // The heading's name is built from the list's by dropping the four letters of "List":
        // lowStockList gives lowStock, then lowStockHeading. A new row in the table must follow
        // the same naming.
        QCOMPARE(find<QLabel>(overview, left_list.chopped(4) + "Heading")->text(), left);
        QCOMPARE(headings_of(list(left_list)), left_columns);
        QCOMPARE(find<QLabel>(overview, "topItemsHeading")->text(), top);
        QCOMPARE(headings_of(list("topItemsList")), (QStringList{"Product", "Revenue", "Units"}));
        QCOMPARE(find<QLabel>(overview, "recentSalesHeading")->text(),
                 QString("Recent sales  (double-click a row to reprint its receipt)"));
        QCOMPARE(headings_of(list("recentSalesList")),
                 (QStringList{"Receipt", "Date", "Customer", "Total", "Method", "Note"}));
        // Opening the page must not raise a message box for any of these business types.
        QVERIFY(shown().all().isEmpty());
    }

    void voided_sale_is_listed_and_marked_but_counts_nowhere() {
        open_as("General Retail");
        auto sugar = duvarin::testing::add_product({.name = "Sugar", .price = 4000, .stock = 50});
        auto soap = duvarin::testing::add_product({.name = "Soap", .price = 2500, .stock = 3});
        sell_at("2026-12-15T09:00:00", sugar, 2);
        SaleDetails okello{.customer_name = "Okello", .method = "Mobile Money"};
        std::string voided = sell_at("2026-12-15T09:30:00", soap, 1, true, okello);
        open_dashboard();
        QWidget* overview = find<QWidget>(area(), "overviewTab");
        // Only the sugar counts: 2 at 4,000 makes 8,000 for today, the month and the total alike.
        // With the voided soap the figures would be 10,500. Both products are active, and soap, at
        // 3 in stock against sugar's 50, is the one low item.
        QCOMPARE(texts_of(overview, "kpiValue"),
                 (QStringList{"UGX 8,000", "UGX 8,000", "UGX 8,000", "2", "1"}));
        QCOMPARE(column_texts(list("lowStockList"), 0), QStringList{"Soap"});
        // Soap was sold only in the voided sale, so it must not appear among the top products at
        // all.
        QCOMPARE(column_texts(list("topItemsList"), 0), QStringList{"Sugar"});
        QTreeView* recent = list("recentSalesList");
        // The newest sale comes first, so the 09:30 voided sale is row 0 and the 09:00 live one is
        // row 1. The voided row keeps its customer, total and method as they were sold.
        QCOMPARE(column_texts(recent, 0).first(), QString::fromStdString(voided));
        QCOMPARE(column_texts(recent, 2).first(), QString("Okello"));
        QCOMPARE(column_texts(recent, 3).first(), QString("UGX 2,500"));
        QCOMPARE(column_texts(recent, 4).first(), QString("Mobile Money"));
        QCOMPARE(column_texts(recent, 5), (QStringList{"VOIDED", ""}));
    }

    void reprint_by_button_and_by_double_click() {
        open_as("General Retail");
        auto sugar = duvarin::testing::add_product({.name = "Sugar", .price = 4000, .stock = 50});
        std::string live = sell_at("2026-12-15T09:00:00", sugar, 2);
        std::string voided = sell_at("2026-12-15T09:30:00", sugar, 1, true);
        open_dashboard();
        QTreeView* recent = list("recentSalesList");

        // Nothing is selected yet, so the button must answer with the warning and open no print
        // window.
        QTest::mouseClick(find<QPushButton>(area(), "recentReprintButton"), Qt::LeftButton);
        QCOMPARE(shown().of(Box::Warning), QStringList{"Select a sale in the list first."});
        QVERIFY(!print_window());

        select_row(recent, QString::fromStdString(voided));
        QTest::mouseClick(find<QPushButton>(area(), "recentReprintButton"), Qt::LeftButton);
        QVERIFY(print_window());
        QString text = find<QPlainTextEdit>(print_window(), "printPreview")->toPlainText();
        // The voided mark stands between the reprint mark and the original reference. The live
        // sale further down goes straight from one to the other, so each check would fail on the
        // other's text.
        QVERIFY2(text.startsWith("*** REPRINT ***  *** VOIDED ***  (original sale " +
                                 QString::fromStdString(voided)),
                 qPrintable(text));
        print_window()->close();

        // Row 1 is the older, live sale, a different one from the row selected above, so the
        // preview proves that the double-clicked row was used.
        QModelIndex row = recent->model()->index(1, 0);
        const QPoint centre = recent->visualRect(row).center();
        // The events go to the viewport, which is the widget that receives the mouse in an item
        // view, at the centre of the row as laid out. The single click makes the row current
        // before the double-click lands on it.
        QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, centre);
        QVERIFY(print_window());
        text = find<QPlainTextEdit>(print_window(), "printPreview")->toPlainText();
        QVERIFY2(text.startsWith("*** REPRINT ***  (original sale " + QString::fromStdString(live)),
                 qPrintable(text));
        QCOMPARE(shown().all().size(), 1);  // only the first warning
    }

    void cashup_request_opens_the_day_close_once() {
        open_as("General Retail");
        // With both dates empty the backup counts as never made, so a banner is due even though
        // another tab is in front.
        set_setting("last_auto_backup", "");
        set_setting("last_manual_backup", "");
        // The request must be set before the page opens, since opening the page is what acts on
        // it.
        app->session.open_cashup_tab = true;
        open_dashboard();
        QCOMPARE(sub_tab_captions(tabs("dashboardTabs"))[tabs("dashboardTabs")->currentIndex()],
                 QString("Reports"));
        QTabWidget* reports = tabs("reportTabs");
        QCOMPARE(sub_tab_captions(reports)[reports->currentIndex()], QString("Day / Cash-up"));
        // Opening the page uses up the request; were it left set, the next visit would land on the
        // day close again.
        QVERIFY(!app->session.open_cashup_tab);
        // The Overview's read still brings the backup warning.
        QVERIFY(find<QLabel>(area(), "backupBanner"));

        // The second visit has no request, so both tab rows start at their first tab. They are
        // looked up again by name, as pointers from the first visit may no longer hold.
        open_dashboard();
        QCOMPARE(tabs("dashboardTabs")->currentIndex(), 0);
        QCOMPARE(tabs("reportTabs")->currentIndex(), 0);
    }

    // The Overview fills off the screen's thread, after the page is on screen.
    void the_overview_arrives_after_the_page_is_built() {
        open_as("General Retail");
        // Starting from another page makes the next select a real change to the dashboard.
        app->select("", Page::PointOfSale);
        settle();
        app->select("", Page::Dashboard);
        QVERIFY(find<QWidget>(area(), "overviewTab"));
        // Checked before the event loop turns again: the tab is already there but its lists are
        // not, which shows that select did not wait for the reads.
        QVERIFY(!find<QTreeView>(area(), "recentSalesList"));
        QCoreApplication::processEvents();
        settle();
        // Once the reads are in, the waiting note has given way to the lists and no read is left
        // running.
        QVERIFY(!find<QLabel>(area(), "workingNote"));
        QVERIFY(find<QTreeView>(area(), "recentSalesList"));
        QVERIFY(!off_screen_reads_pending());
    }
};

// Supplies a main that creates the application and runs the private slots. The moc include after
// it is needed because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(DashboardPageTest)
#include "dashboard_page_test.moc"
