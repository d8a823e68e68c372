#pragma once
// The month calendar that fills a date entry: modal, above its window, one month at a
// time, weeks starting on Monday.
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QGridLayout;
class QLabel;

namespace duvarin::ui {

class CalendarPopup : public QDialog {
    Q_OBJECT
  public:
    // Opens at once on the entry's month (today's month when the entry holds no date),
    // and deletes itself when closed.
    CalendarPopup(QWidget* master, QLineEdit* entry);

    int year() const { return year_; }
    int month() const { return month_; }
    void previous_month();
    void next_month();
    // Writes the day of the shown month into the entry and closes.
    void pick(int day);
    void pick_today();
    void clear();

  private:
    void show_month(int year, int month);

    QPointer<QLineEdit> entry_;
    QWidget* days_ = nullptr;
    QLabel* title_ = nullptr;
    int year_ = 0;
    int month_ = 0;
};

// "March 2026"
QString month_title(int year, int month);

}  // namespace duvarin::ui
