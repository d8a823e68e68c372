#pragma once
// The default tax list seeded into an empty tax table (and the Uganda preset).
#include <array>

namespace duvarin {

struct TaxSeed {
    const char* name;
    const char* calc;
    double rate;  // percent
    const char* period;
    const char* notes;
};

extern const std::array<TaxSeed, 14> DEFAULT_TAXES_UG;

}  // namespace duvarin
