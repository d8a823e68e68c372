#pragma once
// The program's name: the title of its window and of every box it shows.

namespace duvarin::ui {

inline constexpr const char* APP_TITLE = "Duvarin Business Manager";

}  // namespace duvarin::ui
