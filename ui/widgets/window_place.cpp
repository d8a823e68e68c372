/*
 * Works out the window's box, state and minimum size from the free screen area and the stored
 * text. Defaults are filled in first, a usable stored place then replaces them, and full screen
 * has the last word on the state. The text is written and parsed here, so both sides must keep the
 * same format.
 */
#include "ui/widgets/window_place.h"

#include <algorithm>
#include <cstdio>

namespace duvarin::ui {

namespace {

struct Stored {
    ScreenBox box;
    bool maximized = false;
};

std::optional<Stored> parse(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    Stored s;
    char tail[8] = {};
    // Four numbers are enough, the tail being optional; the width 7 leaves room in tail for the
    // terminating zero.
    const int n = std::sscanf(text->c_str(), "%d,%d,%d,%d,%7s", &s.box.x, &s.box.y, &s.box.w,
                              &s.box.h, tail);
    if (n < 4 || s.box.w <= 0 || s.box.h <= 0) return std::nullopt;
    s.maximized = n == 5 && std::string(tail) == "max";
    return s;
}

bool inside(const ScreenBox& b, const ScreenBox& area) {
    return b.x >= area.x && b.y >= area.y && b.x + b.w <= area.x + area.w &&
           b.y + b.h <= area.y + area.h;
}

}  // namespace

WindowPlace place_window(const ScreenBox& available, const std::optional<std::string>& stored,
                         bool full_screen) {
    WindowPlace p;
    // The minimum never exceeds the screen, or a small or scaled screen could not hold it.
    p.min_w = std::min(MIN_WINDOW_W, available.w);
    p.min_h = std::min(MIN_WINDOW_H, available.h);
    // On a free area of 1920 by 1040 at 0,0 the default box starts at 410,160; on 800 by 600 it is
    // the whole area, maximized.
    const bool default_fits = DEFAULT_WINDOW_W <= available.w && DEFAULT_WINDOW_H <= available.h;
    p.box = default_fits ? ScreenBox{available.x + (available.w - DEFAULT_WINDOW_W) / 2,
                                     available.y + (available.h - DEFAULT_WINDOW_H) / 2,
                                     DEFAULT_WINDOW_W, DEFAULT_WINDOW_H}
                         : available;
    p.state = default_fits ? WindowState::Normal : WindowState::Maximized;
    if (auto s = parse(stored)) {
        // A place from another screen (a smaller one now, or one unplugged) is not used.
        if (inside(s->box, available) && s->box.w >= p.min_w && s->box.h >= p.min_h) {
            p.box = s->box;
            p.state = s->maximized ? WindowState::Maximized : WindowState::Normal;
        } else if (s->maximized) {
            // The box no longer fits but the wish to be maximized still holds, so the default box
            // stays as the normal size.
            p.state = WindowState::Maximized;
        }
    }
    // Only the state changes; the box chosen above is still returned.
    if (full_screen) p.state = WindowState::FullScreen;
    return p;
}

std::string window_place_text(const ScreenBox& b, bool maximized) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + "," + std::to_string(b.w) + "," +
           std::to_string(b.h) + (maximized ? ",max" : "");
}

}  // namespace duvarin::ui
