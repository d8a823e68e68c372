// The date field and its month calendar.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/store/clock.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/calendar_popup.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/palette.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// Each case builds a window with one date field, puts a text in its entry, clicks the calendar
// button and drives the popup through its named child widgets. The clock is fixed at 15 December
// 2026, so the fallback month, the day marked as today and the Today button have known answers.
// init and cleanup bracket each case, and open_on is the way into the popup. The checks then read
// the month title, the day grid or the text left in the entry.
class CalendarTest : public QObject {
    Q_OBJECT
    std::unique_ptr<clock::FixedClock> at;
    std::unique_ptr<QWidget> window;
    // Borrowed pointer, set afresh by init for each case; nothing here deletes it.
    QLineEdit* entry = nullptr;

    // The popup is looked up right after the click, so opening it must return at once, modal or
    // not, and not wait in an event loop of its own.
    CalendarPopup* open_on(const QString& text) {
        entry->setText(text);
        QTest::mouseClick(find<QPushButton>(window.get(), "calendarButton"), Qt::LeftButton);
        return find<CalendarPopup>(window.get(), "calendarPopup");
    }
    // Names run from day1 with no leading zero. A day the month lacks gives null, which the
    // February check relies on.
    FlatButton* day(CalendarPopup* c, int d) {
        return find<FlatButton>(c, QString("day%1").arg(d));
    }

  private slots:
    void init() {
        at = std::make_unique<clock::FixedClock>("2026-12-15T17:05:00");
        window = std::make_unique<QWidget>();
        new QVBoxLayout(window.get());
        entry = date_field(window.get()).entry;
        window->show();
    }
    void cleanup() {
        // The window goes before the clock, so the widgets never outlive the time they were built
        // on.
        window.reset();
        settle();
        at.reset();
    }

    // A real date picks its own month, also with blanks around it or a time after it. All else
    // falls back to the clock's month: 2026-02-30 has the right shape but is no real day, and
    // 2026-2-10 lacks a zero.
    void opens_on_the_entry_month_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("a day") << "2026-02-10"
                               << "February 2026";
        QTest::newRow("blanks around it") << "  2026-02-10 "
                                          << "February 2026";
        QTest::newRow("moment text") << "2026-07-04T09:30:00"
                                     << "July 2026";
        QTest::newRow("not a date") << "next week"
                                    << "December 2026";
        QTest::newRow("no such day") << "2026-02-30"
                                     << "December 2026";
        QTest::newRow("one-digit month") << "2026-2-10"
                                         << "December 2026";
        QTest::newRow("empty") << ""
                               << "December 2026";
    }
    void opens_on_the_entry_month() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        CalendarPopup* c = open_on(text);
        QVERIFY(c);
        QVERIFY(c->isModal());
        QCOMPARE(c->windowTitle(), QString("Select date"));
        QCOMPARE(find<QLabel>(c, "monthTitle")->text(), title);
    }

    void months_step_across_years() {
        CalendarPopup* c = open_on("2026-01-20");
        QTest::mouseClick(find<QPushButton>(c, "prevMonth"), Qt::LeftButton);
        QCOMPARE(find<QLabel>(c, "monthTitle")->text(), QString("December 2025"));
        QVERIFY(day(c, 31));
        QTest::mouseClick(find<QPushButton>(c, "nextMonth"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(c, "nextMonth"), Qt::LeftButton);
        QCOMPARE(find<QLabel>(c, "monthTitle")->text(), QString("February 2026"));
        // February 2026 has 28 days and begins on a Sunday, the last column.
        QVERIFY(day(c, 28) && !day(c, 29));
        // The cast is unchecked, so it holds only while the day buttons sit directly in a
        // QGridLayout.
        auto* grid = static_cast<QGridLayout*>(day(c, 1)->parentWidget()->layout());
        int row, col, rs, cs;
        // Columns count from 0 for Monday, so Sunday the 1st is in column 6 and the 2nd wraps to
        // column 0.
        grid->getItemPosition(grid->indexOf(day(c, 1)), &row, &col, &rs, &cs);
        QCOMPARE(col, 6);
        grid->getItemPosition(grid->indexOf(day(c, 2)), &row, &col, &rs, &cs);
        QCOMPARE(col, 0);
        // Six blank cells and 28 days make 34, which needs five rows of seven.
        QCOMPARE(grid->rowCount(), 1 + 5);  // headings and five weeks
    }

    // The entry holds the 1st, so the mark must follow the clock and not the chosen date.
    void only_today_is_marked() {
        CalendarPopup* c = open_on("2026-12-01");
        QCOMPARE(day(c, 15)->painted(), QString(TEAL));
        QCOMPARE(day(c, 14)->painted(), QString("#eef3f4"));
        QTest::mouseClick(find<QPushButton>(c, "nextMonth"), Qt::LeftButton);
        QCOMPARE(day(c, 15)->painted(), QString("#eef3f4"));  // same day, other month
    }

    // The entry starts as 2026-03-17. A day button combines its number with the month on show,
    // while Today ignores that month and takes the clock's date.
    void closing_choices_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("result");
        QTest::newRow("pick the 5th") << "day5"
                                      << "2026-03-05";
        QTest::newRow("today") << "todayButton"
                               << "2026-12-15";
        QTest::newRow("clear") << "clearButton"
                               << "";
        QTest::newRow("cancel") << "cancelButton"
                                << "2026-03-17";
    }
    void closing_choices() {
        QFETCH(QString, action);
        QFETCH(QString, result);
        CalendarPopup* c = open_on("2026-03-17");
        // Day cells and the lower buttons are different classes, so the name's prefix decides
        // which type to look up.
        if (action.startsWith("day"))
            QTest::mouseClick(find<FlatButton>(c, action), Qt::LeftButton);
        else
            QTest::mouseClick(find<QPushButton>(c, action), Qt::LeftButton);
        QCOMPARE(entry->text(), result);
        // The popup is still read here, so closing must hide it without deleting it at once.
        QVERIFY(!c->isVisible());
    }
};

QTEST_MAIN(CalendarTest)
#include "calendar_test.moc"
