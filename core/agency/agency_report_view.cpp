/*
 * Builds the report view while one read snapshot is held until the function returns, so the
 * currency and the report come from the same stored state.
 */
#include "core/agency/agency_report_view.h"

#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

AgencyReportView agency_report_view(const std::string& from, const std::string& to) {
    ReadSnapshot snapshot;
    AgencyReportView v;
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    v.start = trimmed(from);
    v.end = trimmed(to);
    v.report = float_report(v.start, v.end);
    return v;
}

}  // namespace duvarin
