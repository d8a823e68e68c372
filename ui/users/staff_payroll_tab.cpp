#include "ui/users/staff_payroll_tab.h"

#include <QTabWidget>

#include "ui/users/payroll_history_tab.h"
#include "ui/users/run_payroll_tab.h"
#include "ui/users/staff_tab.h"
#include "ui/users/users_tabs.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

StaffPayrollTab::StaffPayrollTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "staffPayrollTab", parent) {
    QTabWidget* tabs = sub_tabs(this, "payrollTabs");
    for (PayrollTab tab : payroll_tabs()) {
        QWidget* w = nullptr;
        switch (tab) {
            case PayrollTab::Staff:
                w = new StaffTab(ctx_, tabs);
                break;
            case PayrollTab::RunPayroll:
                w = new RunPayrollTab(ctx_, tabs);
                break;
            case PayrollTab::History:
                w = new PayrollHistoryTab(ctx_, tabs);
                break;
        }
        add_sub_tab(tabs, w, QString::fromStdString(payroll_tab_caption(tab)));
    }
}

}  // namespace duvarin::ui
