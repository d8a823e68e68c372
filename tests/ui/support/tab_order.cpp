/*
 * Walks the focus with real Tab key presses and turns each step against reading order into a
 * sentence. The walk holds the control it stands on and the set already reached; for each step it
 * takes both controls' window places with scrolling undone, and out_of_order judges the pair. The
 * start must be able to take the focus, so its window has to be shown first.
 */
#include "tests/ui/support/tab_order.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QTest>

namespace duvarin::ui::testing {

namespace {

// Where `w` sits in the window, as if no scroll area were scrolled: Tab scrolls them.
QRect place_of(const QWidget* w) {
    // This place already includes the scroll offset; inside a scroll area it is replaced below.
    QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<const QScrollArea*>(p); area && area->widget()) {
            const QWidget* inner = area->widget();
            // A control beside the scrolled content, such as a scroll bar, does not move with it
            // and keeps its plain place.
            if (!inner->isAncestorOf(w)) continue;
            const QPoint in_inner = w->mapTo(inner, QPoint(0, 0));
            const QPoint viewport = area->viewport()->mapTo(w->window(), QPoint(0, 0));
            r.moveTopLeft(viewport + in_inner);
        }
    }
    return r;
}

// Empty when going from `a` to `b` keeps reading order, else what is wrong.
QString out_of_order(const QRect& a, const QRect& b) {
    // Half the smaller height is the slack: for heights 30 and 20, centres up to 10 apart share a
    // line.
    const int line = std::min(a.height(), b.height()) / 2;
    const bool same_line = std::abs(a.center().y() - b.center().y()) <= line;
    if (same_line) return b.center().x() > a.center().x() ? QString() : "goes back left on its line";
    if (b.center().y() > a.center().y()) return {};
    // Up: only to the top of a column to the right.
    return b.left() >= a.right() - 4 ? QString() : "goes back up";
}

}  // namespace

QString control_name(const QWidget* w) {
    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
        return w->objectName();
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    return QString(w->metaObject()->className()) +
           (text.isEmpty() ? QString() : " \"" + text.simplified() + "\"");
}

QStringList tab_order_faults(QWidget* root, QWidget* start, int steps, int* reached_count) {
    QStringList faults;
    start->setFocus(Qt::TabFocusReason);
    QWidget* at = QApplication::focusWidget();
    // setFocus is only a request, so the result is checked; on this return the caller's count
    // stays unwritten.
    if (at != start) return {"the walk cannot start at " + control_name(start)};
    QSet<QWidget*> reached{at};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        // Meeting a reached control means the chain has closed, which ends the walk without a
        // fault.
        if (!next || next == at || reached.contains(next) || !root->isAncestorOf(next)) break;
        reached.insert(next);
        if (const QString why = out_of_order(place_of(at), place_of(next)); !why.isEmpty())
            faults << control_name(at) + " → " + control_name(next) + " " + why;
        at = next;
    }
    if (reached_count) *reached_count = static_cast<int>(reached.size());
    return faults;
}

}  // namespace duvarin::ui::testing
