#pragma once
// Where the main window opens on the screen it starts on: within the screen's free area
// (a kiosk has no window manager to pull a window back onto the screen), where it was
// last closed on this computer when that still fits, else at its default size centred,
// or filling the screen when the default does not fit. Qt-free so it is tested as a table.
#include <optional>
#include <string>

namespace duvarin::ui {

struct ScreenBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenBox&) const = default;
};

enum class WindowState { Normal, Maximized, FullScreen };

struct WindowPlace {
    ScreenBox box;  // the window's area when not maximized or full screen
    WindowState state = WindowState::Normal;
    int min_w = 0, min_h = 0;
    bool operator==(const WindowPlace&) const = default;
};

inline constexpr int DEFAULT_WINDOW_W = 1100, DEFAULT_WINDOW_H = 720;
inline constexpr int MIN_WINDOW_W = 960, MIN_WINDOW_H = 640;

// `available` is the screen's area free of panels; `stored` what window_place_text gave
// when the window last closed; `full_screen` the computer's kiosk choice.
WindowPlace place_window(const ScreenBox& available, const std::optional<std::string>& stored,
                         bool full_screen);

// The text kept on this computer for a window closed with this area and state.
std::string window_place_text(const ScreenBox& normal, bool maximized);

}  // namespace duvarin::ui
