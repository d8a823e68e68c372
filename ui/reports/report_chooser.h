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

// Tab goes along the buttons, then into the chosen report; Shift+Tab back the same way.
// (Qt would keep Tab on the checked button of a group.)
class ReportChooser : public QWidget {
  public:
    // One button a caption, named "reportChoice0", "reportChoice1", … in that order.
    ReportChooser(QWidget* parent, const QStringList& captions);
    // Hides the bar of `tabs`, whose tabs are the captions' reports in the same order.
    void drive(QTabWidget* tabs);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QButtonGroup* group_;
    QTabWidget* tabs_ = nullptr;
};

}  // namespace duvarin::ui
