#include "reports/momo_list.h"

#include "store/db.h"
#include "store/money.h"
#include "store/text.h"

namespace duvarin {

MomoList momo_list(const std::string& from, const std::string& to) {
    return {get_setting("currency", DEFAULT_CURRENCY), momo_report(trimmed(from), trimmed(to))};
}

}  // namespace duvarin
