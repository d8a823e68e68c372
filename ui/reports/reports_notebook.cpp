/*
 * Builds the reports page from the list of tabs the business and the signed-in role allow. The
 * captions, the chooser's buttons and the notebook's tabs are all made from that one list in the
 * same order, so a single index fits all three.
 */
#include "ui/reports/reports_notebook.h"

#include <QTabWidget>

#include "ui/reports/report_chooser.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

ReportsNotebook::ReportsNotebook(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "reportsNotebook", parent) {
    // Called from this constructor and not the base's, because load and show_view reach this
    // class's versions only once the base is built.
    reload();
}

ReportsShape ReportsNotebook::load() {
    return load_reports_shape();
}

void ReportsNotebook::show_view(const ReportsShape& shape) {
    // With nobody signed in the role is empty text.
    const std::string role = ctx_.session.user ? ctx_.session.user->role : "";
    const std::vector<ReportTab> shown = report_tabs(shape.agency, role);
    QStringList captions;
    for (ReportTab tab : shown) captions << QString::fromStdString(report_tab_caption(tab));
    // Made before the reports, so Tab reaches the buttons first, as they read.
    auto* chooser = new ReportChooser(this, captions);
    QTabWidget* tabs = sub_tabs(this, "reportTabs");
    for (std::size_t i = 0; i < shown.size(); ++i)
        add_sub_tab(tabs, report_tab(shown[i]).build(ctx_, tabs), captions[static_cast<int>(i)]);
    // Comes after the tabs are added, so the starting tab has its button checked, and before the
    // jump below, so the buttons follow it.
    chooser->drive(tabs);
    // The end-of-day reminder asked for the cash-up, once.
    if (ctx_.session.open_cashup_tab) {
        // Cleared before the jump, so a later reload does not pull the user back to the cash-up.
        ctx_.session.open_cashup_tab = false;
        tabs->setCurrentIndex(sub_tab_index(tabs, QString::fromStdString(
                                                      report_tab_caption(ReportTab::DayCashup))));
    }
}

}  // namespace duvarin::ui
