#pragma once
// Fixed values of the program's window, shown in the title bar, every message box and
// the sidebar.
#include "ui/widgets/app_title.h"

namespace duvarin::ui {

inline constexpr const char* APP_VERSION = "2.7";
inline constexpr const char* BUILD_TAG = "2026-06-30 (POS product search + bigger checkout)";
inline constexpr const char* PUBLISHER = "Korvale";

}  // namespace duvarin::ui
