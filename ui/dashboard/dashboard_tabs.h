#pragma once
// The tabs of the dashboard: one table of their ids, captions and how each is built.
#include <functional>
#include <string>
#include <vector>

#include "ui/widgets/page_context.h"
#include "ui/widgets/tab_entry.h"

namespace duvarin::ui {

// What the dashboard's tabs are built from: the page's context and what the page hears.
struct DashboardHost {
    const PageContext& ctx;
    std::function<void(int days)> on_backup_days;  // with every read of the Overview
    std::function<void()> on_country_loaded;       // a country's tax setup was loaded
};

enum class DashboardTab { Overview, Reports, Taxes };
using DashboardTabEntry = TabEntry<DashboardTab, Always, DashboardHost>;
const DashboardTabEntry& dashboard_tab(DashboardTab tab);
std::vector<DashboardTab> dashboard_tabs();
std::string dashboard_tab_caption(DashboardTab tab);

}  // namespace duvarin::ui
