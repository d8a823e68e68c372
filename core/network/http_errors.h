#pragma once
// Readable text for the HTTP client's failures (no answer, refused, timed out, ...).
#include <string>

namespace duvarin {

// `code` is the HTTP library's error number.
std::string transport_error_text(int code);

}  // namespace duvarin
