#pragma once
// The Staff Performance tab: sales and commissions per person over a range of days. A
// range of years is read off the screen's thread.
#include <QStringList>
#include <vector>

#include "ui/widgets/later_panel.h"
#include "core/reports/staff_report.h"

class QLineEdit;

namespace duvarin::ui {

class StaffPerformanceTab : public PageWidget {
  public:
    StaffPerformanceTab(const PageContext& ctx, QWidget* parent);

    // Shows the range the fields hold.
    void show_range();
    void export_list();

  private:
    void show_report(QWidget* panel, QVBoxLayout* body, const StaffReport& report);

    QLineEdit *from_ = nullptr, *to_ = nullptr;
    LaterPanel<StaffReport>* panel_ = nullptr;
    std::vector<QStringList> shown_;  // the list's rows as shown: the export writes them
};

}  // namespace duvarin::ui
