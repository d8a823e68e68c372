// The application-wide mouse wheel over scrollable pages.
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "tests/ui/support/ui_world.h"
#include "ui/widgets/scrollable.h"
#include "ui/widgets/tree.h"
#include "ui/widgets/wheel.h"

using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {
// Sends made-up wheel events to widgets and checks how far the page or a list inside it moved, and
// tests the arithmetic of wheel_step() by itself. init() builds a window with a label beside a
// long scrollable page, scrolls the page away from its top and installs a WheelRouter as an event
// filter on the application. Events sent through QApplication meet that filter before the widget
// they are aimed at, so the tests cover the routing as well as the step.
void turn_wheel(QWidget* over, int delta) {
    QPointF local(5, 5);
    // The pixel delta stays empty and the turn is given as a vertical angle delta, where 120 is
    // one notch.
    QWheelEvent e(local, over->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &e);
}
}  // namespace

class WheelTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> window;
    WheelRouter* router = nullptr;
    QLabel* in_page = nullptr;
    QLabel* outside = nullptr;
    QScrollBar* bar = nullptr;

  private slots:
    void init() {
        window = std::make_unique<QWidget>();
        auto* row = new QHBoxLayout(window.get());
        outside = new QLabel("sidebar", window.get());
        row->addWidget(outside);
        auto* holder = new QWidget(window.get());
        row->addWidget(holder, 1);
        QWidget* inner = scrollable(holder);
        auto* v = new QVBoxLayout(inner);
        // Far more lines than fit in 300 pixels of height, so the page has room to scroll both up
        // and down from 600.
        for (int i = 0; i < 80; ++i) v->addWidget(new QLabel(QString("line %1").arg(i), inner));
        in_page = inner->findChildren<QLabel*>().at(40);
        window->resize(500, 300);
        window->show();
        // The scroll bar gets its range when the page is laid out. Without this, setValue(600)
        // would be cut to the range known so far.
        QApplication::processEvents();
        bar = scrollable_of(inner)->verticalScrollBar();
        bar->setValue(600);
        router = new WheelRouter(window.get());
        qApp->installEventFilter(router);
    }
    // The labels and the bar belong to the window, so the pointers to them are good only until
    // here.
    void cleanup() { window.reset(); }

    void step_for_a_delta_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("mac");
        QTest::addColumn<int>("step");
        // A turn up has a positive delta and gives a negative step, since a scroll bar's value
        // falls towards the top.
        QTest::newRow("one notch up") << 120 << false << -3;
        QTest::newRow("one notch down") << -120 << false << 3;
        QTest::newRow("two notches") << 240 << false << -6;
        QTest::newRow("part of a notch") << 60 << false << 0;
        // 200 is one whole notch and 80 left over; only the whole one counts, so the step is 3 and
        // not 6.
        QTest::newRow("towards zero") << -200 << false << 3;
        // With mac set there are no notches: the step is the delta with its sign turned.
        QTest::newRow("mac trackpad") << 7 << true << -7;
        QTest::newRow("mac down") << -2 << true << 2;
    }
    void step_for_a_delta() {
        QFETCH(int, delta);
        QFETCH(bool, mac);
        QFETCH(int, step);
        int carry = 0;
        QCOMPARE(wheel_step(delta, mac, carry), step);
    }

    void parts_of_a_notch_add_up_until_the_direction_turns() {
        int carry = 0;
        QCOMPARE(wheel_step(50, false, carry), 0);
        QCOMPARE(wheel_step(50, false, carry), 0);
        QCOMPARE(wheel_step(50, false, carry), -3);   // 150: one notch, 30 carried
        QCOMPARE(wheel_step(-100, false, carry), 0);  // turning back drops the carry
        // -100 and -20 make a full notch of -120. Had the earlier 30 been kept, the sum would be
        // -90 and the step 0.
        QCOMPARE(wheel_step(-20, false, carry), 3);
    }

    void a_notch_over_a_label_scrolls_the_page_three_units() {
        turn_wheel(in_page, -120);
        QCOMPARE(bar->value(), 600 + 3 * SCROLL_UNIT);
        turn_wheel(in_page, 120);
        turn_wheel(in_page, 120);
        // From three units below 600, two notches up go back six, which ends three units above it.
        QCOMPARE(bar->value(), 600 - 3 * SCROLL_UNIT);
    }

    void outside_a_scrollable_page_nothing_moves() {
        turn_wheel(outside, -120);
        QCOMPARE(bar->value(), 600);
    }

    void a_list_that_can_scroll_keeps_its_own_wheel() {
        QWidget* inner = in_page->parentWidget();
        QTreeWidget* list = mktree(inner, {{"name", "Name", 120}}, 3);
        for (int i = 0; i < 50; ++i) new QTreeWidgetItem(list, {QString::number(i)});
        inner->layout()->addWidget(list);
        QApplication::processEvents();
        // At the top the page has all its room below, so a downward notch would visibly move it if
        // the list did not take the wheel.
        bar->setValue(0);
        // Aimed at the viewport, the child of a scrolling widget that lies under the mouse and
        // receives its wheel events.
        turn_wheel(list->viewport(), -120);
        QCOMPARE(bar->value(), 0);
        QVERIFY(list->verticalScrollBar()->value() > 0);
    }
};

QTEST_MAIN(WheelTest)
#include "wheel_test.moc"
