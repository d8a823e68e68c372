// The Business Report and Profit & Loss tabs: their rules (range buttons, period label,
// file names, export rows), figures read off the screen's thread and shown in blocks with
// a chart, the failure shown in place, and the copy, save and export of what was shown.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChartView>

#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/qt_text.h"
#include "ui/reports/business_report_rules.h"
#include "ui/reports/business_report_tab.h"
#include "ui/reports/profit_loss_tab.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::add_product;
using duvarin::testing::line_for;

namespace {


// Joins the first two columns of the named list row by row, so a test can compare a whole block in
// one go, as in "Cash = UGX 5,000". A list that isn't there gives the single row "(none)", which
// fails a comparison with a readable message instead of a crash. Amounts are indexed by the item
// count, so both columns must have the same length.
QStringList block(QWidget* root, const QString& name) {
    auto* list = find<QTreeView>(root, name);
    if (!list) return {"(none)"};
    QStringList out;
    const QStringList items = column_texts(list, 0), amounts = column_texts(list, 1);
    for (int i = 0; i < items.size(); ++i) out << items[i] + " = " + amounts[i];
    return out;
}

}  // namespace

// Qt Test runs the private slots as tests, pairing a slot with the one of the same name plus
// _data, which supplies its rows. The helpers above the slots section stay out of that run.
class BusinessReportTabTest : public ScreenHost {
    Q_OBJECT

    std::int64_t soap = 0, soda = 0;
    // Rings up one line of one product at a chosen moment. The fixed clock lasts for this call
    // alone, so a test can place sales on earlier days and still open the tab at the evening set
    // in init.
    SaleResult sell(const char* moment, std::int64_t product, double qty, const char* staff = "",
                    const char* method = "Cash") {
        clock::FixedClock at(moment);
        SaleDetails d;
        d.staff = staff;
        d.method = method;
        // Far above any total rung here (the largest is 600,000), so payment is never short
        // whatever the quantity.
        d.paid = 1e9;
        return complete_sale({line_for(product, qty)}, d);
    }
    // Voiding needs the sale's id while a sale result hands back its ref, hence the lookup. The
    // row is used unchecked, so the ref must belong to a stored sale. The sale's own clock has
    // ended by now, so the void happens at the test's moment.
    void void_ref(const std::string& ref) {
        void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {ref})->integer("id"), "wrong", duvarin::testing::manager_approval("M"));
    }

  private slots:
    // Qt Test calls this before each test and each data row. The fixed moment makes "today"
    // 2026-06-30 in the tab tests, which their expected dates and file names rely on.
    void init() {
        // The window shows when a test says: nothing is read while it is unseen.
        open({.user = std::nullopt,
              .moment = "2026-06-30T18:00:00",
              .size = std::nullopt,
              .show = false});
        // The expected profits come from these prices and costs: a soap earns 2,500 - 1,500 =
        // 1,000 and a soda 1,000 - 600 = 400.
        soap = add_product({.name = "Soap", .price = 2500, .stock = 100, .cost = 1500});
        soda = add_product({.name = "Soda", .price = 1000, .stock = 100, .cost = 600});
    }

    // ---- rules ----

    void range_buttons_data() {
        // The range travels as an int, a type Qt Test can store without registration, and is cast
        // back to the enum in the test.
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        using R = ReportRange;
        // clang-format off
        QTest::newRow("today")                 << int(R::Today)     << "2026-03-03" << "2026-03-03" << "2026-03-03";
        QTest::newRow("yesterday")             << int(R::Yesterday) << "2026-03-03" << "2026-03-02" << "2026-03-02";
        QTest::newRow("yesterday, new year")   << int(R::Yesterday) << "2026-01-01" << "2025-12-31" << "2025-12-31";
        // The week is the seven days ending today, not a calendar week: six days before 3 March
        // 2026 is 25 February, as that February has 28 days.
        QTest::newRow("week: seven days")      << int(R::ThisWeek)  << "2026-03-03" << "2026-02-25" << "2026-03-03";
        // 29 February 2028 counts as one of the seven days, so the start is 25 February although
        // today is 2 March.
        QTest::newRow("week over a leap day")  << int(R::ThisWeek)  << "2028-03-02" << "2028-02-25" << "2028-03-02";
        // The month runs from its first day and stops at today, not at the month's last day.
        QTest::newRow("month")                 << int(R::ThisMonth) << "2026-03-17" << "2026-03-01" << "2026-03-17";
        // clang-format on
    }
    void range_buttons() {
        QFETCH(int, range);
        QFETCH(QString, today);
        QFETCH(QString, from);
        QFETCH(QString, to);
        DayRangeText days = range_days(static_cast<ReportRange>(range), today.toStdString());
        QCOMPARE(qs(days.from), from);
        QCOMPARE(qs(days.to), to);
    }

    void period_label_and_file_name_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("file");
        // clang-format off
        QTest::newRow("today")          << "2026-06-30" << "2026-06-30" << "Today"                    << "report_2026-06-30.txt";
        // The word "Today" needs both dates to equal the current day; any other single day is
        // labelled by its date. A single day appears once in the file name.
        QTest::newRow("another day")    << "2026-06-29" << "2026-06-29" << "2026-06-29"               << "report_2026-06-29.txt";
        QTest::newRow("a range")        << "2026-06-01" << "2026-06-30" << "2026-06-01 to 2026-06-30" << "report_2026-06-01_to_2026-06-30.txt";
        // The label keeps the dates as typed, but the file name turns slashes into dashes, since a
        // slash would be read as a folder separator.
        QTest::newRow("typed slashes")  << "2026/06/01" << "2026/06/30" << "2026/06/01 to 2026/06/30" << "report_2026-06-01_to_2026-06-30.txt";
        // clang-format on
    }
    void period_label_and_file_name() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, label);
        QFETCH(QString, file);
        // Today is passed in, so the label does not depend on the day the tests run.
        QCOMPARE(qs(period_label(from.toStdString(), to.toStdString(), "2026-06-30")), label);
        QCOMPARE(qs(report_file_name(from.toStdString(), to.toStdString())), file);
    }

    void top_items_heading_by_business_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("heading");
        QTest::newRow("hotel") << "Hotel / Guesthouse" << "Top rooms & extras";
        QTest::newRow("restaurant") << "Restaurant / Bar" << "Top dishes";
        QTest::newRow("salon") << "Salon / Barbershop" << "Top services";
        QTest::newRow("pharmacy") << "Pharmacy / Clinic" << "Top 5 sellers";
        // A shop with no business type set gets the same general heading as a type without wording
        // of its own.
        QTest::newRow("unset") << "" << "Top 5 sellers";
    }
    void top_items_heading_by_business() {
        QFETCH(QString, type);
        QFETCH(QString, heading);
        QCOMPARE(qs(top_items_heading(type.toStdString())), heading);
    }

    void unformatted_numbers() {
        // Seven digits catch a default six-digit format, which would give 1.23457e+06.
        QCOMPARE(qs(plain_number(1234567)), QString("1234567"));
        QCOMPARE(qs(plain_number(2.5)), QString("2.5"));
        QCOMPARE(qs(plain_number(-600000)), QString("-600000"));
        // Negative zero would normally print as "-0"; an exported zero must carry no sign.
        QCOMPARE(qs(plain_number(-0.0)), QString("0"));
    }

    // ---- Business Report ----

    void reads_only_when_first_looked_at_then_shows_banner_blocks_and_chart() {
        sell("2026-06-30T09:10:00", soap, 2, "Aisha");                      // 5,000 cash
        sell("2026-06-30T11:00:00", soda, 3, "Aisha", "Mobile Money");      // 3,000 momo
        // Four soaps make 10,000, which must show on the voided line and stay out of sales, the
        // transaction count and profit.
        void_ref(sell("2026-06-30T12:00:00", soap, 4).ref);                 // 10,000 voided
        ex("INSERT INTO expenses(expense_date, total) VALUES('2026-06-30', 1000)");
        auto* tab = new BusinessReportTab(context(), window());
        // Gives a read the chance to happen while the window is hidden; without this wait the next
        // check would pass even if the tab had started one.
        settle();
        QVERIFY(!find<QLabel>(tab, "businessBanner"));  // nothing read while unseen
        window()->show();
        settle();
        QCOMPARE(find<QLineEdit>(tab, "businessFromEntry")->text(), QString("2026-06-30"));
        // Sales are 5,000 + 3,000. Cost is 2 x 1,500 + 3 x 600 = 4,800, leaving 3,200 gross, and
        // the 1,000 expense brings net to 2,200.
        QCOMPARE(label_text(tab, "businessBanner"),
                 QString("   Sales UGX 8,000   ·   2 transactions   ·   Net profit UGX 2,200   ·   Gross UGX 3,200"));
        QCOMPARE(block(tab, "businessMoneyBlock"),
                 (QStringList{"Cash = UGX 5,000", "Mobile Money = UGX 3,000", "Card / Bank = UGX 0",
                              "Discounts given = UGX 0", "Voided sales (1) = UGX 10,000"}));
        QCOMPARE(block(tab, "businessProfitBlock"),
                 (QStringList{"Sales revenue = UGX 8,000", "Cost of goods sold = -UGX 4,800",
                              "Gross profit = UGX 3,200", "Expenses = -UGX 1,000",
                              "Net profit / (loss) = UGX 2,200"}));
        QCOMPARE(label_text(tab, "businessTopBlockHeading"), QString("Top 5 sellers"));
        QCOMPARE(block(tab, "businessTopBlock"),
                 (QStringList{"Soap  (2) = UGX 5,000", "Soda  (3) = UGX 3,000"}));
        // The voided sale was rung with no staff name and does not count as a second person.
        QVERIFY(!find<QTreeView>(tab, "businessStaffBlock"));  // one person only
        // One day: the chart shows its 24 hours.
        auto* chart = find<QChartView>(tab, "salesChart");
        QVERIFY(chart);
        QCOMPARE(chart->height(), 220);
        // value(0) gives null when the chart has no horizontal axis, and the cast gives null for
        // another axis type, so the check below fails cleanly in both cases.
        auto* hours = qobject_cast<QBarCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(hours);
        QCOMPARE(hours->count(), 24);
    }

    void range_buttons_fill_the_fields_and_show_at_once() {
        sell("2026-06-29T10:00:00", soap, 1, "Aisha");
        sell("2026-06-29T10:30:00", soda, 1, "Tom");
        // Outside yesterday but inside the last seven days, so it tells the two ranges apart.
        sell("2026-06-25T10:00:00", soap, 2, "Aisha");
        auto* tab = new BusinessReportTab(context(), window());
        window()->show();
        settle();
        click(tab, "businessYesterdayButton");
        QCOMPARE(find<QLineEdit>(tab, "businessFromEntry")->text(), QString("2026-06-29"));
        QCOMPARE(find<QLineEdit>(tab, "businessToEntry")->text(), QString("2026-06-29"));
        // One soap and one soda: 2,500 + 1,000. The profit part of the banner is left out of this
        // comparison.
        QVERIFY(label_text(tab, "businessBanner").startsWith("   Sales UGX 3,500   ·   2 transactions"));
        QCOMPARE(block(tab, "businessStaffBlock"),  // two people: the block shows
                 (QStringList{"Aisha  (1) = UGX 2,500", "Tom  (1) = UGX 1,000"}));
        click(tab, "businessWeekButton");
        // 30 June less six days; today is the seventh.
        QCOMPARE(find<QLineEdit>(tab, "businessFromEntry")->text(), QString("2026-06-24"));
        // Yesterday's 3,500 plus the two soaps of 25 June, 5,000.
        QVERIFY(label_text(tab, "businessBanner").startsWith("   Sales UGX 8,500   ·   3 transactions"));
        auto* chart = find<QChartView>(tab, "salesChart");
        auto* days = qobject_cast<QBarCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
        // Over several days the chart has a bar place per day, including days without sales: two
        // of these seven have any.
        QCOMPARE(days->count(), 7);
        // Typed dates, blanks trimmed, on Show.
        find<QLineEdit>(tab, "businessFromEntry")->setText(" 2026-06-25 ");
        find<QLineEdit>(tab, "businessToEntry")->setText("2026-06-25 ");
        click(tab, "businessShowButton");
        QVERIFY(label_text(tab, "businessBanner").startsWith("   Sales UGX 5,000   ·   1 transactions"));
        // Neither the buttons nor the typed dates raised a message box.
        QVERIFY(shown().shown.empty());
    }

    void a_failed_read_is_shown_in_place() {
        auto* tab = new BusinessReportTab(context(), window());
        window()->show();
        settle();
        // Dropped after a first good read, so the tab already shows figures when the next read
        // fails.
        ex("DROP TABLE expenses");
        click(tab, "businessShowButton");
        // The earlier figures must go, and the copy button with them, so old numbers can't be
        // taken for the dates just asked for.
        QVERIFY(!find<QLabel>(tab, "businessBanner"));
        QVERIFY(!find<QPushButton>(tab, "businessCopyButton"));
        const QString failure = label_text(tab, "businessReportFailure");
        // The fixed wording is 30 characters long, so a size above 32 requires some detail of the
        // error after it.
        QVERIFY2(failure.startsWith("Check the dates (YYYY-MM-DD): ") &&
                     failure.size() > 32,
                 qPrintable(failure));
        QVERIFY(shown().shown.empty());
    }

    void copy_and_save_use_the_dates_shown_not_the_fields() {
        sell("2026-06-30T09:10:00", soap, 2, "Aisha");
        auto* tab = new BusinessReportTab(context(), window());
        window()->show();
        settle();
        find<QLineEdit>(tab, "businessFromEntry")->setText("2026-01-01");  // typed, not shown
        click(tab, "businessCopyButton");
        const QString text = QApplication::clipboard()->text();
        // The period still reads "Today" although the From field now says 2026-01-01.
        QVERIFY(text.startsWith("*Kampala Corner Shop — Business report*\nPeriod: Today\n\n"
                                "Sales: UGX 5,000  (1 sales)\n"));
        QVERIFY(text.endsWith("Generated 2026-06-30 18:00 — Duvarin Business Manager"));
        // The message previews the first 240 characters of the copied text, then an ellipsis.
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Report copied to clipboard.\n\nOpen WhatsApp (or SMS / email) and "
                             "paste it to send to the owner.\n\n" +
                             text.left(240) + "…"});

        // Drops the copy message, so the checks below see what saving alone brought up.
        shown().clear();
        const QString path = qs((world().dir() / "today.txt").string());
        // Queued before the click as the answer to the save dialog; the name the dialog offered is
        // recorded under Box::Save.
        shown().files.push_back(path);
        click(tab, "businessSaveButton");
        QCOMPARE(shown().of(Box::Save), QStringList{"report_2026-06-30.txt"});
        QCOMPARE(shown().of(Box::Info), QStringList{"Saved:\n" + path});
        // The saved file holds exactly the text that was copied, heading and time line included.
        QCOMPARE(file_text(path), text);

        // A range: the label and the name join the two dates.
        click(tab, "businessMonthButton");
        shown().clear();
        shown().files.push_back({});  // cancelled: nothing written, nothing said
        click(tab, "businessSaveButton");
        QCOMPARE(shown().of(Box::Save), QStringList{"report_2026-06-01_to_2026-06-30.txt"});
        QVERIFY(shown().of(Box::Info).isEmpty());
        click(tab, "businessCopyButton");
        QVERIFY(QApplication::clipboard()->text().contains("\nPeriod: 2026-06-01 to 2026-06-30\n"));
    }

    // A soap of the morning's sale comes back: the blocks show it taken off, with the soap's
    // cost back on the shelf.
    void returns_show_in_the_money_and_profit_blocks() {
        const std::string ref = sell("2026-06-30T09:10:00", soap, 2).ref;
        {
            // Kept to this block so the return is made at noon and the tab then opens at the
            // evening moment.
            clock::FixedClock at("2026-06-30T12:00:00");
            // Used unchecked: the sale just made must be found by its ref.
            ReturnableSale s = *find_sale_for_return(ref);
            // One of the two soaps comes back, so half the sale stands.
            return_sale({.sale_id = s.sale_id,
                         .lines = {{s.lines.at(0).sale_item_id, 1, true}},
                         .reason = "Changed mind",
                         .refund_to = "Cash",
                         .served_by = "Aisha"});
        }
        auto* tab = new BusinessReportTab(context(), window());
        window()->show();
        settle();
        // Cash keeps the full 5,000 taken; the refund has its own line instead of being netted
        // off. That line was absent in the test without returns, just as the voided line is absent
        // here.
        QCOMPARE(block(tab, "businessMoneyBlock"),
                 (QStringList{"Cash = UGX 5,000", "Mobile Money = UGX 0", "Card / Bank = UGX 0",
                              "Discounts given = UGX 0", "Returns (1) = -UGX 2,500"}));
        // 5,000 - 2,500 - 1,500 = 1,000: the cost covers just the soap the customer kept. Costs
        // keep their minus sign even at zero.
        QCOMPARE(block(tab, "businessProfitBlock"),
                 (QStringList{"Sales revenue = UGX 5,000", "Returns = -UGX 2,500",
                              "Cost of goods sold = -UGX 1,500", "Gross profit = UGX 1,000",
                              "Expenses = -UGX 0", "Net profit / (loss) = UGX 1,000"}));
        // Top sellers count net of returns: two sold less one back.
        QCOMPARE(block(tab, "businessTopBlock"), (QStringList{"Soap  (1) = UGX 2,500"}));
    }

    void export_writes_the_metrics_unformatted() {
        sell("2026-06-30T09:10:00", soap, 2, "Aisha");
        void_ref(sell("2026-06-30T10:00:00", soda, 1).ref);
        auto* tab = new BusinessReportTab(context(), window());
        window()->show();
        settle();
        const QString path = qs((world().dir() / "figures.csv").string());
        shown().files.push_back(path);
        click(tab, "businessExportButton");
        QCOMPARE(shown().of(Box::Save), QStringList{"business_report.csv"});
        // Unlike the blocks on screen, the export writes the Returns row even at zero, and its
        // amounts have no currency or separators. The voided soda adds to none of the rows.
        QCOMPARE(file_text(path),
                 QString("Metric,Value\r\nSales,5000\r\nTransactions,1\r\nCash,5000\r\n"
                         "Mobile Money,0\r\nCard/Bank,0\r\nDiscounts,0\r\nReturns,0\r\n"
                         "Cost of goods,3000\r\n"
                         "Expenses,0\r\nGross profit,2000\r\nNet profit,2000\r\n"));
    }

    // ---- Profit & Loss ----

    void profit_and_loss_shows_six_lines_without_voided_sales_and_exports_them() {
        auto crate = add_product({.name = "Crate", .price = 100000, .stock = 20, .cost = 60000});
        // A sale from the year before: this summary has no date range, so it must count along with
        // the one from today.
        sell("2025-03-10T09:00:00", crate, 4);
        sell("2026-06-30T09:00:00", crate, 6);
        // Left in, these five crates would add 500,000 to revenue and 300,000 to cost.
        void_ref(sell("2026-06-30T10:00:00", crate, 5).ref);
        ex("INSERT INTO expenses(expense_date, total) VALUES('2026-06-01', 100000)");
        // Payroll cost is both amounts together: 180,000 + 20,000 = 200,000.
        ex("INSERT INTO payroll(period, gross, nssf_employer) VALUES('2026-06', 180000, 20000)");
        auto* tab = new ProfitLossTab(context(), window());
        settle();
        QVERIFY(!find<QTreeView>(tab, "profitLossList"));  // nothing read while unseen
        window()->show();
        settle();
        QCOMPARE(label_text(tab, "profitLossHeading"), QString("Profit & Loss summary"));
        // Ten crates stand, 4 + 6: revenue 1,000,000 less cost 600,000 is 400,000, and expenses of
        // 100,000 and payroll of 200,000 leave 100,000. The minus follows the currency here, where
        // the Business Report puts it in front.
        QCOMPARE(block(tab, "profitLossList"),
                 (QStringList{"POS Sales Revenue = UGX 1,000,000",
                              "Cost of Goods Sold (POS) = UGX -600,000",
                              "Gross Profit (POS) = UGX 400,000",
                              "Operating Expenses = UGX -100,000",
                              "Payroll Cost (gross + employer NSSF) = UGX -200,000",
                              "Net Profit / (Loss) = UGX 100,000"}));
        const QString path = qs((world().dir() / "pl.csv").string());
        shown().files.push_back(path);
        click(tab, "profitLossExportButton");
        QCOMPARE(shown().of(Box::Save), QStringList{"profit_and_loss.csv"});
        // The same six lines in the same order, with costs still negative, so the file adds up the
        // way the screen does.
        QCOMPARE(file_text(path),
                 QString("Line item,Amount\r\nPOS Sales Revenue,1000000\r\n"
                         "Cost of Goods Sold (POS),-600000\r\nGross Profit (POS),400000\r\n"
                         "Operating Expenses,-100000\r\n"
                         "Payroll Cost (gross + employer NSSF),-200000\r\n"
                         "Net Profit / (Loss),100000\r\n"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp; without it the test would not link.
QTEST_MAIN(BusinessReportTabTest)
#include "business_report_tab_test.moc"
