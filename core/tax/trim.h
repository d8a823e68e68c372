#pragma once
// Names and periods typed on the screens come with stray blanks.
#include <string>
#include <string_view>

namespace duvarin {

inline std::string trimmed(std::string_view s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

}  // namespace duvarin
