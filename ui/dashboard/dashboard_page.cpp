#include "ui/dashboard/dashboard_page.h"

#include <QLabel>
#include <QTabWidget>
#include <algorithm>

#include "ui/dashboard/backup_banner.h"
#include "ui/dashboard/dashboard_tabs.h"
#include "ui/dashboard/overview_tab.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/header.h"
#include "ui/widgets/layout_place.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

DashboardPage::DashboardPage(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "dashboardPage", parent) {
    header(this, "📊  Dashboard");
    // The days since the last backup come with the Overview's read; the banner stays
    // hidden until then.
    banner_ = new QLabel(this);
    banner_->setObjectName("backupBanner");
    banner_->setFont(ui_font(10, true));
    banner_->setWordWrap(true);
    banner_->setStyleSheet(
        QString("QLabel { background: %1; color: %2; padding: 8px 20px; }").arg(WARN_BG, WARN_TEXT));
    banner_->hide();
    place(banner_, this);

    // Read before the notebook is built: the notebook clears it.
    const bool cashup = ctx_.session.open_cashup_tab;
    QTabWidget* tabs = sub_tabs(this, "dashboardTabs");
    // A country's setup changes the currency and the whole list: build anew.
    const DashboardHost host{ctx_, [this](int days) { show_backup_days(days); },
                             [this] {
                                 if (ctx_.refresh) ctx_.refresh();
                             }};
    const std::vector<DashboardTab> order = dashboard_tabs();
    for (DashboardTab tab : order)
        add_sub_tab(tabs, dashboard_tab(tab).build(host, tabs),
                    QString::fromStdString(dashboard_tab_caption(tab)));
    if (cashup) {
        auto at = [&](DashboardTab tab) {
            return tabs->widget(int(std::find(order.begin(), order.end(), tab) - order.begin()));
        };
        tabs->setCurrentWidget(at(DashboardTab::Reports));
        // The Overview is not shown, but the backup warning still belongs on the page.
        static_cast<OverviewTab*>(at(DashboardTab::Overview))->reload();
    }
}

void DashboardPage::show_backup_days(int days) {
    const auto warning = backup_warning(days);
    banner_->setText(warning ? QString::fromStdString(*warning) : QString());
    banner_->setVisible(warning.has_value());
}

}  // namespace duvarin::ui
