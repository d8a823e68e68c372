#pragma once
// The order the Tab key visits the named controls in: the focus chain walked from the
// first of them, keeping those named.
#include <QStringList>
#include <QWidget>

namespace duvarin::ui::testing {

inline QStringList focus_order(QWidget* root, const QStringList& names) {
    QWidget* first = root->findChild<QWidget*>(names.value(0));
    QStringList order;
    if (!first) return order;
    QWidget* w = first;
    do {
        if (names.contains(w->objectName()) && !order.contains(w->objectName()) &&
            root->isAncestorOf(w))
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != first);
    return order;
}

}  // namespace duvarin::ui::testing
