/*
 * Scrolls the page around a widget that receives a wheel event. The filter walks up the parents
 * and leaves the event to an inner area with a scroll range; otherwise wheel_step turns the delta
 * into units for the page's bar. The remainder of a notch stays in the filter between events.
 */
#include "ui/widgets/wheel.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "ui/widgets/scrollable.h"

namespace duvarin::ui {

int wheel_step(int delta, bool mac, int& carry) {
    if (mac) return -delta;  // trackpad deltas are already small steps
    // Turning back drops the remainder, which would otherwise delay the first notch the other way.
    if ((carry > 0 && delta < 0) || (carry < 0 && delta > 0)) carry = 0;
    carry += delta;
    // Three deltas of 50 carry 50, 100, then 150: one notch, 30 kept, result -3.
    int notches = carry / 120;  // towards zero
    carry -= notches * 120;
    return -notches * 3;
}

bool WheelRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // A list or text box inside the page scrolls itself while it can.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        if (!area) continue;
        if (scrollable_of(area) == area) break;
        if (area->verticalScrollBar()->maximum() > 0) return false;
    }
    QScrollArea* area = scrollable_of(w);
    if (!area) return false;
    QScrollBar* bar = area->verticalScrollBar();
    auto* wheel = static_cast<QWheelEvent*>(event);
#ifdef Q_OS_MACOS
    constexpr bool mac = true;
#else
    constexpr bool mac = false;
#endif
    int step = wheel_step(wheel->angleDelta().y(), mac, carry_);
    if (step) bar->setValue(bar->value() + step * bar->singleStep());
    // Consumed even when the step is 0, as the delta is already in the carry.
    return true;
}

}  // namespace duvarin::ui
