// The Sell tab's keys: the README's "Selling without the mouse" table is the code's
// table, each shortcut is the key it names, and the built tab's tooltips and shortcuts
// are the ones the table gives.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/support/shop.h"
#include "tests/ui/support/readme_table.h"
#include "tests/ui/support/ui_world.h"
#include "ui/pos/sell_keys.h"
#include "ui/pos/sell_tab.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// Each row is the key, " | " and what it does, in the table's own order, the form the README's
// rows are compared in. A swapped row therefore fails the comparison as a changed word does.
QStringList code_rows() {
    QStringList rows;
    for (const SellKey& k : sell_keys())
        rows << QString::fromUtf8(k.key) + " | " + QString::fromUtf8(k.does);
    return rows;
}

}  // namespace

// Qt Test keeps one object of this class for the whole run and calls init() and cleanup() around
// each test and each data row, so whatever a test leaves in a member stays there until init()
// replaces it.
class SellKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UiWorld> world;
    // The tab works on this very object: tests press keys in the tab and then read the cart and
    // the parked sales here. It has to outlive the tab.
    Session session;
    std::unique_ptr<QWidget> host;
    // Owned by `host` as its Qt parent, so this pointer is dead once the host is reset.
    SellTab* tab = nullptr;

    // For widgets that must exist: qFatal ends the whole run, so callers use the result unchecked.
    // Where a missing widget is a valid answer, as with "printWindow", the tests call find() and
    // compare with nullptr.
    template <class T>
    T* at(const char* name) {
        T* w = find<T>(tab, name);
        if (!w) qFatal("no %s", name);
        return w;
    }

  private slots:
    void init() {
        world = std::make_unique<UiWorld>();
        world->set_up_business("General Retail");
        // Without this a cart, parked sale or receipt from the test before would carry over.
        session = Session{};
        session.user = SessionUser{"cash", "Cathy", "Cashier"};
        duvarin::testing::add_product({.name = "Soap", .stock = 5});
        host = std::make_unique<QWidget>();
        host->resize(1100, 720);
        host->show();
        tab = new SellTab({session, {}, {}}, host.get());
        // A child made after its parent was shown stays hidden until it is shown itself, and a
        // hidden widget can't take the focus.
        tab->show();
    }
    // The host goes before the world, as it deletes the tab, which was built on that world.
    void cleanup() {
        tab = nullptr;
        host.reset();
        world.reset();
    }

    void the_readme_lists_the_keys_of_the_code() {
        const QStringList readme = readme_table_rows("## Selling without the mouse");
        // Two empty lists would compare equal, so a heading that is not found has to fail here
        // first.
        QVERIFY2(!readme.isEmpty(), "no key table in the README");
        QCOMPARE(readme, code_rows());
    }

    // Tab from the search into Qty takes the whole "1", so typing 2 sets 2, not 21.
    void tab_into_qty_takes_the_whole_number() {
        // Focus needs an active window; without one QApplication::focusWidget() may be null and
        // the key presses have no target.
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        auto* search = find<QLineEdit>(tab, "searchEntry");
        search->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(search));
        QTest::keyClick(search, Qt::Key_Tab);
        auto* qty = find<QAbstractSpinBox>(tab, "qtySpin");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(qty));
        QTest::keyClicks(QApplication::focusWidget(), "2");
        QCOMPARE(qty->text(), QString("2"));
    }

    // A shortcut over the whole tab is the key its row names, and its tooltip says so.
    void each_shortcut_is_the_key_it_names() {
        for (const SellKey& k : sell_keys()) {
            const QString key = QString::fromUtf8(k.key);
            // This holds both ways: a row acting over the whole tab must have a shortcut, and a
            // row of any other scope must have 0.
            QCOMPARE(k.acts_in == KeyScope::Tab, k.shortcut != 0);
            if (!k.shortcut) continue;
            QCOMPARE(QKeySequence(k.shortcut).toString(), key);
            QVERIFY2(k.action != SellAction::None, k.key);
            bool named = false;
            // One matching hint is enough. For "F8" the text "F8: park this sale" matches; the
            // colon keeps a key "F1" from matching a hint for "F10".
            for (const KeyHint& h : k.hints)
                named |= QString::fromUtf8(h.text).startsWith(key + ":");
            QVERIFY2(named, k.key);
        }
    }

    // The texts the cashier reads; they are the table's hints.
    void tooltips_name_the_keys_data() {
        // The texts are written out here rather than taken from sell_keys(), so rewording a
        // tooltip fails until its row here is changed too.
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("tip");
        // clang-format off
        QTest::newRow("search")  << "searchEntry"  << "F2: find a product · ↑ ↓ choose · Enter adds it";
        QTest::newRow("qty")     << "qtySpin"      << "Quantity to add; Enter adds";
        QTest::newRow("add")     << "addButton"    << "Enter in the search entry";
        QTest::newRow("barcode") << "barcodeEntry" << "F3: scan here · Enter adds the product with that code";
        QTest::newRow("amount")  << "amountEntry"  << "F4: amount received\nEnter: complete sale";
        QTest::newRow("complete") << "completeSaleButton" << "Enter: complete sale";
        QTest::newRow("cart")    << "cartList"     << "Double click or Enter: type the quantity · Delete: remove the line";
        QTest::newRow("qty button") << "qtyButton" << "Enter or double click in the cart";
        QTest::newRow("remove")  << "removeButton" << "Delete in the cart list";
        QTest::newRow("park")    << "parkButton"   << "F8: park this sale";
        QTest::newRow("resume")  << "resumeButton" << "F9: resume the chosen sale";
        // clang-format on
    }
    void tooltips_name_the_keys() {
        QFETCH(QString, widget);
        QFETCH(QString, tip);
        // The temporary from toUtf8() lives to the end of the full expression, so the pointer is
        // valid for the whole lookup.
        QCOMPARE(at<QWidget>(widget.toUtf8().constData())->toolTip(), tip);
    }

    void the_split_amount_says_enter_completes() {
        at<QComboBox>("methodCombo")->setCurrentText("Split");
        QApplication::processEvents();  // the new entries are shown
        QCOMPARE(at<QLineEdit>("otherAmountEntry")->toolTip(), QString("Enter: complete sale"));
    }

    // The function keys reach the entry they name, from anywhere on the tab.
    void function_keys_move_the_focus_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("F2") << int(Qt::Key_F2) << "searchEntry";
        QTest::newRow("F3") << int(Qt::Key_F3) << "barcodeEntry";
        QTest::newRow("F4") << int(Qt::Key_F4) << "amountEntry";
    }
    void function_keys_move_the_focus() {
        QFETCH(int, key);
        QFETCH(QString, to);
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        // The start is none of the three targets, so a target with focus afterwards proves that
        // the key moved it.
        at<QWidget>("customerEntry")->setFocus();
        QTRY_VERIFY(at<QWidget>("customerEntry")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(at<QWidget>(to.toUtf8().constData())->hasFocus());
    }

    // The last receipt prints without the mouse: F7 from anywhere on the tab, or Tab from
    // "Complete sale" to "Print receipt" and Enter; both open the print window with it.
    void the_receipt_prints_by_keys_data() {
        QTest::addColumn<bool>("by_f7");
        QTest::newRow("F7") << true;
        QTest::newRow("Tab, Enter") << false;
    }
    void the_receipt_prints_by_keys() {
        QFETCH(bool, by_f7);
        // The text begins with two spaces and holds a line break, so the last comparison also
        // shows that the preview keeps the layout.
        session.last_receipt = LastReceipt{"  Corner Shop\nTOTAL  UGX 4,000", "S20260630-001"};
        // The tab from init() was built without a receipt, so it is replaced by one built with it.
        // Deleting it also takes it off the host's children, so the host won't delete it again.
        delete tab;
        tab = new SellTab({session, {}, {}}, host.get());
        tab->show();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        QCOMPARE(at<QWidget>("printReceiptButton")->toolTip(), QString("F7: print the last receipt"));
        if (by_f7) {
            at<QWidget>("customerEntry")->setFocus();
            QTRY_VERIFY(at<QWidget>("customerEntry")->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        } else {
            at<QWidget>("completeSaleButton")->setFocus();
            QTRY_VERIFY(at<QWidget>("completeSaleButton")->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(at<QWidget>("printReceiptButton")->hasFocus());
            // Moving the focus alone must not open the window; this ties its opening to the Enter
            // that follows.
            QVERIFY(find<QDialog>(tab, "printWindow") == nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // There is no wait here: the window must exist when keyClick returns. A dialog run with
        // exec() would hold keyClick until it was closed.
        auto* window = find<QDialog>(tab, "printWindow");
        QVERIFY(window);
        QCOMPARE(find<QPlainTextEdit>(window, "printPreview")->toPlainText(),
                 QString::fromStdString(session.last_receipt->text));
    }

    void f7_without_a_receipt_opens_nothing() {
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        at<QWidget>("searchEntry")->setFocus();
        QTRY_VERIFY(at<QWidget>("searchEntry")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        // Lets an opening that was queued happen before its absence is checked.
        QApplication::processEvents();
        QVERIFY(find<QDialog>(tab, "printWindow") == nullptr);
        QVERIFY(at<QWidget>("searchEntry")->hasFocus());
    }

    // F8 parks the cart; F9 brings the chosen parked sale back.
    void f8_parks_and_f9_resumes() {
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        auto* search = at<QLineEdit>("searchEntry");
        search->setFocus();
        // The product is stored as "Soap", so this also needs a search that ignores case.
        QTest::keyClicks(search, "soap");
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(session.cart.size(), std::size_t(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QTRY_VERIFY(session.cart.empty());
        QCOMPARE(session.held.size(), std::size_t(1));
        // No parked sale is picked first, so parking must leave the new one chosen. Cart and
        // parked sales go from 1 and 0 to 0 and 1, then back to 1 and 0: resuming takes the sale
        // off the parked list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QTRY_COMPARE(session.cart.size(), std::size_t(1));
        QVERIFY(session.held.empty());
    }
};

// Makes the QApplication that widgets need, then runs the private slots, each once per row of its
// _data slot if it has one.
QTEST_MAIN(SellKeysTest)
#include "sell_keys_test.moc"
