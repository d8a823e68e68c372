// Every tab of the dashboard fits the counter's display: at each window size the controls a
// person needs are in sight (or behind the page's shown scroll bar) with their whole text,
// and Tab walks each tab's controls in reading order.
#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/agency/float_accounts.h"
#include "core/agency/float_txns.h"
#include "core/reports/balance_ledgers.h"
#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/fit_check.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// A tab of the dashboard, a report of its Reports tab when `report` is set, and the
// controls a person needs there.
struct TabCheck {
    // Matched as a label by sub_tab_index on the outer tab bar, so it has to read as the dashboard
    // shows it.
    const char* page;
    // Empty for a page with no inner tabs, but never null: tab_name and open_tab both read its
    // first character to decide.
    const char* report;
    // Object names, not captions. One name may belong to several widgets, and then each shown one
    // is checked.
    QStringList names;
};

// Joins the prefix to each tail, keeping their order: "sales" with "FromEntry" gives
// "salesFromEntry".
QStringList prefixed(const QString& prefix, const QStringList& tails) {
    QStringList out;
    for (const QString& t : tails) out << prefix + t;
    return out;
}

// The table is built on the first call and then shared. Test rows carry an index into it rather
// than an entry, so its order must stay the same for the whole run.
const std::vector<TabCheck>& tab_checks() {
    const QStringList range = {"FromEntry", "ToEntry", "ShowButton"};
    static const std::vector<TabCheck> checks = {
        {"Overview", "",
         {"kpiTitle", "kpiValue", "floatBalancesHeading", "floatBalancesList", "topItemsHeading",
          "topItemsList", "recentSalesHeading", "recentSalesList", "recentReprintButton"}},
        {"Reports", "Business Report",
         prefixed("business", range + QStringList{"TodayButton", "YesterdayButton", "WeekButton",
                                                  "MonthButton", "Banner", "MoneyBlock",
                                                  "ProfitBlock", "TopBlock", "StaffBlock",
                                                  "MomoBlock", "CopyButton", "SaveButton",
                                                  "ExportButton"})},
        {"Reports", "Profit & Loss", {"profitLossHeading", "profitLossList", "profitLossExportButton"}},
        {"Reports", "Sales Report",
         prefixed("sales", range + QStringList{"TotalLabel", "List", "ReprintButton",
                                               "ExportButton", "VoidedLabel", "Tip"})},
        {"Reports", "Inventory Valuation",
         {"kpiTitle", "kpiValue", "valuationList", "valuationExportButton"}},
        {"Reports", "Day / Cash-up",
         {"dayDateEntry", "dayShowButton", "zLabel0", "zValue0", "zLabel1", "zValue1",
          "byCashierList", "cashupFloatEntry", "cashupCountedEntry", "cashupResultLabel",
          "cashupRecordButton", "voidSalesList", "voidButton"}},
        {"Reports", "Mobile Money",
         prefixed("momo", range + QStringList{"TotalLabel", "List", "ExportButton"})},
        {"Reports", "Stock Alerts", {"reorderList", "deadStockList"}},
        {"Reports", "Staff Performance",
         prefixed("staff", range + QStringList{"TodayButton", "TopLine", "List", "ExportButton"})},
        {"Reports", "Agency Report",
         prefixed("agency", range + QStringList{"TodayButton", "WeekButton", "MonthButton",
                                                "AccountList", "TxnList", "ExportButton",
                                                "SendButton"})},
        {"Reports", "Balance Sheet",
         {"balanceStatementList", "balanceExportButton", "fixedAssetNameEntry",
          "fixedAssetAmountEntry", "fixedAssetAddButton", "loanNameEntry", "loanAmountEntry",
          "loanAddButton", "capitalKindCombo", "capitalAmountEntry", "capitalAddButton",
          "balanceLedgerList", "balanceRemoveButton"}},
        {"Reports", "Audit Log",
         {"auditHeading", "auditUserCombo", "auditActionCombo", "auditFromEntry", "auditToEntry",
          "auditShowButton", "auditExportButton", "auditList"}},
        {"Taxes", "",
         {"taxEntityCombo", "taxVatCombo", "taxMonthButton", "taxQuarterButton", "taxYearButton",
          "taxAllTimeButton", "taxFromEntry", "taxToEntry", "taxApplyButton", "taxPeriodLine",
          "kpiTitle", "kpiValue", "taxList", "taxEditButton", "taxDeleteButton",
          "taxDefaultsButton", "taxTotalLine", "taxFiguresText", "taxAddName", "taxAddCalc",
          "taxAddRate", "taxAddAmount", "taxAddPeriod", "taxAddNote", "taxAddButton",
          "taxCountryCombo", "taxCountryButton"}},
    };
    return checks;
}

// The report's label where there is one, since "Reports" alone would give many test rows the same
// name.
QString tab_name(const TabCheck& t) { return QString(*t.report ? t.report : t.page); }

// A month of an agent shop's trade, with sums in the millions: sales paid every way by
// two cashiers (one voided), float movements, the owner's ledgers and an expense.
void trade() {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    const auto sack = add_product({.name = "Rice 50kg sack", .price = 245000, .stock = 400, .cost = 210000});
    // The two oil sales below take 2 + 1 = 3, exactly this stock, so raising either quantity means
    // raising the stock too.
    const auto oil = add_product({.name = "Cooking oil 20L", .price = 138500, .stock = 3, .cost = 120000});
    const auto soap = add_product({.name = "Bar soap", .price = 3500, .stock = 900, .cost = 2600});
    // No sale below uses this product, so its id is not kept.
    add_product({.name = "Gift bag", .price = 500, .stock = 40, .cost = 300});
    const struct {
        const char* at;
        std::int64_t product;
        double qty;
        const char* method;
        const char* cashier;
    } sales[] = {{"2026-12-01T09:10:00", sack, 12, "Cash", "Grace Akello"},
                 {"2026-12-03T11:00:00", oil, 2, "Mobile Money", "amos"},
                 {"2026-12-15T08:30:00", sack, 20, "Cash", "Grace Akello"},
                 {"2026-12-15T09:00:00", soap, 30, "Mobile Money", "amos"},
                 {"2026-12-15T09:20:00", oil, 1, "Card", "Grace Akello"},
                 {"2026-12-15T09:40:00", sack, 1, "Cash", "amos"}};
    std::string last;
    for (const auto& s : sales) {
        // Lives until the end of this pass of the loop, so complete_sale has to be called inside
        // the loop for the sale to fall under its own moment.
        clock::FixedClock at(s.at);
        SaleDetails d;
        d.method = s.method;
        d.served_by = s.cashier;
        d.customer_name = "Nakato Brenda Ssemakula";
        // Far above the dearest sale, 20 sacks at 245,000 = 4,900,000, so one figure covers every
        // row.
        d.paid = 1e8;
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses, not text.
        if (std::string(s.method) == "Mobile Money") {
            d.momo_provider = "MTN MoMo";
            d.momo_ref = "MP241215.0930.C44871";
        }
        // Overwritten on each pass, so after the loop it holds the reference of the last row, the
        // single sack sold at 09:40. Adding a row at the end changes which sale is voided.
        last = complete_sale({line_for(s.product, s.qty)}, d).ref;
    }
    // A completed sale hands back its reference while void_sale wants the row id, hence the
    // lookup.
    void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {last})->integer("id"), "Rang up twice", duvarin::testing::manager_approval("Grace Akello"));
    // The id returned here ties both float movements below to this account, so the account has to
    // be added first.
    const auto mtn = add_float_account("MTN Float", 15000000, "MTN");
    set_opening_cash(12000000.0, duvarin::testing::manager_approval("boss"), "sam");
    record_float_txn(mtn, "Customer deposit (cash in)", 2500000, 5000, "0772 410200", "", "sam");
    record_float_txn(mtn, "Customer withdrawal (cash out)", 1250000, 4000, "0788 123456", "", "sam");
    add_fixed_asset("Kiosk and shelves", 3500000);
    add_liability("Centenary Bank loan", 12000000);
    add_capital_txn("Capital in", 25000000);
    // The same day as the moment init opens the world at; change the two together.
    set_setting("last_auto_backup", "2026-12-15");
}

// Every shown child of `root` with each name; a name with none is a fault of its own.
QStringList faults_of_named(QWidget* root, const QStringList& names) {
    // Visibility and geometry are read below, so pending layout has to finish first.
    settle();
    QStringList faults;
    std::vector<QWidget*> found;
    for (const QString& name : names) {
        int n = 0;
        // The search goes through all depths and also finds widgets on tabs that are not current.
        // Those sit under a hidden page, so isVisibleTo drops them and a name shared between
        // reports counts only where it is on show.
        for (QWidget* w : root->findChildren<QWidget*>(name))
            if (w->isVisibleTo(root->window())) {
                found.push_back(w);
                ++n;
            }
        // Without this a renamed or removed control would pass unnoticed, as there would be
        // nothing to measure.
        if (n == 0) faults << "no " + name;
    }
    // Missing names come first, then the fit faults of the widgets that were found.
    return faults + fit_faults_of(found, Reach::ScrollBarAllowed);
}

// The controls Tab reaches inside `root`, in the order it reaches them.
std::vector<QWidget*> tab_walk(QWidget* root) {
    // Follows Qt's focus chain, a ring through the widgets of the window, from the window itself
    // until it comes round again. No key presses are sent, so the focus does not move.
    std::vector<QWidget*> out;
    QWidget* start = root->window();
    for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
        // The chain also holds labels, containers and hidden widgets, where Tab does not stop. A
        // widget with a focus proxy is skipped because the proxy takes the focus in its place.
        // isAncestorOf is false for root itself, so root is never in the result.
        if (!root->isAncestorOf(w) || !w->isVisibleTo(root->window()) || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        out.push_back(w);
    }
    return out;
}

// Falls back to the class name so that a fault about an unnamed widget can still be read.
QString who(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// A sentence per step of the walk that goes back up the page, or back left on one line.
QStringList reading_order_faults(QWidget* root) {
    QStringList faults;
    const std::vector<QWidget*> walk = tab_walk(root);
    // With no controls there are no pairs to compare, and the tab would pass without having been
    // tested.
    if (walk.empty()) return {"nothing Tab reaches"};
    for (std::size_t i = 1; i < walk.size(); ++i) {
        // Controls sit in different parents, so both are mapped into root's coordinates before
        // they are compared. mapTo needs root to be an ancestor, which tab_walk ensures.
        const QRect a(walk[i - 1]->mapTo(root, QPoint(0, 0)), walk[i - 1]->size());
        const QRect b(walk[i]->mapTo(root, QPoint(0, 0)), walk[i]->size());
        // Wholly above, with no shared row of pixels: if a starts at 100 and b covers 60 to 89,
        // then 89 < 100 is a fault.
        const bool above = b.bottom() < a.top();
        // Any vertical overlap counts as one line, so controls of unequal height side by side
        // still do. There b is a fault only when it ends left of a's start: b ending at 129 with a
        // starting at 200. A step to a lower line may go as far left as it likes.
        const bool same_line = b.top() <= a.bottom() && a.top() <= b.bottom();
        if (above || (same_line && b.right() < a.left()))
            faults << QString("%1 comes after %2").arg(who(walk[i]), who(walk[i - 1]));
    }
    return faults;
}

}  // namespace

// Each test sets up the business, records its trade and only then calls show_dashboard, so the
// screens open on data that is already there.
class DashboardFitTest : public ScreenHost {
    Q_OBJECT

    // The Dashboard of the Admin "sam" of the shop set up, in a window of this size.
    void show_dashboard(QSize size) {
        // The account has to exist before start_app signs in with the same name and password.
        world().add_account("sam", "secret-1", "Admin", "Sam Okot");
        start_app("sam", "secret-1", std::nullopt, QSize());
        // Must come before resize, which cannot make a window smaller than its minimum: the other
        // way round, a small size would be held at the old minimum and the row would test the
        // wrong size.
        app->setMinimumSize(size);  // a large display scale makes the window this small
        app->resize(size);
        app->select("", Page::Dashboard);
        QCoreApplication::processEvents();
        settle();
    }

    // The dashboard of an agent shop's Admin, in a window of this size, on `check`'s tab.
    QWidget* open_tab(const TabCheck& check, QSize size) {
        world().set_up_business("Mobile Money / Agent Banking");
        trade();
        show_dashboard(size);
        QWidget* area = app->content_area();
        auto* pages = area->findChild<QTabWidget*>("dashboardTabs");
        pages->setCurrentIndex(sub_tab_index(pages, check.page));
        // Tests for the empty string: pages without a report have no inner tab to choose.
        if (*check.report) {
            auto* reports = area->findChild<QTabWidget*>("reportTabs");
            reports->setCurrentIndex(sub_tab_index(reports, check.report));
        }
        // Two rounds, because laying out the newly current page can post further events, and these
        // have to be delivered before anything is measured.
        QCoreApplication::processEvents();
        settle();
        QCoreApplication::processEvents();
        settle();
        // The outer page, even for a report, so searches and the Tab walk take in the inner tab
        // bar as well as the report.
        return pages->currentWidget();
    }

  private slots:
    // Qt Test runs this before every data row, so no row sees another's trade. The moment is 20
    // minutes after the last sale in trade(), which puts four of its six sales on the current day.
    void init() { open({.business = "", .moment = "2026-12-15T10:00:00", .show = false}); }

    // A services business's overview: the staff list keeps its names whole beside its three
    // figures at every size (side by side with the best sellers where both fit, else one
    // under the other).
    void staff_names_stay_whole_on_the_overview_data() {
        QTest::addColumn<QSize>("size");
        for (const FitSize& s : fit_sizes()) QTest::newRow(s.name) << s.size;
    }
    void staff_names_stay_whole_on_the_overview() {
        QFETCH(QSize, size);
        world().set_up_business("Restaurant / Bar");
        const auto plate = duvarin::testing::add_product(
            {.name = "Plate of pilau", .price = 1250000, .stock = 0, .kind = "Service", .commission_pct = 10});
        // One large sale credited to one staff member gives the list a single row with wide
        // figures: 10 percent of 1,250,000 is 125,000.
        SaleDetails d;
        d.paid = 1250000;
        d.staff = "Grace Akello";
        complete_sale({duvarin::testing::line_for(plate, 1)}, d);
        show_dashboard(size);
        QCoreApplication::processEvents();
        settle();
        auto* staff = app->content_area()->findChild<QTreeView*>("staffTodayList");
        QVERIFY(staff);
        // Makes sure that column 0 of the first row holds the name before that column's width is
        // judged.
        QCOMPARE(staff->model()->index(0, 0).data().toString(), QString("Grace Akello"));
        const int name = staff->fontMetrics().horizontalAdvance("Grace Akello");
        // Strictly wider, as a column of exactly the text's width leaves no room for the cell's
        // margins.
        QVERIFY2(staff->columnWidth(0) > name, qPrintable(QString("%1 for %2").arg(staff->columnWidth(0)).arg(name)));
        const QStringList faults = faults_of_named(app->content_area(), {"staffTodayList", "topItemsList"});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    void every_tab_fits_data() {
        // The row carries the index into tab_checks(), as an int needs no metatype declaration
        // where a TabCheck would.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QSize>("size");
        for (std::size_t t = 0; t < tab_checks().size(); ++t)
            for (const FitSize& s : fit_sizes())
                QTest::newRow(qPrintable(tab_name(tab_checks()[t]) + " at " + s.name))
                    << static_cast<int>(t) << s.size;
    }
    void every_tab_fits() {
        QFETCH(int, tab);
        QFETCH(QSize, size);
        const TabCheck& check = tab_checks()[static_cast<std::size_t>(tab)];
        QWidget* shown = open_tab(check, size);
        // Names are looked for under the open page only, so a control of the same name on another
        // dashboard tab cannot stand in for a missing one.
        const QStringList faults = faults_of_named(shown, check.names);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    void tab_follows_reading_order_data() {
        QTest::addColumn<int>("tab");
        for (std::size_t t = 0; t < tab_checks().size(); ++t)
            QTest::newRow(qPrintable(tab_name(tab_checks()[t]))) << static_cast<int>(t);
    }
    // Left to right, top to bottom: the next control is never back up the page.
    void tab_follows_reading_order() {
        QFETCH(int, tab);
        // One size is used here, so an order that goes wrong only when a narrower window
        // rearranges the page would not show up.
        QWidget* shown = open_tab(tab_checks()[static_cast<std::size_t>(tab)], QSize(1366, 768));
        const QStringList faults = reading_order_faults(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

// Supplies main() with the application object that widgets need. The .moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(DashboardFitTest)
#include "dashboard_fit_test.moc"
