#include "ui/widgets/window_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/store/device_settings.h"
#include "ui/widgets/window_place.h"

namespace duvarin::ui {

namespace {

constexpr const char* PLACE_KEY = "window_place";
constexpr const char* FULL_SCREEN_KEY = "full_screen";

ScreenBox box_of(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Keeps the window's place on this computer as it closes.
class PlaceKeeper : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            auto* w = static_cast<QWidget*>(watched);
            try {
                if (!w->isFullScreen())
                    save_device_setting(PLACE_KEY, window_place_text(box_of(w->normalGeometry()),
                                                                     w->isMaximized()));
            } catch (...) {
                // Not remembering the place must never keep the program from closing.
            }
        }
        return false;
    }
};

}  // namespace

bool full_screen_chosen() {
    try {
        return read_device_setting(FULL_SCREEN_KEY).value_or("") == "1";
    } catch (...) {
        return false;
    }
}

void choose_full_screen(QWidget& window, bool on) {
    save_device_setting(FULL_SCREEN_KEY, on ? "1" : "0");
    if (on) window.showFullScreen();
    else window.showNormal();
}

void show_fitted(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    std::optional<std::string> stored;
    try {
        stored = read_device_setting(PLACE_KEY);
    } catch (...) {
        // An unreadable place opens the window at its default place.
    }
    const WindowPlace p =
        place_window(box_of(screen->availableGeometry()), stored, full_screen_chosen());
    window.setMinimumSize(p.min_w, p.min_h);
    // Set even when maximized: with no window manager (a kiosk) maximizing does nothing,
    // and the box always lies within the screen.
    window.setGeometry(p.box.x, p.box.y, p.box.w, p.box.h);
    window.installEventFilter(new PlaceKeeper(&window));
    switch (p.state) {
        case WindowState::Normal: window.show(); break;
        case WindowState::Maximized: window.showMaximized(); break;
        case WindowState::FullScreen: window.showFullScreen(); break;
    }
    window.activateWindow();  // the keyboard, also where no window manager hands it over
}

}  // namespace duvarin::ui
