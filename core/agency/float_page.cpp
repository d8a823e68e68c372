/*
 * Builds the agency page from three separate reads: the day's summary, its transactions and the
 * currency setting.
 */
#include "core/agency/float_page.h"

#include "core/agency/float_txns.h"
#include "core/store/db.h"
#include "core/store/money.h"

namespace duvarin {

FloatPageView float_page_view(const std::string& day) {
    return {float_summary(day), float_txns_for(day, 200),
            get_setting("currency", DEFAULT_CURRENCY)};
}

}  // namespace duvarin
