// The dialogs by keyboard: Enter in an entry presses the dialog's main button (once: its
// refusal shows once), and Esc closes it as Cancel does; the first-run setup alone refuses
// to close before it is done.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/support/screen_host.h"
#include "ui/inventory/edit_product_dialog.h"
#include "ui/pos/debt_history_window.h"
#include "ui/settings/erase_dialog.h"
#include "ui/shell/first_run_dialog.h"
#include "ui/shell/pin_switch_dialog.h"
#include "ui/taxes/tax_edit_window.h"
#include "ui/widgets/manager_approval_dialog.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// Opens one dialog at a time over a host window, sends it Return or Escape, and checks the
// button's signal, the boxes recorded and whether the dialog is still in sight. make turns a kind
// name from the data tables into a shown, active dialog, which the calling case deletes. It uses
// show and not exec, so control comes back and the case can send the keys itself. init has to open
// the host first, because each dialog takes its window as parent.
class DialogKeysTest : public ScreenHost {
    Q_OBJECT

    QDialog* make(const QString& kind) {
        QDialog* d = nullptr;
        if (kind == "approval") d = new ManagerApprovalDialog(window(), "Discount over 10%");
        if (kind == "pin") d = new PinSwitchDialog(window());
        if (kind == "erase") d = new EraseDialog(window(), "admin", {});
        // The blank form here and the blank tax entry below match no stored record, so saving them
        // is refused with a known sentence.
        if (kind == "product") d = new EditProductDialog(window(), ProductEditForm{}, "admin");
        if (kind == "tax") d = new TaxEditWindow(window(), TaxEntry{}, "grace");
        if (kind == "first run") d = new FirstRunDialog(window());
        if (kind == "debt history")
            d = qobject_cast<QDialog*>(open_debt_history(window(), "UGX"));
        // QVERIFY returns from a void function and cannot be used in this helper, so a failure
        // here ends the whole run.
        if (!d) qFatal("no dialog %s", qPrintable(kind));
        d->show();
        // A widget gets the keyboard focus only in an active window, and the cases below depend on
        // focus.
        if (!QTest::qWaitForWindowActive(d)) qFatal("%s never active", qPrintable(kind));
        return d;
    }

  private slots:
    void init() { open({.business = "Pharmacy / Clinic"}); }

    // An empty entry name means the first line edit found in the dialog. The approval row expects
    // no warning box because its refusal appears in a label inside the dialog.
    void enter_in_an_entry_presses_the_main_button_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("shown");
        // clang-format off
        QTest::newRow("manager approval") << "approval" << "approvalPassword" << "approveButton" << QStringList{};
        QTest::newRow("PIN switch") << "pin" << "pin" << "switchButton"
            << QStringList{"Wrong PIN — or this user has no PIN yet (set one under Users)."};
        QTest::newRow("erase") << "erase" << "eraseConfirmEntry" << "eraseNowButton" << QStringList{"Type ERASE to confirm."};
        QTest::newRow("edit product") << "product" << "" << "editProductSave" << QStringList{"This product no longer exists."};
        QTest::newRow("tax") << "tax" << "" << "taxEditSave" << QStringList{"Tax not found."};
        QTest::newRow("first run") << "first run" << "businessName" << "finishSetup" << QStringList{"Enter your business name."};
        // clang-format on
    }
    void enter_in_an_entry_presses_the_main_button() {
        QFETCH(QString, kind);
        QFETCH(QString, entry);
        QFETCH(QString, button);
        QFETCH(QStringList, shown);
        QDialog* d = make(kind);
        auto* b = d->findChild<QPushButton*>(button);
        QVERIFY(b);
        // Counting the signal catches a double press, which would happen if both the entry and the
        // dialog's default button answered the same key.
        QSignalSpy pressed(b, &QPushButton::clicked);
        auto* e = entry.isEmpty() ? d->findChild<QLineEdit*>() : d->findChild<QLineEdit*>(entry);
        QVERIFY(e);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        // The fetched column hides the method of the same name, so this-> is needed to reach the
        // recorded boxes.
        QCOMPARE(this->shown().of(Box::Warning), shown);
        if (kind == "approval")
            QCOMPARE(d->findChild<QLabel*>("approvalMessage")->text(),
                     QString("Not a valid manager/admin login."));
        delete d;
    }

    // Esc closes as Cancel: nothing done, the dialog gone from sight.
    void escape_closes_data() {
        QTest::addColumn<QString>("kind");
        // The first-run setup is left out because it refuses Esc; its own case follows.
        for (const char* k : {"approval", "pin", "erase", "product", "tax", "debt history"})
            QTest::newRow(k) << QString(k);
    }
    void escape_closes() {
        QFETCH(QString, kind);
        QDialog* d = make(kind);
        // A dialog may delete itself on closing. The QPointer then turns null, which also counts
        // as closed, and the delete at the end does nothing.
        QPointer<QDialog> alive(d);
        // The key goes to the focused widget, as a real one would, and reaches the dialog only if
        // that widget lets it pass.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        QVERIFY(!alive || !d->isVisible());
        if (alive) QCOMPARE(d->result(), int(QDialog::Rejected));
        // Escape must bring up no box at all, not even a question.
        QCOMPARE(shown().all(), QStringList{});
        delete alive.data();
    }

    void escape_in_the_first_run_setup_asks_to_finish() {
        QDialog* d = make("first run");
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Please finish the quick setup first — it takes under a minute and "
                             "makes sure your money, taxes and receipts are right."});
        delete d;
    }
};

QTEST_MAIN(DialogKeysTest)
#include "dialog_keys_test.moc"
