/*
 * Finds the antibiotic category of a product by searching its names for the table's keys as
 * substrings. aware_flag joins the names into one lower-case text and tries the keys in the order
 * by_length gives, stopping at the first hit. That order is built from AWARE_LOOKUP on first use
 * and kept for later calls.
 */
#include "core/sales/aware.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/store/text.h"

namespace duvarin {

// clang-format off
const std::array<AwareEntry, 44> AWARE_LOOKUP = {{
    {"amoxicillin", "Access"},
    {"amoxicillin-clavulanate", "Access"},
    {"co-amoxiclav", "Access"},
    {"ampicillin", "Access"},
    {"benzylpenicillin", "Access"},
    {"phenoxymethylpenicillin", "Access"},
    {"cloxacillin", "Access"},
    {"flucloxacillin", "Access"},
    {"cefalexin", "Access"},
    {"cephalexin", "Access"},
    {"gentamicin", "Access"},
    {"amikacin", "Access"},
    {"doxycycline", "Access"},
    {"metronidazole", "Access"},
    {"co-trimoxazole", "Access"},
    {"cotrimoxazole", "Access"},
    {"trimethoprim", "Access"},
    {"nitrofurantoin", "Access"},
    {"erythromycin", "Access"},
    {"clindamycin", "Access"},
    {"chloramphenicol", "Access"},
    {"ceftriaxone", "Watch"},
    {"cefuroxime", "Watch"},
    {"ceftazidime", "Watch"},
    {"cefepime", "Watch"},
    {"cefixime", "Watch"},
    {"cefpodoxime", "Watch"},
    {"ciprofloxacin", "Watch"},
    {"levofloxacin", "Watch"},
    {"moxifloxacin", "Watch"},
    {"norfloxacin", "Watch"},
    {"azithromycin", "Watch"},
    {"clarithromycin", "Watch"},
    {"meropenem", "Watch"},
    {"imipenem", "Watch"},
    {"ertapenem", "Watch"},
    {"piperacillin-tazobactam", "Watch"},
    {"vancomycin", "Watch"},
    {"teicoplanin", "Watch"},
    {"colistin", "Reserve"},
    {"linezolid", "Reserve"},
    {"tigecycline", "Reserve"},
    {"ceftazidime-avibactam", "Reserve"},
    {"daptomycin", "Reserve"},
}};
// clang-format on

namespace {
// Longest key first so a combined drug wins over its part; stable keeps table order.
const std::vector<const AwareEntry*>& by_length() {
    // Built once, on the first call; the pointers stay good because AWARE_LOOKUP is a constant
    // with static storage.
    static const std::vector<const AwareEntry*> order = [] {
        std::vector<const AwareEntry*> v;
        for (const auto& e : AWARE_LOOKUP) v.push_back(&e);
        std::stable_sort(v.begin(), v.end(), [](const AwareEntry* a, const AwareEntry* b) {
            // "ceftazidime-avibactam" must be tried before "ceftazidime", or a Reserve drug would
            // be reported as Watch.
            return std::strlen(a->name) > std::strlen(b->name);
        });
        return v;
    }();
    return order;
}
}  // namespace

std::optional<std::string> aware_flag(std::initializer_list<std::string_view> names) {
    std::string text;
    for (std::string_view n : names) {
        if (n.empty()) continue;
        // No key holds a space, so a match cannot run from the end of one name into the next.
        if (!text.empty()) text += ' ';
        text += n;
    }
    // The keys are lower case and find compares exactly, so "Amoxicillin 500mg" matches only after
    // this.
    text = lower_ascii(text);
    for (const AwareEntry* e : by_length())
        if (text.find(e->name) != std::string::npos) return std::string(e->category);
    return std::nullopt;
}

}  // namespace duvarin
