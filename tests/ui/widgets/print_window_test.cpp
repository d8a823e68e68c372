// The print window against a private print scheduler, and the reprint of a past sale.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <optional>

#include "core/maintenance/printers.h"
#include "core/sales/sale.h"
#include "core/store/db.h"
#include "tests/support/private_cups.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/print_status.h"
#include "ui/widgets/print_window.h"
#include "ui/widgets/reprint.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::PrivateCups;

namespace {

// Each test opens the print window over a fresh till window, works it through child widgets found
// by name, and reads the outcome in up to three places: the jobs at a private scheduler, the
// till's checkout line, and the messages recorded by shown(). init() must build that till window
// and register its label before a test prints, since the print window reports success there. The
// scheduler outlives a single test, so jobs are counted from a number taken just before printing.
const QString kReceipt = "        Kampala Corner Shop\nReceipt: S20260630-001\nTOTAL         UGX 10,000";

QStringList items_of(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

}  // namespace

class PrintWindowTest : public ScreenHost {
    Q_OBJECT
    std::unique_ptr<PrivateCups> cups;
    // A child of the till window and deleted with it; init() makes a new one for each test.
    QLabel* checkout_line = nullptr;

    // The window just opened, its parts found by name.
    QDialog* print_window() { return find<QDialog>(window(), "printWindow"); }
    // Looked up afresh on each call, so it follows whichever print window is open now and needs
    // one to be open.
    QComboBox* combo() { return find<QComboBox>(print_window(), "printerCombo"); }
    void click_print() {
        QTest::mouseClick(find<QPushButton>(print_window(), "printButton"), Qt::LeftButton);
    }

  private slots:
    // One scheduler serves the whole class. Tests that need it check ok() and skip with why() as
    // the reason, so a machine where it cannot run gives skips, not failures.
    void initTestCase() { cups = std::make_unique<PrivateCups>(); }
    void cleanupTestCase() { cups.reset(); }
    void init() {
        // The window stands for the till: its checkout line shows how printing went.
        open({.business = "", .user = std::nullopt, .size = std::nullopt, .show = false});
        // Done on both sides of a test because one of them points CUPS_SERVER at a socket that
        // does not exist, and no printer list should carry over from it or into it.
        testing_hooks::forget_printers();
        checkout_line = new QLabel(window());
        (new QVBoxLayout(window()))->addWidget(checkout_line);
        // The window was opened with show off so that the layout and label are in place before it
        // appears.
        window()->show();
        set_print_status_line(checkout_line);
    }
    void cleanup() {
        close();
        testing_hooks::forget_printers();
    }

    void prints_the_copies_on_the_chosen_printer_and_closes() {
        if (!cups->ok()) QSKIP(cups->why().c_str());
        // QPointer turns null when the widget is deleted, so isNull() further down proves that the
        // window was destroyed and not just hidden.
        QPointer<QWidget> w = open_print_window(window(), kReceipt);
        QVERIFY(w && w == print_window());
        QCOMPARE(w->windowTitle(), QString("Print receipt"));
        QCOMPARE(w->size(), QSize(390, 580));
        QVERIFY(w->isWindow() && !w->isModal());
        auto* preview = find<QPlainTextEdit>(w, "printPreview");
        QCOMPARE(preview->toPlainText(), kReceipt);
        QVERIFY(preview->isReadOnly());
        QCOMPARE(items_of(combo()), QStringList({"Counter", "Kitchen"}));
        QVERIFY(!combo()->isEditable());
        auto* copies = find<QSpinBox>(w, "printCopies");
        QCOMPARE(copies->value(), 1);
        QCOMPARE(copies->minimum(), 1);
        QCOMPARE(copies->maximum(), 20);
        QVERIFY(!find<QLabel>(w, "noPrintersNote"));

        // Earlier tests may have left jobs on this printer, so the check is for one more than
        // before.
        const std::size_t before = cups->jobs("Counter").size();
        combo()->setCurrentText("Counter");
        copies->setValue(2);
        click_print();
        auto jobs = cups->wait_for_jobs("Counter", before + 1);
        QCOMPARE(jobs.size(), before + 1);
        // The receipt is sent with three line feeds after it. Its text is in the data once
        // although two copies were asked for: the count travels as a property of the job.
        QCOMPARE(QString::fromStdString(jobs.back().data), kReceipt + "\n\n\n");
        QCOMPARE(jobs.back().copies, 2);
        // A job at the scheduler does not mean that the window is done; settle() lets it report
        // the result and go away.
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(checkout_line->text(), QString("🧾 Printed to Counter."));
    }

    // The cashier's hands stay on the keys: the window opens in Copies, and Enter wherever
    // the focus is prints the copies typed and closes it.
    void enter_anywhere_prints_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("copies");
        QTest::newRow("copies as opened") << "printCopies" << "" << 1;
        // The typed 3 has to replace the 1 the box starts with, not join it to make 13.
        QTest::newRow("copies typed") << "printCopies" << "3" << 3;
        // An empty "typed" cell means Enter is pressed with nothing typed first, so the single
        // copy of a new window stands. These widgets have key handling of their own, hence a row
        // for each.
        QTest::newRow("printer list") << "printerCombo" << "" << 1;
        QTest::newRow("preview") << "printPreview" << "" << 1;
        QTest::newRow("print button") << "printButton" << "" << 1;
    }
    void enter_anywhere_prints() {
        if (!cups->ok()) QSKIP(cups->why().c_str());
        QFETCH(QString, in);
        QFETCH(QString, typed);
        QFETCH(int, copies);
        QPointer<QWidget> w = open_print_window(window(), kReceipt);
        combo()->setCurrentText("Counter");
        // Must come before the setFocus() below, or it would only see the focus the test set
        // itself. focusWidget() is asked of the window, so the answer does not depend on the
        // desktop having made it the active one.
        QCOMPARE(w->focusWidget(), find<QWidget>(w, "printCopies"));
        const std::size_t before = cups->jobs("Counter").size();
        QWidget* at = find<QWidget>(w, in);
        at->setFocus();
        if (!typed.isEmpty()) QTest::keyClicks(at, typed);
        QTest::keyClick(at, Qt::Key_Return);
        auto jobs = cups->wait_for_jobs("Counter", before + 1);
        QCOMPARE(jobs.size(), before + 1);
        QCOMPARE(jobs.back().copies, copies);
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(checkout_line->text(), QString("🧾 Printed to Counter."));
    }

    // Runs even where the scheduler is not available, since nothing is sent to a printer. The
    // empty checkout line shows that neither a success nor a failure was reported.
    void escape_closes_without_printing() {
        QPointer<QWidget> w = open_print_window(window(), kReceipt);
        QTest::keyClick(find<QWidget>(w, "printCopies"), Qt::Key_Escape);
        settle();
        QVERIFY(w.isNull());
        QCOMPARE(checkout_line->text(), QString());
    }

    void preselects_the_receipt_printer_setting() {
        if (!cups->ok()) QSKIP(cups->why().c_str());
        // The spaces show that the setting is trimmed before it is matched. Kitchen is second in
        // the list, so merely taking the first printer would not pass.
        set_setting("receipt_printer", " Kitchen ");
        open_print_window(window(), kReceipt);
        QCOMPARE(combo()->currentText(), QString("Kitchen"));
    }

    void a_failing_printer_keeps_the_window_open() {
        if (!cups->ok()) QSKIP(cups->why().c_str());
        // refuse_jobs() and accept_jobs() return a text that is empty when the change worked;
        // comparing it with an empty string puts the reason in the test log otherwise.
        QCOMPARE(QString::fromStdString(cups->refuse_jobs("Kitchen")), QString());
        QPointer<QWidget> w = open_print_window(window(), kReceipt);
        combo()->setCurrentText("Kitchen");
        click_print();
        settle();
        QVERIFY(w && w->isVisible());
        QString status = find<QLabel>(w, "printStatus")->text();
        // Only the start and the telling phrase are compared, which leaves room for other words in
        // between.
        QVERIFY2(status.startsWith("⚠️ lpr: ") && status.contains("not accepting jobs"),
                 qPrintable(status));
        QVERIFY(find<QPushButton>(w, "printButton")->isEnabled());  // ready for another try
        // A failure stays inside the print window: the till's line is untouched and no dialog is
        // shown.
        QCOMPARE(checkout_line->text(), QString());
        QVERIFY(shown().shown.empty());
        // The scheduler is shared, so Kitchen has to take jobs again for the tests that follow.
        QCOMPARE(QString::fromStdString(cups->accept_jobs("Kitchen")), QString());
    }

    void without_printers_it_says_how_to_add_one() {
        const char* old = std::getenv("CUPS_SERVER");
        // Copied before setenv(), which may invalidate the pointer getenv() gave. nullopt keeps
        // "not set" apart from "set but empty", so the variable can be put back exactly.
        std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
        QWidget* w = open_print_window(window(), kReceipt);
        // Restored before the first check, because a failing QVERIFY returns from the function at
        // once and would leave later tests without their scheduler.
        if (saved)
            ::setenv("CUPS_SERVER", saved->c_str(), 1);
        else
            ::unsetenv("CUPS_SERVER");
        QVERIFY(w);
        QCOMPARE(combo()->count(), 0);
        auto* note = find<QLabel>(w, "noPrintersNote");
        QVERIFY(note);
        QCOMPARE(note->text(), QString("No printers found. Add a printer in your computer's "
                                       "Printers settings, then reopen this."));
        QVERIFY(!open_print_window(window(), ""));  // nothing to print: no window
    }

    void reprints_a_past_sale() {
        // No selection is a warning and an unknown id is an error; neither may open a window.
        reprint_sale(window(), std::nullopt);
        QCOMPARE(shown().of(Box::Warning), QStringList({"Select a sale in the list first."}));
        reprint_sale(window(), 9999);
        QCOMPARE(shown().of(Box::Error), QStringList({"Could not find that sale."}));
        QVERIFY(!print_window());

        // Two at 4000 come to 8000, the amount paid below, so the sale is complete with no change
        // due.
        auto soda = duvarin::testing::add_product({.name = "Soda 500ml", .price = 4000});
        SaleDetails d;
        d.method = "Cash";
        d.paid = 8000;
        SaleResult r = complete_sale({duvarin::testing::line_for(soda, 2)}, d);
        auto id = q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id");
        // Drops the warning and the error provoked above, so the last check covers only the
        // reprint that should succeed.
        shown().clear();
        reprint_sale(window(), id);
        QVERIFY(print_window());
        QString text = find<QPlainTextEdit>(print_window(), "printPreview")->toPlainText();
        QVERIFY2(text.startsWith("*** REPRINT ***  (original sale " + QString::fromStdString(r.ref)),
                 qPrintable(text));
        QVERIFY(text.contains("Soda 500ml"));
        QVERIFY(shown().shown.empty());
    }
};

QTEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
