#include "agency/agency_report_view.h"

#include "store/db.h"
#include "store/money.h"
#include "store/text.h"
#include "store/transaction.h"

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
