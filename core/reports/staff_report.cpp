/*
 * Reads the currency and the staff figures under one snapshot, and hands back the trimmed days so
 * the caller shows exactly the range that was queried.
 */
#include "core/reports/staff_report.h"

#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

StaffReport staff_report(const std::string& from, const std::string& to) {
    ReadSnapshot snapshot;
    StaffReport r;
    r.currency = get_setting("currency", DEFAULT_CURRENCY);
    r.start = trimmed(from);
    r.end = trimmed(to);
    r.performance = staff_performance(r.start, r.end);
    return r;
}

}  // namespace duvarin
