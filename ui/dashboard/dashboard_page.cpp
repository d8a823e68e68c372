#include "ui/dashboard/dashboard_page.h"

#include <QLabel>
#include <QTabWidget>

#include "ui/dashboard/backup_banner.h"
#include "ui/dashboard/dashboard_tabs.h"
#include "ui/dashboard/overview_tab.h"
#include "ui/reports/reports_notebook.h"
#include "ui/taxes/taxes_tab.h"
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
    OverviewTab* overview = nullptr;
    QWidget* reports = nullptr;
    for (DashboardTab tab : dashboard_tabs()) {
        QWidget* w = nullptr;
        switch (tab) {
            case DashboardTab::Overview:
                w = overview = new OverviewTab(ctx_, tabs, [this](int days) { show_backup_days(days); });
                break;
            case DashboardTab::Reports:
                w = reports = new ReportsNotebook(ctx_, tabs);
                break;
            case DashboardTab::Taxes: {
                auto* taxes = new TaxesTab(ctx_, tabs);
                // A country's setup changes the currency and the whole list: build anew.
                connect(taxes, &TaxesTab::country_loaded, this, [this] {
                    if (ctx_.refresh) ctx_.refresh();
                });
                w = taxes;
                break;
            }
        }
        add_sub_tab(tabs, w, QString::fromStdString(dashboard_tab_caption(tab)));
    }
    if (cashup) {
        tabs->setCurrentWidget(reports);
        // The Overview is not shown, but the backup warning still belongs on the page.
        overview->reload();
    }
}

void DashboardPage::show_backup_days(int days) {
    const auto warning = backup_warning(days);
    banner_->setText(warning ? QString::fromStdString(*warning) : QString());
    banner_->setVisible(warning.has_value());
}

}  // namespace duvarin::ui
