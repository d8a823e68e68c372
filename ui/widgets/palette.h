/*
 * Holds hex colour strings that can be put straight into a style sheet; being inline, each has one
 * definition shared by all sources that include it.
 */
#pragma once
// The named colours every screen uses, as style-sheet colour texts.

namespace duvarin::ui {

inline constexpr const char* TEAL = "#10657A";
inline constexpr const char* DARK = "#0e3d4d";
inline constexpr const char* GREEN = "#1b8a5a";
inline constexpr const char* RED = "#b00020";
inline constexpr const char* BG = "#f4f4f2";
// Equal to DARK but separate, so changing one leaves the other alone.
inline constexpr const char* SIDEBAR = "#0e3d4d";
inline constexpr const char* INK = "#1a1a1a";

inline constexpr const char* MUTED = "#666666";
inline constexpr const char* HINT = "#888888";
inline constexpr const char* WARN_TEXT = "#a05a00";
inline constexpr const char* WARN_BG = "#fdf0e0";
inline constexpr const char* TILE_BORDER = "#e3e3e0";
inline constexpr const char* SEPARATOR = "#dddddd";

}  // namespace duvarin::ui
