// The Stock Movements tab driven as an owner would: an adjustment picks its product by id,
// the log shows the latest movements signed, and the export reads every movement off the
// screen's thread with progress and a Cancel that saves nothing.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/inventory/movements.h"
#include "core/inventory/write_off_limit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/transaction.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/inventory/stock_movements_tab.h"
#include "ui/widgets/background_work.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// Covers the products and their movements, the two tables an adjustment writes to, so an equal
// snapshot before and after means neither the stock nor the log changed.
TableSnapshot movements_snapshot() {
    return snapshot_tables({"products", "stock_adjustments"});
}

// `n` movements of one product written at once, quantities 1..n.
void many_movements(std::int64_t product, int n) {
    // One statement counts from 1 to n and inserts a row for each step, which keeps even 100,000
    // rows quick. In an empty table the ids then equal the quantities, and the log and export
    // tests count on that. Only the log is filled: the product's own stock is left as it was. The
    // count starts from 1 regardless, so n = 0 would still write one row.
    in_transaction([&] {
        ex("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) "
           "INSERT INTO stock_adjustments(product_id, product_name, adj_date, adj_type, qty, notes) "
           "SELECT ?, 'Soap', '2026-06-01', 'Purchase', i, 'n' || i FROM k",
           {n, product});
    });
}

}  // namespace

// Each test gets its own shop and its own temporary folder for exported files. A folder is removed
// when the next init() replaces it, or when the test object is destroyed.
class StockMovementsTabTest : public ScreenHost {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tmp;

  private slots:
    void init() {
        open({.user = SessionUser{"amina", "Amina N", "Admin"}, .moment = "2026-06-30T14:05:09"});
        tmp = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        // The export watchers hold references to locals of their tests, so they are cleared before
        // the next test starts.
        set_progress_watcher({});
        close();
    }

    // Two products share a name after an edit: the one chosen is the one adjusted.
    void an_adjustment_goes_to_the_chosen_product_and_stops_at_zero() {
        // Same name and same stock, so only the id can tell the two apart. An adjustment that
        // looked its product up by name could hit the first one.
        auto first = duvarin::testing::add_product({.name = "Soap", .stock = 5});
        auto second = duvarin::testing::add_product({.name = "Soap", .stock = 5});
        auto* tab = build<StockMovementsTab>();
        auto* product = at<QComboBox>(tab, "adjustProductCombo");
        QCOMPARE(product->count(), 2);
        QCOMPARE(product->currentIndex(), 0);
        auto* type = at<QComboBox>(tab, "adjustTypeCombo");
        QCOMPARE(type->currentText(), QString("Purchase / Receiving"));
        QCOMPARE(type->count(), 7);

        product->setCurrentIndex(1);
        type->setCurrentText("Damaged / Write-off");
        // Taking 8 from a stock of 5 leaves 0 and not -3. The log still shows -8, the quantity as
        // it was entered.
        at<QLineEdit>(tab, "adjustQtyEntry")->setText("-8");
        at<QLineEdit>(tab, "adjustNotesEntry")->setText("rats");
        click(tab, "adjustApplyButton");

        // A minus typed for a write-off already agrees with the type, so there is nothing to tell
        // the person and no box appears.
        QCOMPARE(shown().all(), QStringList());
        QCOMPARE(duvarin::testing::stock_of(first), 5.0);
        QCOMPARE(duvarin::testing::stock_of(second), 0.0);
        QCOMPARE(q1("SELECT product_id FROM stock_adjustments")->integer("product_id"), second);
        auto* log = at<QTreeView>(tab, "movementLog");
        QCOMPARE(log->model()->rowCount(), 1);
        QCOMPARE(column_texts(log, 0), QStringList{"2026-06-30"});
        QCOMPARE(column_texts(log, 2), QStringList{"Damaged / Write-off"});
        QCOMPARE(column_texts(log, 3), QStringList{"-8"});
        QCOMPARE(column_texts(log, 4), QStringList{"rats"});
        // Quantity and notes are emptied after a success, so a second click cannot apply the same
        // adjustment again.
        QCOMPARE(at<QLineEdit>(tab, "adjustQtyEntry")->text(), QString());
        QCOMPARE(at<QLineEdit>(tab, "adjustNotesEntry")->text(), QString());
        QCOMPARE(product->currentIndex(), 1);  // kept for the next adjustment
    }

    // "Write off 5" removes 5: the type sets the direction, and the person is told so.
    void a_write_off_typed_positive_removes_stock() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(double, stock_after);
        QFETCH(QString, logged);
        QFETCH(QStringList, notices);
        auto p = duvarin::testing::add_product({.name = "Rice", .stock = 10});
        auto* tab = build<StockMovementsTab>();
        at<QComboBox>(tab, "adjustTypeCombo")->setCurrentText(kind);
        at<QLineEdit>(tab, "adjustQtyEntry")->setText(typed);
        click(tab, "adjustApplyButton");
        QCOMPARE(duvarin::testing::stock_of(p), stock_after);
        QCOMPARE(column_texts(at<QTreeView>(tab, "movementLog"), 3), QStringList{logged});
        QCOMPARE(shown().of(Box::Info), notices);
        QCOMPARE(shown().of(Box::Warning), QStringList());
    }
    void a_write_off_typed_positive_removes_stock_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stock_after");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QStringList>("notices");
        // The typed 5 is turned into -5, so 10 becomes 5, and a notice tells the person about the
        // changed sign. The next row types the minus and gets the same result without a notice.
        QTest::newRow("write-off typed 5")
            << "Damaged / Write-off" << "5" << 5.0 << "-5"
            << QStringList{"Damaged / Write-off takes stock out: recorded as -5."};
        QTest::newRow("write-off typed -5") << "Damaged / Write-off" << "-5" << 5.0 << "-5"
                                            << QStringList();
        // The sign is turned the other way here: -4 becomes +4 and the stock goes from 10 to 14.
        QTest::newRow("transfer in typed -4")
            << "Transfer in" << "-4" << 14.0 << "+4"
            << QStringList{"Transfer in adds to stock: recorded as +4."};
        // A correction can go either way, so the typed sign is taken as it is: 10 - 4 = 6.
        QTest::newRow("correction keeps its sign") << "Correction" << "-4" << 6.0 << "-4"
                                                   << QStringList();
    }

    // Above the owner's limit a manager approves; below it nobody is asked.
    void a_write_off_above_the_limit_needs_a_manager() {
        const Approval boss = duvarin::testing::manager_approval("boss");
        save_write_off_limit("20,000", boss, "owner");
        auto p = duvarin::testing::add_product({.name = "Rice", .stock = 10, .cost = 5000});
        auto* tab = build<StockMovementsTab>();
        at<QComboBox>(tab, "adjustTypeCombo")->setCurrentText("Damaged / Write-off");
        // 4 x 5,000 equals the limit of 20,000 and passes without a question, so only a value
        // above the limit needs approval.
        at<QLineEdit>(tab, "adjustQtyEntry")->setText("-4");  // UGX 20,000: at the limit
        click(tab, "adjustApplyButton");
        QCOMPARE(shown().of(Box::Approval), QStringList());
        QCOMPARE(duvarin::testing::stock_of(p), 6.0);

        at<QLineEdit>(tab, "adjustQtyEntry")->setText("-5");  // UGX 25,000
        // No login is queued yet, so the approval fails. The stock must stay at 6, which shows
        // that the question comes before anything is written.
        click(tab, "adjustApplyButton");                      // nobody approves
        QCOMPARE(shown().of(Box::Approval),
                 QStringList{"Approve taking out stock worth UGX 25,000"});
        QCOMPARE(duvarin::testing::stock_of(p), 6.0);
        shown().logins = {{"boss", "approve-boss"}};
        // The quantity is not typed again: the refused attempt left -5 in its box. With the
        // manager's login the same click goes through, 6 - 5 = 1, and the audit entry names the
        // approver.
        click(tab, "adjustApplyButton");
        QCOMPARE(duvarin::testing::stock_of(p), 1.0);
        QCOMPARE(duvarin::testing::count_rows("audit_log", "action='Stock written off' AND "
                                                           "approved_by='boss'"),
                 1);
    }

    void a_refused_or_empty_quantity_changes_nothing() {
        duvarin::testing::add_product({.name = "Rice", .stock = 10});
        auto* tab = build<StockMovementsTab>();
        // Taken after the product is added and the tab is built, so the comparison covers only
        // what the clicks do.
        const TableSnapshot before = movements_snapshot();
        at<QLineEdit>(tab, "adjustQtyEntry")->setText("five");
        at<QLineEdit>(tab, "adjustNotesEntry")->setText("count");
        click(tab, "adjustApplyButton");
        QCOMPARE(shown().of(Box::Warning),
                 QStringList{"Qty (+/-) must be a number, like 5 or -2."});
        QCOMPARE(movements_snapshot(), before);
        // After a refusal both boxes keep what was typed, so the person can correct the quantity
        // without writing the note again.
        QCOMPARE(at<QLineEdit>(tab, "adjustQtyEntry")->text(), QString("five"));
        QCOMPARE(at<QLineEdit>(tab, "adjustNotesEntry")->text(), QString("count"));

        shown().clear();
        // An empty quantity and a zero are passed over silently: no warning, no movement. The
        // earlier warning is cleared first, or the check for no boxes at all would fail.
        for (const char* nothing : {"", "0"}) {
            at<QLineEdit>(tab, "adjustQtyEntry")->setText(nothing);
            click(tab, "adjustApplyButton");
        }
        QCOMPARE(shown().all(), QStringList());
        QCOMPARE(movements_snapshot(), before);
    }

    void the_log_shows_the_latest_movements_signed() {
        auto p = duvarin::testing::add_product({.name = "Soap", .stock = 0});
        // Twenty movements more than the log shows, so the oldest twenty have to fall off the end.
        many_movements(p, MOVEMENT_LOG_SIZE + 20);
        // The newest movement gets a negative fraction, to show that the minus and the decimals
        // both survive in the log.
        ex("UPDATE stock_adjustments SET qty=-2.5 WHERE id=?", {MOVEMENT_LOG_SIZE + 20});
        auto* tab = build<StockMovementsTab>();
        auto* log = at<QTreeView>(tab, "movementLog");
        QCOMPARE(log->model()->rowCount(), MOVEMENT_LOG_SIZE);
        const QStringList qty = column_texts(log, 3);
        QCOMPARE(qty.front(), QString("-2.5"));
        // All movements share one date, so the order comes from which was written last. The newest
        // was changed above, and the one after it is 319 of 320. The log holds 300 rows, so it
        // ends at movement 21.
        QCOMPARE(qty[1], QString("+319"));
        QCOMPARE(qty.back(), QString("+21"));
        QCOMPARE(column_texts(log, 1).front(), QString("Soap"));
    }

    void the_export_reads_every_movement_with_progress() {
        auto p = duvarin::testing::add_product({.name = "Soap", .stock = 0});
        // Far more than the log on the tab holds, so a file with all of them cannot have come from
        // the rows on screen.
        const int n = 12000;
        many_movements(p, n);
        ex("UPDATE stock_adjustments SET notes='short, \"quoted\"' WHERE id=?", {n});
        // Chosen without an extension on purpose: the export adds .csv, and the message and the
        // file are checked under the completed name.
        const QString path = tmp->filePath("moves");
        shown().files = {path};
        QList<long long> seen;
        set_progress_watcher([&](QProgressDialog& box, const Progress& pr) {
            QVERIFY(box.isVisible());
            seen << pr.done();
            // The total is right from the first look on, so the export has counted its rows before
            // the progress window reports anything.
            QCOMPARE(pr.total(), static_cast<long long>(n));
        });
        auto* tab = build<StockMovementsTab>();
        click(tab, "movementsExportButton");

        QCOMPARE(shown().of(Box::Save), QStringList{"stock_movements.csv"});
        QCOMPARE(shown().of(Box::Info), QStringList{"Saved:\n" + path + ".csv"});
        QVERIFY(!seen.isEmpty());
        // The last look must have seen the final count. A progress window that closed early or
        // stopped short would fail here.
        QCOMPARE(seen.back(), static_cast<long long>(n));
        QFile f(path + ".csv");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), n + 2);  // the header, the rows, and the empty end
        QCOMPARE(lines[0], QByteArray("date,product,type,qty,notes\r"));
        QCOMPARE(lines[1], QByteArray("2026-06-01,Soap,Purchase,12000.0,\"short, \"\"quoted\"\"\"\r"));
        QCOMPARE(lines[n], QByteArray("2026-06-01,Soap,Purchase,1.0,n1\r"));
        // The button is usable again afterwards, so another export can be started without
        // reopening the tab.
        QVERIFY(at<QPushButton>(tab, "movementsExportButton")->isEnabled());
    }

    void a_cancelled_export_saves_nothing() {
        auto p = duvarin::testing::add_product({.name = "Soap", .stock = 0});
        many_movements(p, 100000);  // far more than one look of the progress window
        const QString path = tmp->filePath("moves.csv");
        shown().files = {path};
        int looks = 0;
        set_progress_watcher([&](QProgressDialog& box, const Progress&) {
            // Cancel is clicked on the first look only. Later looks may still come while the
            // export winds down, and they leave the button alone.
            if (++looks == 1) QTest::mouseClick(box.findChild<QPushButton*>(), Qt::LeftButton);
        });
        auto* tab = build<StockMovementsTab>();
        click(tab, "movementsExportButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Export cancelled. Nothing was saved."});
        // A cancelled export must not leave a partial file under the chosen name, which could be
        // mistaken for a complete one.
        QVERIFY(!QFile::exists(path));

        // Cancelling the file picker reads nothing.
        shown().clear();
        // Clearing also removed the queued file name, so the picker now returns nothing. The
        // picker is the only box recorded: neither a saved nor a cancelled message follows.
        click(tab, "movementsExportButton");
        QCOMPARE(shown().all(), QStringList{"stock_movements.csv"});
    }
};

QTEST_MAIN(StockMovementsTabTest)
#include "stock_movements_tab_test.moc"
