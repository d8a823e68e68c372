#include "ui/reports/reports_notebook.h"

#include <QTabWidget>

#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

ReportsNotebook::ReportsNotebook(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "reportsNotebook", parent) {
    reload();
}

ReportsShape ReportsNotebook::load() {
    return load_reports_shape();
}

void ReportsNotebook::show_view(const ReportsShape& shape) {
    const std::string role = ctx_.session.user ? ctx_.session.user->role : "";
    QTabWidget* tabs = sub_tabs(this, "reportTabs");
    for (ReportTab tab : report_tabs(shape.agency, role))
        add_sub_tab(tabs, report_tab(tab).build(ctx_, tabs),
                    QString::fromStdString(report_tab_caption(tab)));
    // The end-of-day reminder asked for the cash-up, once.
    if (ctx_.session.open_cashup_tab) {
        ctx_.session.open_cashup_tab = false;
        tabs->setCurrentIndex(sub_tab_index(tabs, QString::fromStdString(
                                                      report_tab_caption(ReportTab::DayCashup))));
    }
}

}  // namespace duvarin::ui
