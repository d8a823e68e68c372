// The Staff Performance, Agency Report and Audit Log tabs of the reports notebook: their
// row texts as rules, the figures read off the screen's thread for the range asked, the
// copy for the owner of the range shown, the exports of what is shown, and the audit trail
// for an Admin only.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/store/audit.h"
#include "core/agency/agency_report.h"
#include "core/agency/float_accounts.h"
#include "core/agency/float_txns.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/qt_text.h"
#include "ui/reports/agency_report_rules.h"
#include "ui/reports/agency_report_tab.h"
#include "ui/reports/audit_log_rules.h"
#include "ui/reports/audit_log_tab.h"
#include "ui/reports/reports_notebook.h"
#include "ui/reports/staff_performance_tab.h"
#include "ui/reports/staff_report_rules.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {


// Gives the cells from a rules function the same " | " form that rows_of gives a list on screen,
// so both kinds of test state their expected rows alike. An empty cell stays visible as two
// separators with only spaces between them, as in "UGX 50,000 |  | 0772".
QString joined(const std::vector<std::string>& cells) {
    QStringList out;
    for (const std::string& c : cells) out << qs(c);
    return out.join(" | ");
}

// Every row of a list, its cells joined by " | ".
QStringList rows_of(QWidget* root, const QString& name) {
    auto* list = find<QTreeView>(root, name);
    // A list that isn't there yields one marker row rather than none, so a test that expects an
    // empty list can't pass just because the list is missing.
    if (!list) return {"(no list)"};
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->model()->columnCount(); ++c)
            cells << list->model()->index(r, c).data().toString();
        out << cells.join(" | ");
    }
    return out;
}

// A sale straight into the book: who served, what it came to, on which day.
void sale(const char* staff, const char* served_by, double total, double commission,
          const char* day, std::initializer_list<double> qtys = {1}, int voided = 0) {
    // The value the insert hands back serves as the sale's id and ties the item rows below to it.
    std::int64_t id = *ex(
        "INSERT INTO sales(staff, served_by, total, commission, sale_date, voided) "
        "VALUES(?, ?, ?, ?, ?, ?)",
        {staff, served_by, total, commission, day, voided});
    // One item row per quantity: {1.5, 1} makes a single sale, so one client served, with 2.5
    // items. The default is one item of quantity 1.
    for (double qty : qtys) ex("INSERT INTO sale_items(sale_id, qty) VALUES(?, ?)", {id, qty});
}

// A float transaction row as the report reads it.
Row txn(const char* ts, const char* type, double amount, const Value& commission,
        const Value& username) {
    // The names here and the values below are matched by position, so a column added or moved in
    // one list has to change in the other too.
    auto columns = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{
        "ts", "txn_date", "account_name", "txn_type", "amount", "commission", "ref", "username"});
    // The day is the first ten characters of the moment, so a ts without a time, "2026-12-16",
    // still gives a full txn_date. Commission and username come in as Value so that a caller can
    // pass Value() for a missing one.
    return Row(columns, {Value(ts), Value(std::string(ts).substr(0, 10)), Value("MTN Float"),
                         Value(type), Value(amount), commission, Value("0772"), username});
}

}  // namespace

// The rule tests call the text functions with figures made by hand and need no tab. The tab tests
// first write to the book, fix the clock and set the session's user where it matters, and only
// then build the tab, because a tab shows its rows as soon as it is built. Anything seeded after
// build would need a Show click to appear.
class StaffAgencyAuditTest : public ScreenHost {
    Q_OBJECT

    QLineEdit* field(QWidget* root, const char* name) { return find<QLineEdit>(root, name); }

    // Two e-float lines, and transactions on the 16th (today), the 14th and the 1st.
    void agent_month() {
        // The name comes back in the first line of the text copied for the owner.
        set_setting("company_name", "Kato Mobile Money");
        auto mtn = add_float_account("MTN Float", 500000, "MTN");
        auto airtel = add_float_account("Airtel Float", 200000, "Airtel");
        // Each transaction is stamped with the fixed clock, so the clock is moved before each
        // group of records. Day, week and month then give 2, 3 and 4 transactions.
        clock::set_fixed("2026-12-01T08:00:00");
        record_float_txn(airtel, "Customer deposit (cash in)", 70000, 400, "0701", "", "amos");
        clock::set_fixed("2026-12-14T17:30:00");
        record_float_txn(airtel, "Customer withdrawal (cash out)", 5000, 125, "", "", "amos");
        clock::set_fixed("2026-12-16T09:12:00");
        record_float_txn(mtn, "Customer deposit (cash in)", 50000, 325, "0772", "", "grace");
        clock::set_fixed("2026-12-16T10:40:00");
        // The top-up counts as a transaction but not as a deposit, and its commission of 0 shows
        // as an empty cell. The 16th therefore has 2 transactions but only 1 deposit, of 50,000.
        record_float_txn(mtn, "Buy float (top-up)", 100000, 0, "TOPUP-1", "", "grace");
        // The clock is left at the moment the tabs take as now: it sets the default day, the ends
        // of the week and month ranges, and the "Generated" time of the copied text.
        clock::set_fixed("2026-12-16T14:05:09");
    }

  private slots:
    // Runs before every test and every data row. The fixed moment, the last day of June, makes the
    // staff tab open on 2026-06-01 to 2026-06-30; tests that need other days move the clock
    // themselves.
    void init() {
        // The window shows with the first tab built in it.
        open({.user = std::nullopt,
              .moment = "2026-06-30T18:00:00",
              .size = std::nullopt,
              .show = false});
    }

    // ---- rules ----

    void staff_rows_and_lines() {
        StaffPerformance p;
        p.rows = {{"Joy", 5, 50000, 5000, 7.5}, {"amos", 2, 1234567.4, 0, 2}};
        // The totals agree with the two rows: 5 + 2 clients, 7.5 + 2 items and 50,000 +
        // 1,234,567.4 in sales. The sum of 1,284,567.4 is shown in whole units, while items keep
        // their fraction.
        p.totals = {2, 7, 9.5, 1284567.4, 5000, "Joy"};
        QCOMPARE(qs(staff_banner("UGX", p.totals)),
                 QString("   2 staff    ·    7 clients served    ·    UGX 1,284,567 sales    ·    "
                         "UGX 5,000 commission"));
        // The totals carry only the top name; her 5 clients and 50,000 are in her row, which is
        // why the function takes the whole report and not just its totals.
        QCOMPARE(qs(top_performer_line("UGX", p)),
                 QString("🏆  Top performer:  Joy   —   5 clients, UGX 50,000 sales"));
        QCOMPARE(joined(staff_cells("KES", p.rows[0])),
                 QString("Joy | 5 | 7.5 | KES 50,000 | KES 5,000"));
        QCOMPARE(joined(staff_cells("UGX", p.rows[1])),
                 QString("amos | 2 | 2 | UGX 1,234,567 | UGX 0"));
        // Without staff the line is an empty string, not a heading with no name after it.
        QVERIFY(top_performer_line("UGX", StaffPerformance{}).empty());
    }

    // A double column can't hold "missing", so two flags tell the test when to pass an empty Value
    // instead; in the row that sets them, the 0.0 is ignored.
    void agency_transaction_cells_data() {
        QTest::addColumn<QString>("ts");
        QTest::addColumn<double>("commission");
        QTest::addColumn<bool>("no_commission");
        QTest::addColumn<bool>("no_user");
        QTest::addColumn<QString>("cells");
        // clang-format off
        QTest::newRow("with commission") << "2026-12-16T09:12:44" << 325.0 << false << false
            << "2026-12-16 | 09:12 | MTN Float | Customer deposit (cash in) | UGX 50,000 | UGX 325 | 0772 | grace";
        // Seconds are cut off, not rounded: 23:59:59 reads 23:59 and does not run over into the
        // next day.
        QTest::newRow("zero commission: empty cell") << "2026-12-16T23:59:59" << 0.0 << false << false
            << "2026-12-16 | 23:59 | MTN Float | Customer deposit (cash in) | UGX 50,000 |  | 0772 | grace";
        QTest::newRow("missing commission and user") << "2026-12-16T07:05:00" << 0.0 << true << true
            << "2026-12-16 | 07:05 | MTN Float | Customer deposit (cash in) | UGX 50,000 |  | 0772 | ";
        // With no time part the day still shows and the time cell is empty.
        QTest::newRow("a moment without a time") << "2026-12-16" << 0.0 << false << false
            << "2026-12-16 |  | MTN Float | Customer deposit (cash in) | UGX 50,000 |  | 0772 | grace";
        // clang-format on
    }
    void agency_transaction_cells() {
        QFETCH(QString, ts);
        QFETCH(double, commission);
        QFETCH(bool, no_commission);
        QFETCH(bool, no_user);
        QFETCH(QString, cells);
        const std::string moment = ts.toStdString();
        // The row is built from the raw ts, so date and time cells are both tested as cut from one
        // moment. The char pointer is into the named string above, which outlives the call.
        Row t = txn(moment.c_str(), "Customer deposit (cash in)", 50000,
                    no_commission ? Value() : Value(commission),
                    no_user ? Value() : Value("grace"));
        QCOMPARE(joined(agency_txn_cells("UGX", t)), cells);
    }

    void agency_banner_and_account_cells() {
        FloatReport r;
        // The count is larger than 2 deposits plus 1 withdrawal, because other kinds of
        // transaction are counted too; the banner must print it as given and not add up the two.
        r.count = 6;
        r.deposits = 60000;
        r.deposits_n = 2;
        r.withdrawals = 20000;
        r.withdrawals_n = 1;
        r.commission = 910;
        r.fees = 1000;
        QCOMPARE(qs(agency_banner("UGX", r)),
                 QString("   6 transactions   ·   Deposits UGX 60,000 (2)   ·   Withdrawals "
                         "UGX 20,000 (1)   ·   Commission UGX 910   ·   Fees paid UGX 1,000"));
        // The account's figures are deposits, withdrawals, commission and number of transactions,
        // in that order; the last is a plain count without currency.
        QCOMPARE(joined(account_cells("UGX", {"MTN Float", 50000, 20000, 625, 4})),
                 QString("MTN Float | UGX 50,000 | UGX 20,000 | UGX 625 | 4"));
    }

    // The preview counts characters: a cut never splits a bullet or a dash.
    void boss_message_shows_the_first_220_characters() {
        const std::string head = "Report copied to clipboard.\n\nOpen WhatsApp (or SMS/email) and "
                                 "paste it to the owner.\n\n";
        // The bullet is character 220, the last one kept, and the dash after it is the first one
        // dropped. In UTF-8 the bullet takes three bytes, so a cut at 220 bytes would keep only
        // its first byte and leave broken text.
        const std::string bullets = std::string(219, 'a') + "•—more";
        QCOMPARE(qs(copied_for_boss_message(bullets)),
                 qs(head + std::string(219, 'a') + "•…"));
        // The ellipsis is added even when nothing was cut.
        QCOMPARE(qs(copied_for_boss_message("short")), qs(head + "short…"));
    }

    void audit_cells_put_a_blank_for_the_t() {
        // The id is in the row but not among the cells: the texts start at ts, and the seconds are
        // kept here, unlike in the agency list.
        auto columns = std::make_shared<const std::vector<std::string>>(
            std::vector<std::string>{"id", "ts", "username", "action", "details", "approved_by"});
        Row e(columns, {Value(7), Value("2026-06-30T17:59:01"), Value("amina"), Value("Void sale"),
                        Value("S20260630-001 UGX 5,000 (Test)"), Value("grace")});
        QCOMPARE(joined(audit_cells(e)),
                 QString("2026-06-30 17:59:01 | amina | Void sale | S20260630-001 UGX 5,000 (Test) "
                         "| grace"));
    }

    // ---- Staff Performance ----

    void staff_range_without_sales_counts_nobody() {
        // The two sales are left out for different reasons: the first falls one day before the
        // default start of 2026-06-01, the second lies inside the range but is voided.
        sale("Joy", "amos", 9000, 900, "2026-05-31");    // before the month
        sale("Joy", "amos", 7000, 700, "2026-06-10", {1}, 1);  // voided
        auto* tab = build<StaffPerformanceTab>();
        QCOMPARE(field(tab, "staffFromEntry")->text(), QString("2026-06-01"));
        QCOMPARE(field(tab, "staffToEntry")->text(), QString("2026-06-30"));
        QCOMPARE(label_text(tab, "staffBanner"),
                 QString("   0 staff    ·    0 clients served    ·    UGX 0 sales    ·    "
                         "UGX 0 commission"));
        // An empty range has no top line label at all, while the banner still stands with zeros.
        QVERIFY(!find<QLabel>(tab, "staffTopLine"));
        QCOMPARE(rows_of(tab, "staffList"), QStringList{});
        // An empty range is a normal answer, so no message box may open.
        QVERIFY(shown().shown.empty());
    }

    void staff_top_performer_data() {
        // Only Joy's second sale varies. With 1,000 she leads by 31,000 to 30,000 though Sam has
        // more clients; with 0 both stand at 30,000 and Sam's 3 clients beat her 2. The zero sale
        // still counts as a client served and as an item.
        QTest::addColumn<double>("joy_second_sale");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QStringList>("rows");
        // Joy: one sale of 30,000 and another; Sam: three sales of 10,000 each.
        QTest::newRow("most sales value, fewer clients")
            << 1000.0 << "🏆  Top performer:  Joy   —   2 clients, UGX 31,000 sales"
            << QStringList{"Joy | 2 | 3 | UGX 31,000 | UGX 3,100",
                           "Sam | 3 | 3 | UGX 30,000 | UGX 0"};
        QTest::newRow("equal value: more clients first")
            << 0.0 << "🏆  Top performer:  Sam   —   3 clients, UGX 30,000 sales"
            << QStringList{"Sam | 3 | 3 | UGX 30,000 | UGX 0",
                           "Joy | 2 | 3 | UGX 30,000 | UGX 3,000"};
    }
    void staff_top_performer() {
        QFETCH(double, joy_second_sale);
        QFETCH(QString, top);
        QFETCH(QStringList, rows);
        // The staff column takes the credit: amos served, but the sale counts for Joy and he gets
        // no row. Her items are 2 + 1 = 3, and her commission is 3,000 plus a tenth of the second
        // sale.
        sale("Joy", "amos", 30000, 3000, "2026-06-02", {2});
        sale("Joy", "amos", joy_second_sale, joy_second_sale / 10, "2026-06-03");
        // With the staff column empty, the sale counts for whoever is in served_by, here Sam.
        for (const char* day : {"2026-06-04", "2026-06-05", "2026-06-06"})
            sale("", "Sam", 10000, 0, day);
        auto* tab = build<StaffPerformanceTab>();
        QCOMPARE(label_text(tab, "staffTopLine"), top);
        QCOMPARE(rows_of(tab, "staffList"), rows);
        // 2 clients for Joy and 3 for Sam make 5 in both data rows, whoever leads.
        QVERIFY(label_text(tab, "staffBanner").startsWith("   2 staff    ·    5 clients served"));
    }

    void staff_today_button_and_typed_range_then_export_what_is_shown() {
        sale("Joy", "amos", 12000, 1200, "2026-06-30", {1.5, 1});
        sale("", "amos", 4000, 0, "2026-06-29");
        auto* tab = build<StaffPerformanceTab>();
        // The default range is the whole month, so the sale of the 29th is there before Today
        // narrows the list to the 30th.
        QCOMPARE(rows_of(tab, "staffList").size(), 2);
        click(tab, "staffTodayButton");
        QCOMPARE(field(tab, "staffFromEntry")->text(), QString("2026-06-30"));
        QCOMPARE(field(tab, "staffToEntry")->text(), QString("2026-06-30"));
        QCOMPARE(rows_of(tab, "staffList"), QStringList{"Joy | 1 | 2.5 | UGX 12,000 | UGX 1,200"});

        // Spaces around a typed day are accepted. The end stays on the 30th as the Today button
        // left it, so Show now covers two days.
        field(tab, "staffFromEntry")->setText(" 2026-06-29 ");
        click(tab, "staffShowButton");
        QCOMPARE(rows_of(tab, "staffList"), (QStringList{"Joy | 1 | 2.5 | UGX 12,000 | UGX 1,200",
                                                          "amos | 1 | 1 | UGX 4,000 | UGX 0"}));
        field(tab, "staffFromEntry")->setText("2026-01-01");  // typed, not shown
        const QString path = qs((world().dir() / "staff.csv").string());
        // The path is the answer to the save box, so it has to be in place before the click that
        // opens the box.
        shown().files.push_back(path);
        click(tab, "staffExportButton");
        QCOMPARE(shown().of(Box::Save), QStringList{"staff_performance.csv"});
        // The file has the two rows last shown. A cell with a comma in it is quoted, so "UGX
        // 12,000" has quotes and UGX 0 has none; lines end in CR LF.
        QCOMPARE(file_text(path),
                 QString("Staff,Clients served,Items,Sales,Commission\r\n"
                         "Joy,1,2.5,\"UGX 12,000\",\"UGX 1,200\"\r\n"
                         "amos,1,1,\"UGX 4,000\",UGX 0\r\n"));
        QCOMPARE(shown().of(Box::Info), QStringList{"Saved:\n" + path});
    }

    // ---- Agency Report ----

    void agency_report_for_a_day_and_a_week() {
        agent_month();
        auto* tab = build<AgencyReportTab>();
        QCOMPARE(field(tab, "agencyFromEntry")->text(), QString("2026-12-16"));
        QCOMPARE(field(tab, "agencyToEntry")->text(), QString("2026-12-16"));
        QCOMPARE(label_text(tab, "agencyBanner"),
                 QString("   2 transactions   ·   Deposits UGX 50,000 (1)   ·   Withdrawals "
                         "UGX 0 (0)   ·   Commission UGX 325   ·   Fees paid UGX 0"));
        // Only accounts with a transaction in the range get a row, so Airtel is absent for the
        // 16th. The 2 at the end includes the top-up.
        QCOMPARE(rows_of(tab, "agencyAccountList"),
                 QStringList{"MTN Float | UGX 50,000 | UGX 0 | UGX 325 | 2"});
        QCOMPARE(rows_of(tab, "agencyTxnList"),
                 (QStringList{"2026-12-16 | 10:40 | MTN Float | Buy float (top-up) | UGX 100,000 |  | TOPUP-1 | grace",
                              "2026-12-16 | 09:12 | MTN Float | Customer deposit (cash in) | UGX 50,000 | UGX 325 | 0772 | grace"}));

        // The week is seven days with today as the last, from the 10th to the 16th. It takes in
        // the withdrawal of the 14th, so commission becomes 325 + 125 = 450.
        click(tab, "agencyWeekButton");  // sets both fields and shows at once
        QCOMPARE(field(tab, "agencyFromEntry")->text(), QString("2026-12-10"));
        QCOMPARE(field(tab, "agencyToEntry")->text(), QString("2026-12-16"));
        QCOMPARE(label_text(tab, "agencyBanner"),
                 QString("   3 transactions   ·   Deposits UGX 50,000 (1)   ·   Withdrawals "
                         "UGX 5,000 (1)   ·   Commission UGX 450   ·   Fees paid UGX 0"));
        QCOMPARE(rows_of(tab, "agencyAccountList"),
                 (QStringList{"MTN Float | UGX 50,000 | UGX 0 | UGX 325 | 2",
                              "Airtel Float | UGX 0 | UGX 5,000 | UGX 125 | 1"}));
        QCOMPARE(rows_of(tab, "agencyTxnList").size(), 3);

        // The month starts on the 1st and adds Airtel's deposit of 70,000 to the 50,000, giving
        // 120,000 in 2 deposits.
        click(tab, "agencyMonthButton");
        QCOMPARE(field(tab, "agencyFromEntry")->text(), QString("2026-12-01"));
        QVERIFY(label_text(tab, "agencyBanner").startsWith("   4 transactions   ·   Deposits UGX 120,000 (2)"));

        // The start typed here lies after the end. Today replaces it before reading, so the bad
        // range never reaches the report and no box opens.
        field(tab, "agencyFromEntry")->setText("2026-12-20");  // typed, not yet shown
        click(tab, "agencyTodayButton");
        QCOMPARE(field(tab, "agencyFromEntry")->text(), QString("2026-12-16"));
        QCOMPARE(rows_of(tab, "agencyTxnList").size(), 2);
        QVERIFY(shown().shown.empty());
    }

    void send_to_boss_copies_the_dates_shown() {
        agent_month();
        auto* tab = build<AgencyReportTab>();
        click(tab, "agencyWeekButton");
        // Both fields now name the 1st, a day with a transaction of its own, so a copy made from
        // the fields would differ from the one made from the week shown.
        field(tab, "agencyFromEntry")->setText("2026-12-01");  // typed, not shown
        field(tab, "agencyToEntry")->setText("2026-12-01");
        click(tab, "agencySendButton");
        const QString text = QApplication::clipboard()->text();
        QCOMPARE(text, qs(agency_report_text("2026-12-10", "2026-12-16")));
        QVERIFY(text.startsWith("*Kato Mobile Money — Agency report*\nPeriod: 2026-12-10 to "
                                "2026-12-16\n\nTransactions: 3\n"));
        // The time comes from the fixed clock, 14:05:09, with the seconds cut off.
        QVERIFY(text.endsWith("Generated 2026-12-16 14:05 — Duvarin Business Manager"));
        // QString counts UTF-16 units, which match the preview's characters here because the
        // text's dashes are one unit each. A company name with an emoji could make the two counts
        // differ.
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Report copied to clipboard.\n\nOpen WhatsApp (or SMS/email) and "
                             "paste it to the owner.\n\n" +
                             text.left(220) + "…"});
    }

    void agency_export_writes_the_transactions_as_shown() {
        agent_month();
        auto* tab = build<AgencyReportTab>();
        // Only the start is changed; the end is still the default, the 16th, so the range shown
        // has three transactions.
        field(tab, "agencyFromEntry")->setText("2026-12-14");
        click(tab, "agencyShowButton");
        field(tab, "agencyFromEntry")->setText("2026-12-01");  // typed, not shown
        const QString path = qs((world().dir() / "agency.csv").string());
        shown().files.push_back(path);
        click(tab, "agencyExportButton");
        QCOMPARE(shown().of(Box::Save), QStringList{"agency_report.csv"});
        // The file has the list's texts in the list's order, newest first. The top-up's blank
        // commission and the withdrawal's missing reference become empty fields between two
        // commas.
        QCOMPARE(file_text(path),
                 QString("Date,Time,Account,Type,Amount,Commission,Ref,By\r\n"
                         "2026-12-16,10:40,MTN Float,Buy float (top-up),\"UGX 100,000\",,TOPUP-1,grace\r\n"
                         "2026-12-16,09:12,MTN Float,Customer deposit (cash in),\"UGX 50,000\",UGX 325,0772,grace\r\n"
                         "2026-12-14,17:30,Airtel Float,Customer withdrawal (cash out),\"UGX 5,000\",UGX 125,,amos\r\n"));
    }

    // ---- Audit Log ----

    void audit_tab_only_for_an_admin_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("shown");
        QTest::newRow("admin") << "Admin" << true;
        QTest::newRow("manager") << "Manager" << false;
        QTest::newRow("cashier") << "Cashier" << false;
    }
    void audit_tab_only_for_an_admin() {
        QFETCH(QString, role);
        // Inside this test the flag hides the fixture's shown(), so the record of message boxes
        // can't be reached by its plain name here.
        QFETCH(bool, shown);
        // With an entry in the log, a missing tab can only come from the role and not from an
        // empty trail.
        log_audit("grace", "Cash-up", "2026-06-30 expected UGX 1 counted UGX 1 variance UGX 0");
        // The role has to be set before the notebook is built, since the choice of tabs is checked
        // straight after.
        session.user = SessionUser{"grace", "Grace Akello", role.toStdString()};
        auto* notebook = build<ReportsNotebook>();
        auto* tabs = notebook->findChild<QTabWidget*>("reportTabs");
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(tabs->count() - 1).trimmed(),
                 shown ? QString("Audit Log") : QString("Balance Sheet"));
        // For other roles the tab's widget must not exist at all; a hidden one would still be
        // found and fail here.
        QCOMPARE(notebook->findChild<QWidget*>("auditLogTab") != nullptr, shown);
    }

    void audit_tab_lists_the_400_newest_first() {
        for (int i = 1; i <= 401; ++i) {
            // The first 400 entries share one moment and only the last is later. Time alone can't
            // order them, so the list must also go by the order of entry.
            clock::set_fixed(i < 401 ? "2026-06-29T09:00:00" : "2026-06-30T17:59:01");
            // Odd entries are by grace, even ones have no user, which the list shows as "-".
            log_audit(i % 2 ? "grace" : "", "Stock take", std::to_string(i) + " product(s) adjusted");
        }
        session.user = SessionUser{"grace", "Grace Akello", "Admin"};
        auto* tab = build<AuditLogTab>();
        QCOMPARE(label_text(tab, "auditHeading"),
                 QString("Audit trail — who changed money, stock, users and settings, and who "
                         "approved it"));
        const QStringList rows = rows_of(tab, "auditList");
        QCOMPARE(rows.size(), 400);
        QCOMPARE(rows.front(), QString("2026-06-30 17:59:01 | grace | Stock take | 401 product(s) adjusted | "));
        QCOMPARE(rows[1], QString("2026-06-29 09:00:00 | - | Stock take | 400 product(s) adjusted | "));
        // Of 401 entries, the newest 400 run from 401 down to 2, so entry 1 is the one left out.
        QCOMPARE(rows.back(), QString("2026-06-29 09:00:00 | - | Stock take | 2 product(s) adjusted | "));
    }

    void audit_tab_filters_by_user_action_and_days_and_exports_what_it_shows() {
        clock::set_fixed("2026-06-28T08:00:00");
        // The last argument is the approver. Grace approves here and in the void sale, and acts
        // herself only in the role change.
        log_audit("amina", "Opening cash set", "book UGX 0, counted UGX 50,000", "grace");
        clock::set_fixed("2026-06-29T12:00:00");
        log_audit("amina", "Void sale", "S20260629-004 UGX 5,000 (wrong item)", "grace");
        log_audit("joy", "Cash-up", "2026-06-29 counted UGX 90,000");
        clock::set_fixed("2026-06-30T17:00:00");
        log_audit("grace", "Role changed", "joy: Cashier -> Manager");
        session.user = SessionUser{"grace", "Grace Akello", "Admin"};
        auto* tab = build<AuditLogTab>();
        QCOMPARE(rows_of(tab, "auditList").size(), 4);

        // The lists offer who is in the log (askers and approvers) and what was done.
        auto items = [&](const char* name) {
            QStringList out;
            auto* c = tab->findChild<QComboBox*>(name);
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
            return out;
        };
        // Each name comes once, in alphabetical order after the "all" choice, although amina has
        // two entries and grace is both user and approver.
        QCOMPARE(items("auditUserCombo"), (QStringList{"All users", "amina", "grace", "joy"}));
        QCOMPARE(items("auditActionCombo"),
                 (QStringList{"All actions", "Cash-up", "Opening cash set", "Role changed",
                              "Void sale"}));

        // Picking grace finds her own entry and the two she approved. The same day at both ends
        // takes in that whole day, noon entries included. An empty end leaves the range open, so
        // amina from the 29th loses only her entry of the 28th.
        struct Case {
            QString user, action, from, to;
            QStringList actions;  // of the rows shown, newest first
        } cases[] = {
            {"grace", "All actions", "", "", {"Role changed", "Void sale", "Opening cash set"}},
            {"All users", "Void sale", "", "", {"Void sale"}},
            {"All users", "All actions", "2026-06-29", "2026-06-29", {"Cash-up", "Void sale"}},
            {"amina", "All actions", "2026-06-29", "", {"Void sale"}},
        };
        // Every case sets all four controls, so none depends on the one before. The last case
        // stays on screen and is what the steps after the loop rely on.
        for (const Case& c : cases) {
            choose(tab, "auditUserCombo", c.user);
            choose(tab, "auditActionCombo", c.action);
            tab->findChild<QLineEdit*>("auditFromEntry")->setText(c.from);
            tab->findChild<QLineEdit*>("auditToEntry")->setText(c.to);
            click(tab, "auditShowButton");
            QStringList shown_actions;
            // The action is the third cell, after the moment and the user.
            for (const QString& r : rows_of(tab, "auditList")) shown_actions << r.split(" | ")[2];
            QCOMPARE(shown_actions, c.actions);
        }

        // A day that is no day keeps the list as it was.
        tab->findChild<QLineEdit*>("auditToEntry")->setText("30/06/2026");
        click(tab, "auditShowButton");
        QCOMPARE(shown().of(Box::Warning),
                 QStringList{"Enter the days as YYYY-MM-DD, or leave them blank."});
        // The one row is amina's void sale from the last case: the refused day neither emptied the
        // list nor widened it.
        QCOMPARE(rows_of(tab, "auditList").size(), 1);

        // The export writes what the list shows: amina's entries from the 29th on.
        QTemporaryDir dir;
        // The path is given without an ending; the export adds .csv, and that is the name opened
        // below.
        const QString path = dir.filePath("audit");
        // Drops the warning recorded above, so the checks that follow see only the export's boxes.
        shown().clear();
        shown().files = {path};
        click(tab, "auditExportButton");
        QCOMPARE(shown().of(Box::Save), QStringList{"audit_log.csv"});
        // Read as raw bytes, without text mode, so the CR LF line ends are compared as written.
        QFile f(path + ".csv");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(),
                 QByteArray("When,User,Action,Details,Approved by\r\n"
                            "2026-06-29 12:00:00,amina,Void sale,"
                            "\"S20260629-004 UGX 5,000 (wrong item)\",grace\r\n"));
    }
};

// The class with Q_OBJECT lives in this source file, so its generated .moc has to be included
// here, after the class is complete.
QTEST_MAIN(StaffAgencyAuditTest)
#include "staff_agency_audit_test.moc"
