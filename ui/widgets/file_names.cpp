/*
 * Rewrites a suggested name byte by byte, one for one, falling back to a fixed word.
 */
#include "ui/widgets/file_names.h"

namespace duvarin::ui {

std::string safe_file_name(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        // Without the cast, the UTF-8 bytes of accented letters could be negative and count as
        // below 0x20.
        const auto u = static_cast<unsigned char>(c);
        const bool refused = u < 0x20 || u == 0x7f || std::string_view("<>:\"/\\|?*").find(c) !=
                                                             std::string_view::npos;
        out += refused ? '-' : c;
    }
    if (out.find_first_not_of(". ") == std::string::npos) return "export";
    return out;
}

}  // namespace duvarin::ui
