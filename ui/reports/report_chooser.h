#pragma once
// The buttons that pick a report. Every report is in sight at once, in as many rows as the
// width needs (two or three on the counter's display), where a tab bar would hide some
// behind scroll arrows. The notebook keeps its tab widget, bar hidden; the buttons and its
// current tab follow each other.
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QTabWidget;

namespace duvarin::ui {

class ReportChooser : public QWidget {
  public:
    // One button a caption, named "reportChoice0", "reportChoice1", … in that order.
    ReportChooser(QWidget* parent, const QStringList& captions);
    // Hides the bar of `tabs`, whose tabs are the captions' reports in the same order.
    void drive(QTabWidget* tabs);

  private:
    QButtonGroup* group_;
};

}  // namespace duvarin::ui
