/*
 * Shows one month as a grid of day buttons and writes the chosen day into a line edit as
 * yyyy-MM-dd. year_ and month_ hold the month on show: show_month() sets them and rebuilds the
 * grid, and pick() combines them with the clicked day. A day, Today and Clear change the entry and
 * close with accept(), while Cancel closes and leaves it as it was.
 */
#include "ui/widgets/calendar_popup.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "core/store/clock.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"

namespace duvarin::ui {

namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
constexpr const char* kWeekdays[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// The core clock's day, so a fixed test clock also fixes "today" here.
QDate today() {
    return QDate::fromString(QString::fromStdString(clock::today()), "yyyy-MM-dd");
}

// A strict "YYYY-MM-DD" that names a real day, else an invalid date.
QDate parse_day(const QString& text) {
    static const QRegularExpression form("^\\d{4}-\\d{2}-\\d{2}$");
    // Ten characters are kept, so a time after the date does no harm: "2026-03-05 14:30" reads as
    // 5 March 2026. "2026-02-30" passes the pattern, but QDate makes it invalid.
    QString s = text.trimmed().left(10);
    if (!form.match(s).hasMatch()) return {};
    return QDate(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
}

}  // namespace

QString month_title(int year, int month) {
    // month must be 1 to 12, as it indexes kMonths without a check.
    return QString("%1 %2").arg(kMonths[month - 1]).arg(year);
}

CalendarPopup::CalendarPopup(QWidget* master, QLineEdit* entry) : QDialog(master), entry_(entry) {
    setObjectName("calendarPopup");
    setWindowTitle("Select date");
    // Closing deletes the dialog, so it has to be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setStyleSheet("QDialog { background: white; }");

    auto* box = new QVBoxLayout(this);
    box->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
    box->setContentsMargins(10, 10, 10, 10);

    auto* top = new QHBoxLayout;
    auto* prev = push_button(this, "◀", "prevMonth");
    auto* next = push_button(this, "▶", "nextMonth");
    int narrow = fontMetrics().horizontalAdvance('0') * 3 + 16;
    prev->setFixedWidth(narrow);
    next->setFixedWidth(narrow);
    title_ = new QLabel(this);
    title_->setObjectName("monthTitle");
    title_->setFont(ui_font(11, true));
    title_->setAlignment(Qt::AlignCenter);
    title_->setMinimumWidth(QFontMetrics(title_->font()).horizontalAdvance('0') * 16);
    title_->setStyleSheet("background: white;");
    top->addWidget(prev);
    top->addWidget(title_, 1);
    top->addWidget(next);
    box->addLayout(top);

    // Holds the grid's place: show_month() swaps out whatever days_ points to, so this must be in
    // the layout before the first call.
    days_ = new QWidget(this);
    box->addWidget(days_);

    auto* bottom = new QHBoxLayout;
    auto* today_b = push_button(this, "Today", "todayButton");
    auto* clear_b = push_button(this, "Clear", "clearButton");
    auto* cancel_b = push_button(this, "Cancel", "cancelButton");
    bottom->addWidget(today_b);
    bottom->addWidget(clear_b);
    bottom->addStretch();
    bottom->addWidget(cancel_b);
    box->addLayout(bottom);

    connect(prev, &QPushButton::clicked, this, &CalendarPopup::previous_month);
    connect(next, &QPushButton::clicked, this, &CalendarPopup::next_month);
    connect(today_b, &QPushButton::clicked, this, &CalendarPopup::pick_today);
    connect(clear_b, &QPushButton::clicked, this, &CalendarPopup::clear);
    connect(cancel_b, &QPushButton::clicked, this, &QDialog::reject);

    QDate start = entry ? parse_day(entry->text()) : QDate();
    if (!start.isValid()) start = today();
    show_month(start.year(), start.month());
    // show() returns at once, unlike exec(), so the caller goes on while the popup is open;
    // setModal() is what blocks the other windows.
    show();
    raise();
    activateWindow();
    setFocus();
}

void CalendarPopup::previous_month() {
    // January steps back into the year before: from 1/2026 to 12/2025.
    month_ == 1 ? show_month(year_ - 1, 12) : show_month(year_, month_ - 1);
}

void CalendarPopup::next_month() {
    month_ == 12 ? show_month(year_ + 1, 1) : show_month(year_, month_ + 1);
}

void CalendarPopup::pick(int day) {
    QDate d(year_, month_, day);
    // entry_ turns null when the line edit is destroyed, and the popup then just closes. A day the
    // month lacks, such as 31 in April, also leaves the entry as it was.
    if (entry_ && d.isValid()) entry_->setText(d.toString("yyyy-MM-dd"));
    accept();
}

void CalendarPopup::pick_today() {
    QDate t = today();
    // pick() takes its year and month from these fields, so they move to today's month first. The
    // grid is not redrawn, as the popup closes right away.
    year_ = t.year();
    month_ = t.month();
    pick(t.day());
}

void CalendarPopup::clear() {
    if (entry_) entry_->clear();
    accept();
}

void CalendarPopup::show_month(int year, int month) {
    year_ = year;
    month_ = month;
    title_->setText(month_title(year, month));

    // The grid is built anew for every month shown.
    auto* fresh = new QWidget(this);
    fresh->setObjectName("calendarDays");
    auto* grid = new QGridLayout(fresh);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setSpacing(2);
    for (int c = 0; c < 7; ++c) {
        auto* h = new QLabel(kWeekdays[c], fresh);
        h->setFont(ui_font(9, true));
        h->setAlignment(Qt::AlignCenter);
        h->setStyleSheet("color: #777777; background: white;");
        grid->addWidget(h, 0, c);
    }
    QDate first(year, month, 1);
    QDate now = today();
    // Row 0 holds the weekday names, so days start in row 1. 1 March 2026 is a Sunday, day 7,
    // which gives column 6: the 1st ends row 1 and the 2nd opens row 2 in column 0.
    int col = first.dayOfWeek() - 1;  // Monday is 1
    int row = 1;
    int cell = fontMetrics().horizontalAdvance('0') * 4 + 8;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        bool is_today = QDate(year, month, day) == now;
        FlatStyle st;
        st.bg = is_today ? TEAL : "#eef3f4";
        st.fg = is_today ? "white" : "#222222";
        st.hover = is_today ? TEAL : "#bfe0e8";
        st.point_size = 10;
        st.padx = 0;
        st.pady = 4;
        st.width = cell;
        // day is captured by value, since the click comes long after the loop variable is gone.
        auto* b = new FlatButton(
            QString::number(day), [this, day] { pick(day); }, st, fresh);
        b->setObjectName(QString("day%1").arg(day));
        grid->addWidget(b, row, col);
        if (++col == 7) {
            col = 0;
            ++row;
        }
    }
    // Month buttons sit outside the grid, so the old grid can go at once.
    delete layout()->replaceWidget(days_, fresh);
    delete days_;
    days_ = fresh;
}

}  // namespace duvarin::ui
