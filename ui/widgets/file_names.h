#pragma once
// Suggested file names built from what people typed (dates, names) must be names a file
// can have: a "2026/05/01" would otherwise point the save dialog at another folder.
#include <string>
#include <string_view>

namespace duvarin::ui {

// Replaces path separators, characters Windows or Linux refuse in a name (< > : " / \ | ? *)
// and control characters with "-"; a name left empty or made only of dots becomes "export".
std::string safe_file_name(std::string_view name);

}  // namespace duvarin::ui
