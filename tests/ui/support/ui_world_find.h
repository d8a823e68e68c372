/*
 * Finds a named child by type, passing over those hidden themselves.
 */
#pragma once
#include <QWidget>

namespace duvarin::ui::testing {

template <class T>
T* find(QWidget* root, const QString& name) {
    // isHidden ignores hidden parents, so a child of an unshown window is found.
    for (T* w : root->findChildren<T*>(name))
        if (!w->isHidden()) return w;
    return nullptr;
}

}  // namespace duvarin::ui::testing
