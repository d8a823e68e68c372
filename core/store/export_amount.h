#pragma once
// Numbers in export files (expenses, report lists).
#include <string>

namespace duvarin {

// The shortest digits that read back as the same number, never in exponent form: a
// spreadsheet takes "100000" and "180.09" as they are.
std::string export_amount(double x);

}  // namespace duvarin
