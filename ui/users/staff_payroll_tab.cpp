#include "ui/users/staff_payroll_tab.h"

#include <QTabWidget>

#include "ui/users/users_tabs.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

StaffPayrollTab::StaffPayrollTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "staffPayrollTab", parent) {
    QTabWidget* tabs = sub_tabs(this, "payrollTabs");
    for (PayrollTab tab : payroll_tabs())
        add_sub_tab(tabs, payroll_tab(tab).build(ctx_, tabs),
                    QString::fromStdString(payroll_tab_caption(tab)));
}

}  // namespace duvarin::ui
