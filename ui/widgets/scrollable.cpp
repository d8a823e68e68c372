/*
 * Builds a frame inside a borderless scroll area and finds that area again from any widget within
 * it. The two functions share a property set on the area, which tells it from other scroll areas.
 */
#include "ui/widgets/scrollable.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/widgets/layout_place.h"

namespace duvarin::ui {

namespace {
constexpr const char* kMark = "duvarinScrollable";
}

QWidget* scrollable(QWidget* parent) {
    if (parent && !parent->layout()) {
        auto* box = new QVBoxLayout(parent);
        box->setContentsMargins(0, 0, 0, 0);
    }
    auto* area = new QScrollArea(parent);
    area->setObjectName("scrollable");
    // scrollable_of() tests this property, so an area without it is passed over.
    area->setProperty(kMark, true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Resizable: the frame takes the viewport's width and its own height.
    area->setWidgetResizable(true);
    area->verticalScrollBar()->setSingleStep(SCROLL_UNIT);
    auto* inner = new QWidget;
    inner->setObjectName("scrollInner");
    area->setWidget(inner);
    place(area, parent);
    return inner;
}

// Starts at `w` itself and climbs the parents, so with nested areas the innermost wins; a null `w`
// gives nullptr.
QScrollArea* scrollable_of(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (area && area->property(kMark).toBool()) return area;
    }
    return nullptr;
}

}  // namespace duvarin::ui
