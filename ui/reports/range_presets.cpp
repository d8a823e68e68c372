/*
 * Makes a preset whose days are worked out each time its function runs, so a page left open past
 * midnight still counts from the current day.
 */
#include "ui/reports/range_presets.h"

#include "core/store/clock.h"
#include "ui/widgets/qt_text.h"

namespace duvarin::ui {

RangePreset range_preset(const QString& caption, const QString& object_name, ReportRange range) {
    return {caption, object_name, [range] {
                const DayRangeText days = range_days(range, clock::today());
                return DayRange{qs(days.from), qs(days.to)};
            }};
}

}  // namespace duvarin::ui
