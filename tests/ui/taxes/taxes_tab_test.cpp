// The Taxes tab: the period buttons and dates, the sums by kind with what does not apply
// left out, the profile recomputing at once, the edit window's round trip, refusals of
// typed numbers, the country setup with its confirmation, and the dashboard rebuilt after it.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/tax/tax_catalogue.h"
#include "core/tax/tax_profile.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/qt_text.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/taxes/tax_rules.h"
#include "ui/taxes/taxes_tab.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {


// Texts of the figure tiles that are not hidden. The sums tests read them in this order: total to
// pay, VAT, payroll taxes, income tax.
QStringList tiles(QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>("kpiValue"))
        if (!l->isHidden()) out << l->text();
    return out;
}

// Every column of the tax row whose name is `name`.
QStringList row_of(QWidget* root, const QString& name) {
    // A missing list or row comes back as a one-item list saying so, which a failed comparison
    // then prints.
    auto* list = find<QTreeView>(root, "taxList");
    if (!list) return {"(no list)"};
    const QStringList names = column_texts(list, 0);
    const int at = names.indexOf(name);
    if (at < 0) return {"(no row)"};
    QStringList out;
    // The five columns are name, status, how it is worked out, rate or amount, and the sum for the
    // period.
    for (int c = 0; c < 5; ++c) out << column_texts(list, c)[at];
    return out;
}

// Every stored tax, one line each, to show that nothing changed.
QStringList stored_taxes() {
    // Ordered by id, so two calls compare line by line. std::to_string writes six decimals, 7.5 as
    // 7.500000, which is enough to show a changed rate or amount.
    QStringList out;
    for (const Row& r : q("SELECT * FROM taxes ORDER BY id"))
        out << qs(r.text("name") + "|" + r.text("calc") + "|" + std::to_string(r.real("rate")) +
                  "|" + std::to_string(r.real("amount")) + "|" + r.text("period") + "|" +
                  r.text("notes"));
    return out;
}

}  // namespace

// Each test starts from the small set of books that init stores, sets the profile and the tax list
// if it needs its own, and then opens the tab. `tab` is set by open_tab; tests of the plain rules,
// and the dashboard test, do not use it. Box answers are queued before the click that asks for
// them, since the click returns with the box already answered.
class TaxesTabTest : public ScreenHost {
    Q_OBJECT
    TaxesTab* tab = nullptr;

    // Data a test wants on the first screen must be stored before this call: settle delivers the
    // tab's first reads, and the checks that follow rely on them.
    void open_tab() {
        tab = new TaxesTab(context(), window());
        window()->show();
        settle();
    }
    // Leaves exactly the given taxes, added in the order given, monthly and without notes. An
    // empty list leaves the table empty.
    void only_taxes(std::initializer_list<std::tuple<const char*, const char*, double, double>> taxes) {
        ex("DELETE FROM taxes");
        for (auto [name, calc, rate, amount] : taxes) add_tax(name, calc, rate, amount, "Monthly", "");
    }

  private slots:
    void init() {
        // Qt Test runs init before each test and each data row. The fixed moment makes "this
        // month" 1 to 15 May and "this quarter" start on 1 April, so the expected dates and sums
        // do not depend on the day the test runs.
        open({.user = std::nullopt,
              .moment = "2026-05-15T10:00:00",
              .size = QSize(1000, 1800),
              .show = false});
        // May: a sale, one voided (owed on nothing), an expense with more VAT than the sale
        // carried, and a payroll month; April: one more sale.
        ex("INSERT INTO sales(sale_ref, sale_date, total, vat, voided) VALUES"
           "('S20260510-001', '2026-05-10', 1180, 180, 0),"
           "('S20260511-001', '2026-05-11', 99000, 9000, 1),"
           "('S20260402-001', '2026-04-02', 5000, 0, 0)");
        // Less than nothing is earned in May: 1,180 of sales against 2,000 of expenses is -820
        // even before wages.
        ex("INSERT INTO expenses(expense_date, total, vat) VALUES('2026-05-05', 2000, 300)");
        // PAYE and both NSSF parts give 52,000 + 25,000 + 50,000 = 127,000 of payroll taxes. The
        // gross pay and the employer's part also count as costs in the income tax sum.
        ex("INSERT INTO payroll(period, gross, paye, nssf_employee, nssf_employer) VALUES"
           "('2026-05', 500000, 52000, 25000, 50000)");
    }

    // ---- rules ----

    void period_buttons_data() {
        // Rows for period_buttons, which runs once for each. The button travels as an int and is
        // cast back there. Apart from all time, a period ends today and not on its last calendar
        // day.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        using B = TaxPeriodButton;
        // clang-format off
        QTest::newRow("month")                 << int(B::ThisMonth)   << "2026-05-15" << "2026-05-01" << "2026-05-15";
        // A quarter starts with the first of its three months, so May goes back to April.
        QTest::newRow("quarter from April")    << int(B::ThisQuarter) << "2026-05-15" << "2026-04-01" << "2026-05-15";
        // On the first day of a quarter the period is that one day, not the quarter before.
        QTest::newRow("quarter, its 1st day")  << int(B::ThisQuarter) << "2026-01-01" << "2026-01-01" << "2026-01-01";
        // The last day of the year still belongs to the quarter from October.
        QTest::newRow("quarter from October")  << int(B::ThisQuarter) << "2026-12-31" << "2026-10-01" << "2026-12-31";
        QTest::newRow("quarter from July")     << int(B::ThisQuarter) << "2026-09-30" << "2026-07-01" << "2026-09-30";
        QTest::newRow("year")                  << int(B::ThisYear)    << "2026-05-15" << "2026-01-01" << "2026-05-15";
        // Two empty dates stand for no limit on either side.
        QTest::newRow("all time")              << int(B::AllTime)     << "2026-05-15" << ""           << "";
        // clang-format on
    }
    void period_buttons() {
        QFETCH(int, button);
        QFETCH(QString, today);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // Today is an argument, so these rows need neither the clock nor an open tab.
        const TaxPeriod p = tax_period(static_cast<TaxPeriodButton>(button), today.toStdString());
        QCOMPARE(qs(p.start), start);
        QCOMPARE(qs(p.end), end);
    }

    void note_line_and_country_question() {
        // An empty note adds no second line; a note goes on its own line, indented by five spaces.
        QCOMPARE(qs(tax_note_line("VAT", "Required", "Registered.", "")),
                 QString("ℹ️  VAT — Required: Registered."));
        QCOMPARE(qs(tax_note_line("VAT", "Required", "Registered.", "File by the 15th.")),
                 QString("ℹ️  VAT — Required: Registered.\n     File by the 15th."));
        QCOMPARE(qs(country_question("Kenya")),
                 QString("Load the tax setup for Kenya?\n\nThis sets the currency (KES) and "
                         "authority (KRA), and REPLACES the tax list with that country's "
                         "defaults. You can edit every tax afterwards."));
        // This choice brings no currency or authority of its own, and the question has to say so
        // instead of leaving gaps.
        QVERIFY(qs(country_question("Other / Custom"))
                    .contains("the currency (unchanged) and authority (custom)"));
    }

    // ---- the period ----

    void period_buttons_and_dates_choose_what_is_shown() {
        // No button is pressed first: the tab opens on this month up to today.
        open_tab();
        auto* from = find<QLineEdit>(tab, "taxFromEntry");
        auto* to = find<QLineEdit>(tab, "taxToEntry");
        QCOMPARE(from->text(), QString("2026-05-01"));
        QCOMPARE(to->text(), QString("2026-05-15"));
        QCOMPARE(label_text(tab, "taxPeriodLine"),
                 QString("Showing what's accrued for 2026-05-01 → 2026-05-15"));

        click(tab, "taxQuarterButton");
        QCOMPARE(from->text(), QString("2026-04-01"));
        QCOMPARE(to->text(), QString("2026-05-15"));
        QCOMPARE(label_text(tab, "taxPeriodLine"),
                 QString("Showing what's accrued for 2026-04-01 → 2026-05-15"));
        // April's 5,000 and May's 1,180 make 6,180. The voided 99,000 is left out, though its date
        // lies in the quarter.
        QVERIFY(label_text(tab, "taxFiguresText").contains("Sales (turnover):   UGX 6,180"));

        click(tab, "taxAllTimeButton");
        QCOMPARE(from->text(), QString());
        QCOMPARE(to->text(), QString());
        QCOMPARE(label_text(tab, "taxPeriodLine"), QString("Showing what's accrued: all time"));
        // Kept to compare with the figures reached below by blanking a date.
        const QString all_time = label_text(tab, "taxFiguresText");

        click(tab, "taxMonthButton");
        QVERIFY(label_text(tab, "taxFiguresText").contains("Sales (turnover):   UGX 1,180"));
        // Spaces count as empty, and the start still reads 2026-05-01. One blank date is enough to
        // drop both limits.
        to->setText("   ");  // clearing only the end: all time
        click(tab, "taxApplyButton");
        QCOMPARE(label_text(tab, "taxPeriodLine"), QString("Showing what's accrued: all time"));
        // The figures must match too, so the period line cannot say all time over sums still
        // limited to May.
        QCOMPARE(label_text(tab, "taxFiguresText"), all_time);
    }

    // ---- the sums ----

    void sums_by_kind_leave_out_what_does_not_apply() {
        // A company registered for VAT: VAT and income tax apply, the presumptive tax does not.
        set_tax_profile("Company", "Yes");
        // One tax for each of seven ways of working out a sum, so a kind that lands in the wrong
        // tile or in none changes the numbers below.
        only_taxes({{"VAT", "vat_net", 18, 0},
                    {"PAYE", "paye", 0, 0},
                    {"NSSF", "nssf", 0, 0},
                    {"Corporation Tax", "net", 30, 0},
                    {"Licence", "fixed", 0, 50'000},
                    {"Levy", "manual", 0, 0},
                    {"Presumptive Tax", "sales", 1, 0}});
        open_tab();
        // VAT 180 - 300 is a credit and stays negative; income tax is 30% of a loss.
        QCOMPARE(tiles(tab), (QStringList{"UGX 11,634", "UGX -120", "UGX 127,000", "UGX -165,246"}));
        QCOMPARE(label_text(tab, "taxTotalLine"), QString("Total tax to pay: UGX 11,634"));
        QCOMPARE(row_of(tab, "VAT"),
                 (QStringList{"VAT", "✅ Required", "VAT: output − input (auto)", "auto", "UGX -120"}));
        // A manual tax with nothing entered shows a dash for its sum, while its rate column still
        // reads UGX 0.
        QCOMPARE(row_of(tab, "Levy"), (QStringList{"Levy", "➖ If applicable",
                                                   "Manual amount (I enter it)", "UGX 0", "—"}));
        // It keeps its row and its rate but has no sum: 1% of 1,180 would be 11.8, and the total
        // above holds none of it.
        QCOMPARE(row_of(tab, "Presumptive Tax"),
                 (QStringList{"Presumptive Tax", "➖ Not applicable", "% of Sales (turnover)", "1%", "—"}));
        QCOMPARE(row_of(tab, "Licence")[4], QString("UGX 50,000"));
    }

    void a_presumptive_tax_counts_only_in_the_total() {
        // The opposite profile: without VAT registration the VAT row is off and the presumptive
        // tax is on.
        set_tax_profile("Sole proprietor", "No");
        only_taxes({{"VAT", "vat_net", 18, 0}, {"Presumptive Tax", "sales", 10, 0}});
        open_tab();
        QCOMPARE(row_of(tab, "Presumptive Tax")[1], QString("✅ Required"));
        // 10% of 1,180 is 118. It is neither VAT, payroll nor income tax, so the other three tiles
        // stay at zero.
        QCOMPARE(tiles(tab), (QStringList{"UGX 118", "UGX 0", "UGX 0", "UGX 0"}));
    }

    void vat_registration_no_turns_the_vat_row_off_at_once() {
        only_taxes({{"VAT", "vat_net", 18, 0}, {"Licence", "fixed", 0, 50'000}});
        // Lifts the sale's VAT above the expense's 300, so VAT owes 900 - 300 = 600 and the total
        // is 50,600. Turning it off must then lower the total by exactly that.
        ex("UPDATE sales SET vat = 900 WHERE sale_ref = 'S20260510-001'");
        set_tax_profile("Company", "Yes");
        open_tab();
        auto* vat = find<QComboBox>(tab, "taxVatCombo");
        QCOMPARE(vat->currentText(), QString("Yes"));
        QCOMPARE(label_text(tab, "taxTotalLine"), QString("Total tax to pay: UGX 50,600"));

        // Choosing an entry is the whole action, with no save button after it; settle waits for
        // the new sums.
        vat->setCurrentText("No");
        settle();
        QCOMPARE(row_of(tab, "VAT")[1], QString("➖ Not required"));
        QCOMPARE(row_of(tab, "VAT")[4], QString("—"));
        QCOMPARE(label_text(tab, "taxTotalLine"), QString("Total tax to pay: UGX 50,000"));
        // The choice is stored as well as shown, and the entity saved beside it stays as it was.
        QCOMPARE(qs(tax_profile().vat), QString("No"));
        QCOMPARE(qs(tax_profile().entity), QString("Company"));
        // The change asks and tells nothing.
        QVERIFY(shown().shown.empty());
    }

    // ---- the list's buttons ----

    void edit_and_delete_need_a_selection() {
        open_tab();
        const QStringList before = stored_taxes();
        click(tab, "taxEditButton");
        click(tab, "taxDeleteButton");
        QCOMPARE(shown().of(Box::Info),
                 (QStringList{"Select a tax first.", "Select a tax first."}));
        // The missing selection is noticed before the question, so nobody confirms deleting
        // nothing.
        QVERIFY(shown().of(Box::Question).isEmpty());
        QVERIFY(!find<QDialog>(tab, "taxEditWindow"));
        QCOMPARE(stored_taxes(), before);
    }

    void the_note_line_and_delete_after_asking() {
        only_taxes({{"Licence", "fixed", 0, 50'000}, {"Levy", "manual", 0, 0}});
        // only_taxes stores empty notes, so the note is written afterwards, still before the tab
        // reads the list.
        ex("UPDATE taxes SET notes = 'City council fee.' WHERE name = 'Licence'");
        open_tab();
        // Selecting is enough to fill the note line. The tax's own note follows the reason for its
        // status.
        select_row(find<QTreeView>(tab, "taxList"), "Licence");
        QCOMPARE(label_text(tab, "taxNoteLine"),
                 QString("ℹ️  Licence — If applicable: Applies to this business — based on the "
                         "value you entered.\n     City council fee."));

        const QStringList before = stored_taxes();
        // The answer script is empty, which counts as no: the question appears and the tax stays.
        click(tab, "taxDeleteButton");  // no answer given: no
        QCOMPARE(shown().of(Box::Question), QStringList{"Delete this tax?"});
        QCOMPARE(stored_taxes(), before);
        shown().answers.push_back(true);
        click(tab, "taxDeleteButton");
        // The other tax is still there, so the delete took the selected row and no more.
        QCOMPARE(column_texts(find<QTreeView>(tab, "taxList"), 0), QStringList{"Levy"});
        QCOMPARE(stored_taxes().size(), 1);
    }

    void an_unchanged_edit_keeps_every_field_and_a_change_writes_code_and_notes() {
        only_taxes({});
        // A fixed tax does not use its rate, yet 7.5 is stored here to show that an edit does not
        // lose it. The id finds the same row again after the changes.
        const std::int64_t id = add_tax("Rent tax", "fixed", 7.5, 1'234'567, "Quarterly", "On rent");
        open_tab();
        const QStringList before = stored_taxes();
        select_row(find<QTreeView>(tab, "taxList"), "Rent tax");
        click(tab, "taxEditButton");
        auto* window = find<QDialog>(tab, "taxEditWindow");
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Edit — Rent tax"));
        // The amount is filled in with its full digits and no separators; a rounded or shortened
        // form would change the stored value on a plain save.
        QCOMPARE(find<QLineEdit>(window, "taxEditAmount")->text(), QString("1234567"));
        QCOMPARE(find<QLineEdit>(window, "taxEditRate")->text(), QString("7.5"));
        QCOMPARE(find<QComboBox>(window, "taxEditCalc")->currentText(), QString("Fixed amount"));
        QCOMPARE(find<QComboBox>(window, "taxEditPeriod")->currentText(), QString("Quarterly"));
        QCOMPARE(find<QPlainTextEdit>(window, "taxEditNotes")->toPlainText(), QString("On rent"));
        // Saved without touching a field: whatever the window fails to carry from store to screen
        // and back shows up in the next comparison.
        click(window, "taxEditSave");
        QVERIFY(!find<QDialog>(tab, "taxEditWindow"));
        QCOMPARE(stored_taxes(), before);
        QCOMPARE(row_of(tab, "Rent tax")[3], QString("UGX 1,234,567"));

        // A refusal keeps the window as typed and changes nothing.
        select_row(find<QTreeView>(tab, "taxList"), "Rent tax");
        click(tab, "taxEditButton");
        window = find<QDialog>(tab, "taxEditWindow");
        // Number parsers commonly accept "inf", so it needs a refusal of its own; stored, it would
        // spoil the sums it enters.
        find<QLineEdit>(window, "taxEditAmount")->setText("inf");
        click(window, "taxEditSave");
        QCOMPARE(shown().of(Box::Warning), QStringList{"Amount must be a number."});
        QVERIFY(find<QDialog>(tab, "taxEditWindow"));
        QCOMPARE(stored_taxes(), before);

        // Typed separators are accepted, although the window itself fills the amount in without
        // them.
        find<QLineEdit>(window, "taxEditAmount")->setText("2,000,000");
        // The box shows a sentence, but what is stored is its code, here "custom".
        find<QComboBox>(window, "taxEditCalc")->setCurrentText("% of a custom amount");
        // Spaces around the note are trimmed when it is saved.
        find<QPlainTextEdit>(window, "taxEditNotes")->setPlainText("  Half-yearly. ");
        click(window, "taxEditSave");
        const Row r = *q1("SELECT * FROM taxes WHERE id = ?", {id});
        QCOMPARE(qs(r.text("calc")), QString("custom"));
        QCOMPARE(r.real("amount"), 2'000'000.0);
        QCOMPARE(qs(r.text("notes")), QString("Half-yearly."));
        // The rate was left alone in this edit, and the new kind now uses it, so the column shows
        // the rate together with the amount it applies to.
        QCOMPARE(row_of(tab, "Rent tax")[3], QString("7.5% of UGX 2,000,000"));
    }

    // ---- adding ----

    void add_refuses_what_is_not_a_number_and_keeps_the_form() {
        open_tab();
        const QStringList before = stored_taxes();
        auto* name = find<QComboBox>(tab, "taxAddName");
        auto* rate = find<QLineEdit>(tab, "taxAddRate");
        auto* amount = find<QLineEdit>(tab, "taxAddAmount");
        // The form starts with no name, the share of sales, and a yearly period.
        QCOMPARE(name->currentText(), QString());
        QCOMPARE(find<QComboBox>(tab, "taxAddCalc")->currentText(), QString("% of Sales (turnover)"));
        QCOMPARE(find<QComboBox>(tab, "taxAddPeriod")->currentText(), QString("Annual"));

        struct Case {
            const char *name, *rate, *amount, *sentence;
        };
        // One wrong field in each case, so the sentence names its cause. The "inf" row has a blank
        // rate and is refused for its amount, which shows that a blank rate passes. Separators do
        // not hide a minus sign in "-1,000".
        const Case cases[] = {
            {"", "5", "", "Enter a tax name."},
            {"Levy", "abc", "", "Rate must be a number."},
            {"Levy", "nan", "", "Rate must be a number."},
            {"Levy", "", "inf", "Amount must be a number."},
            {"Levy", "-2", "", "Rate cannot be negative."},
            {"Levy", "", "-1,000", "Amount cannot be negative."},
        };
        for (const Case& c : cases) {
            // Emptied for each case, so the one warning expected below belongs to this click.
            shown().clear();
            name->setCurrentText(c.name);
            rate->setText(c.rate);
            amount->setText(c.amount);
            click(tab, "taxAddButton");
            QCOMPARE(shown().of(Box::Warning), QStringList{c.sentence});
            QCOMPARE(stored_taxes(), before);
            QCOMPARE(rate->text(), QString(c.rate));  // kept as typed
        }

        name->setCurrentText("Market Dues");
        find<QComboBox>(tab, "taxAddCalc")->setCurrentText("Fixed amount");
        // A blank rate is stored as 0, as a fixed tax needs none.
        rate->setText("");
        amount->setText("1,234,567");
        find<QLineEdit>(tab, "taxAddNote")->setText(" Shop rent ");
        click(tab, "taxAddButton");
        // The highest id is the tax just added.
        const Row r = *q1("SELECT * FROM taxes ORDER BY id DESC LIMIT 1");
        QCOMPARE(qs(r.text("name")), QString("Market Dues"));
        QCOMPARE(qs(r.text("calc")), QString("fixed"));
        QCOMPARE(r.real("rate"), 0.0);
        QCOMPARE(r.real("amount"), 1'234'567.0);
        QCOMPARE(qs(r.text("period")), QString("Annual"));
        QCOMPARE(qs(r.text("notes")), QString("Shop rent"));
        // After a successful add the name and amount are cleared for the next tax, while the
        // chosen kind stays.
        QCOMPARE(name->currentText(), QString());
        QCOMPARE(amount->text(), QString());
        QCOMPARE(find<QComboBox>(tab, "taxAddCalc")->currentText(), QString("Fixed amount"));
        QCOMPARE(row_of(tab, "Market Dues")[4], QString("UGX 1,234,567"));
    }

    // ---- the setups ----

    void a_country_setup_replaces_the_list_only_when_confirmed() {
        open_tab();
        QCOMPARE(find<QComboBox>(tab, "taxCountryCombo")->currentText(), QString("Uganda"));
        QVERIFY(label_text(tab, "taxFooter").startsWith("These are starting figures for Uganda"));
        // Watches from before the first click, so its count shows that refused tries send no
        // signal.
        QSignalSpy loaded(tab, &TaxesTab::country_loaded);
        const QStringList before = stored_taxes();
        find<QComboBox>(tab, "taxCountryCombo")->setCurrentText("Kenya");
        click(tab, "taxCountryButton");  // no answer: no
        QCOMPARE(shown().of(Box::Question), QStringList{qs(country_question("Kenya"))});
        QCOMPARE(stored_taxes(), before);
        QCOMPARE(loaded.count(), 0);

        // Confirmed, but no manager approves: nothing changes.
        shown().answers.push_back(true);
        // The question is answered with yes, but no login is scripted, so the approval counts as
        // cancelled. Both steps must pass before the list is replaced.
        click(tab, "taxCountryButton");
        QCOMPARE(shown().of(Box::Approval), QStringList{"Approve the tax setup of Kenya"});
        QCOMPARE(stored_taxes(), before);
        QCOMPARE(loaded.count(), 0);

        // Stored only now, so the tries before it ran without this manager. A fresh yes is queued
        // too, since the last click used up the previous one.
        duvarin::testing::manager_approval("boss");
        shown().logins = {{"boss", "approve-boss"}};
        shown().answers.push_back(true);
        click(tab, "taxCountryButton");
        // One message after three clicks: the two refused tries told of no success.
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Tax setup loaded for Kenya. Every tax is editable — select one and "
                             "use ✏️ Edit."});
        // The log row names the manager who approved, not just the action.
        QCOMPARE(duvarin::testing::count_rows("audit_log", "action='Country preset' AND approved_by='boss'"), 1);
        QCOMPARE(loaded.count(), 1);
        // Kenya's six taxes are the whole list now; the earlier ones were replaced, not added to.
        QCOMPARE(q1("SELECT COUNT(*) AS n FROM taxes")->integer("n"), 6);
        QCOMPARE(qs(*get_setting("currency")), QString("KES"));

        // The Uganda refresh then adds what Kenya's list lacks.
        shown().clear();
        shown().answers.push_back(true);
        click(tab, "taxDefaultsButton");
        QCOMPARE(shown().of(Box::Question), QStringList{UGANDA_DEFAULTS_QUESTION});
        // Two of the six are updated in place and twelve are new, so the list grows to 6 + 12 = 18
        // rows.
        QCOMPARE(shown().of(Box::Info), QStringList{"Done — 12 tax(es) added, 2 updated."});
        QCOMPARE(find<QTreeView>(tab, "taxList")->model()->rowCount(), 18);
    }

    void the_dashboard_is_built_again_after_a_country_setup() {
        auto* page = new DashboardPage(context(), window());
        window()->resize(1100, 900);
        window()->show();
        settle();
        // Found by type, as the page builds the tab itself. load_country is then called directly
        // in place of a click.
        auto* taxes = page->findChild<TaxesTab*>();
        QVERIFY(taxes);
        shown().answers.push_back(false);
        taxes->load_country();
        // A refused setup must not rebuild the page.
        QCOMPARE(page_builds, 0);
        duvarin::testing::manager_approval("boss");
        shown().logins = {{"boss", "approve-boss"}};
        shown().answers.push_back(true);
        taxes->load_country();
        // Checked without a settle in between, so the rebuild has to be counted by the time
        // load_country returns.
        QCOMPARE(page_builds, 1);
    }
};

// Makes a main with a QApplication, which widgets need. The .moc include below is there because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TaxesTabTest)
#include "taxes_tab_test.moc"
