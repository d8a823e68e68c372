/*
 * Pairs the mobile-money report of the trimmed day range with the currency setting that prices it.
 */
#include "core/reports/momo_list.h"

#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/text.h"

namespace duvarin {

MomoList momo_list(const std::string& from, const std::string& to) {
    return {get_setting("currency", DEFAULT_CURRENCY), momo_report(trimmed(from), trimmed(to))};
}

}  // namespace duvarin
