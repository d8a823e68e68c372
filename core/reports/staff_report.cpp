#include "reports/staff_report.h"

#include "store/db.h"
#include "store/money.h"
#include "store/text.h"
#include "store/transaction.h"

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
