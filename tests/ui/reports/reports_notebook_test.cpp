// The reports notebook: every report can be picked at a glance at each of the counter's
// window sizes, by buttons that follow the notebook's current tab both ways.
#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>

#include "tests/ui/support/fit_check.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// Every report, as an Admin of an agent business sees them.
const QStringList kAllReports = {"Business Report", "Profit & Loss",   "Sales Report",
                                 "Inventory Valuation", "Day / Cash-up", "Mobile Money",
                                 "Stock Alerts",    "Staff Performance", "Agency Report",
                                 "Balance Sheet",   "Audit Log"};

QStringList choice_names(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QString("reportChoice%1").arg(i);
    return out;
}

}  // namespace

class ReportsNotebookTest : public ScreenHost {
    Q_OBJECT

    // The dashboard's Reports tab of the main window at this size.
    void open_reports(QSize size) {
        world().set_up_business("Mobile Money / Agent Banking");
        world().add_account("sam", "secret-1", "Admin", "Sam Okot");
        start_app("sam", "secret-1", std::nullopt, QSize());
        // The window may be smaller than its usual least size at a large display scale.
        app->setMinimumSize(size);
        app->resize(size);
        app->select("", Page::Dashboard);
        QCoreApplication::processEvents();
        settle();
        auto* pages = app->content_area()->findChild<QTabWidget*>("dashboardTabs");
        pages->setCurrentIndex(sub_tab_index(pages, "Reports"));
        settle();
    }
    QTabWidget* notebook() { return app->content_area()->findChild<QTabWidget*>("reportTabs"); }
    QAbstractButton* choice(int i) {
        return find<QAbstractButton>(app->content_area(), QString("reportChoice%1").arg(i));
    }
    QList<int> checked() {
        QList<int> out;
        for (int i = 0; i < kAllReports.size(); ++i)
            if (choice(i) && choice(i)->isChecked()) out << i;
        return out;
    }

  private slots:
    void init() { open({.business = "", .show = false}); }

    void every_report_is_in_sight_data() {
        QTest::addColumn<QSize>("size");
        for (const FitSize& s : fit_sizes()) QTest::newRow(s.name) << s.size;
    }
    // No scroll arrows and no report out of sight, at every size, the smallest included:
    // a report reached only by scrolling a row of tabs is a report nobody finds.
    void every_report_is_in_sight() {
        QFETCH(QSize, size);
        open_reports(size);
        QCOMPARE(sub_tab_captions(notebook()), kAllReports);
        const QStringList faults =
            fit_faults(app->content_area(), QStringList{"reportTabs"} + choice_names(11));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        QStringList shown;
        for (int i = 0; i < kAllReports.size(); ++i) shown << choice(i)->text().replace("&&", "&");
        QCOMPARE(shown, kAllReports);
    }

    void buttons_and_notebook_follow_each_other() {
        open_reports(QSize(1100, 720));
        QCOMPARE(checked(), QList<int>{0});

        QTest::mouseClick(choice(5), Qt::LeftButton);
        settle();
        QCOMPARE(notebook()->currentIndex(), 5);
        QCOMPARE(checked(), QList<int>{5});
        QVERIFY(find<QWidget>(app->content_area(), "momoList"));

        // Chosen another way (a key, the cash-up reminder): the buttons follow.
        notebook()->setCurrentIndex(9);
        QCOMPARE(checked(), QList<int>{9});

        // From the keyboard: the focused button is pressed with Space.
        choice(3)->setFocus();
        QTest::keyClick(choice(3), Qt::Key_Space);
        settle();
        QCOMPARE(notebook()->currentIndex(), 3);
        QCOMPARE(checked(), QList<int>{3});
    }

    // Tab goes through the report buttons and on into the chosen report, never round and
    // round inside the buttons.
    void tab_leaves_the_buttons_for_the_report() {
        open_reports(QSize(1024, 768));
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        choice(0)->setFocus(Qt::TabFocusReason);
        QWidget* report = notebook()->currentWidget();
        QStringList passed;
        for (int i = 0; i < 15 && !report->isAncestorOf(QApplication::focusWidget()); ++i) {
            passed << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY2(report->isAncestorOf(QApplication::focusWidget()), qPrintable(passed.join(", ")));
        QCOMPARE(passed, choice_names(11));
        // Shift+Tab goes back along the buttons.
        QTest::keyClick(choice(4), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), choice(3));
    }
};

QTEST_MAIN(ReportsNotebookTest)
#include "reports_notebook_test.moc"
