/*
 * Builds the lookup maps between stored calculation codes and screen labels from TAX_CALCS, so
 * both directions come from one table and a row added there reaches both.
 */
#include "core/tax/tax_lists.h"

namespace duvarin {

namespace {
std::map<std::string, std::string> labels_by_code() {
    std::map<std::string, std::string> m;
    for (const TaxCalc& c : TAX_CALCS) m.emplace(c.code, c.label);
    return m;
}
std::map<std::string, std::string> codes_by_label() {
    std::map<std::string, std::string> m;
    for (const TaxCalc& c : TAX_CALCS) m.emplace(c.label, c.code);
    return m;
}
}  // namespace

const std::map<std::string, std::string> TAX_CALC_LABELS = labels_by_code();
const std::map<std::string, std::string> TAX_CALC_CODES = codes_by_label();

}  // namespace duvarin
