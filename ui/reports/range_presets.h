#pragma once
// The preset buttons of the report tabs' date bars: each picks a range counted back from
// the day it is clicked.
#include "ui/reports/business_report_rules.h"
#include "ui/widgets/date_range_bar.h"

namespace duvarin::ui {

RangePreset range_preset(const QString& caption, const QString& object_name, ReportRange range);

}  // namespace duvarin::ui
