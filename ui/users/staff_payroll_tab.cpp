/*
 * Builds the payroll sub-tabs from the list payroll_tabs() gives and links them. A staff change
 * runs the preview again, and a saved run reloads the history; the tabs themselves do not know
 * each other.
 */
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
    // Each stays null when the list holds no tab of that type, and its link below is then left
    // out.
    StaffTab* staff = nullptr;
    RunPayrollTab* run = nullptr;
    PayrollHistoryTab* history = nullptr;
    for (PayrollTab tab : payroll_tabs()) {
        QWidget* built = payroll_tab(tab).build(ctx_, tabs);
        if (auto* s = dynamic_cast<StaffTab*>(built)) staff = s;
        if (auto* r = dynamic_cast<RunPayrollTab*>(built)) run = r;
        if (auto* h = dynamic_cast<PayrollHistoryTab*>(built)) history = h;
        add_sub_tab(tabs, built, QString::fromStdString(payroll_tab_caption(tab)));
    }
    // Each write refreshes the tabs that show what it changed.
    if (staff && run) staff->on_changed = [run] { run->preview(); };
    if (run && history) run->on_saved = [history] { history->reload(); };
}

}  // namespace duvarin::ui
