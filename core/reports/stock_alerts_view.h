#pragma once
// The Stock Alerts tab's read: the three alert lists at one moment.
#include <memory>
#include <string>
#include <vector>

namespace duvarin {

struct AlertRow {
    std::string name;
    std::string unit;
    double stock = 0;
    // Expiring: the expiry date; to re-order: unused; dead stock: the last sale day,
    // empty when never sold.
    std::string date;
    double reorder_level = 0;  // to re-order only
    // Expiring only: the lot's number (empty for a product's own date) and its status in
    // the words of the pharmacy's lot list ("⛔ Expired", "🔴 ≤30d", …).
    std::string batch_no;
    std::string status;
};

struct StockAlertsView {
    bool expiry_feature = false;
    // Lots and lot-less products expiring in the next 30 days or past, by expiry; empty
    // without the feature.
    std::vector<AlertRow> expiring;
    std::vector<AlertRow> reorder;
    // No live sale in 60 days; can be most of a big catalogue, so shared.
    std::shared_ptr<const std::vector<AlertRow>> dead;
};

StockAlertsView stock_alerts_view();

}  // namespace duvarin
