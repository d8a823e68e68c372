#include "core/agency/float_page.h"

#include "core/agency/float_txns.h"

namespace duvarin {

FloatPageView float_page_view(const std::string& day) {
    return {float_summary(day), float_txns_for(day, 200)};
}

}  // namespace duvarin
