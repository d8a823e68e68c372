#pragma once
// The Business Report's chart: sales and gross profit per day, or per hour for one day.
#include "core/reports/sales_chart.h"

class QWidget;

namespace duvarin::ui {

// About 220 pixels high; object name "salesChart". Bars for hours and short ranges,
// lines for long ones.
QWidget* sales_chart_view(QWidget* parent, const SalesChart& chart);

}  // namespace duvarin::ui
