#pragma once
// Everything the dashboard's Overview shows, read in one call: the figure tiles and the
// left-hand list the business type calls for, the best sellers of all time, the latest
// sales, and the days since the last backup for the page's warning.
//
// Voided sales are not revenue: the sales tiles, the staff figures and the best sellers
// leave them out; the latest sales list them with their mark. Returns come off the same
// figures on the day they are made, and the latest sales list them as rows of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "core/agency/float_accounts.h"
#include "core/reports/period_report.h"

namespace duvarin {

// Which tiles and left-hand list: the first that applies of agency, services, stock.
enum class OverviewKind { Agency, Services, Stock };

// The colour a tile's value is drawn in, named after the screen palette.
enum class TileTone { Teal, Dark, Green, Red, Grey };

struct OverviewTile {
    std::string caption;
    std::string value;  // money or a plain count, ready to show
    TileTone tone = TileTone::Dark;
};

struct StaffToday {
    std::string person;  // staff, else served_by, else NO_CASHIER
    int clients = 0;
    double sales = 0;
    double commission = 0;
    bool no_cashier = false;  // the row of the sales that name nobody
};

struct LowStockItem {
    std::string name;
    double stock = 0;
    double reorder = 0;
    std::string unit;
};

// A sale, or a return: its own reference and row id, the value given back below zero,
// the way the money went back.
struct RecentSale {
    std::int64_t id = 0;
    std::string ref;
    std::string date;
    std::string customer;
    double total = 0;
    std::string method;
    bool voided = false;
    bool is_return = false;
};

struct DashboardOverview {
    OverviewKind kind = OverviewKind::Stock;
    bool services = false;  // a service business: the best sellers say "services & products"
    std::string currency;   // for the lists' amounts
    std::vector<OverviewTile> tiles;  // five
    // The left-hand list: only the one of `kind` is filled.
    std::vector<FloatAccount> float_accounts;
    std::vector<StaffToday> staff_today;
    std::vector<LowStockItem> low_stock;
    std::vector<TopItem> top;  // at most 10, best revenue first
    std::vector<RecentSale> recent;  // the 100 newest sales and returns, newest first
    int days_since_backup = 999;
};

// How many recent sales and best sellers the Overview lists.
inline constexpr int OVERVIEW_RECENT_SALES = 100;
inline constexpr int OVERVIEW_TOP_ITEMS = 10;

DashboardOverview dashboard_overview();

// Every sale line ever recorded by product name, lines of voided sales left out and
// returned lines taken off, best revenue first (then by name), at most `limit`. A name
// with no units left sold drops out.
std::vector<TopItem> all_time_top_items(int limit = OVERVIEW_TOP_ITEMS);

}  // namespace duvarin
