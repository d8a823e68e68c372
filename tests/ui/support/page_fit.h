#pragma once
// A whole page against the counter's display sizes: every control it shows is in sight or
// behind a shown scroll bar, with its whole text, and nothing scrolls sideways except at
// the size where scrolling is allowed. The page's tabs are walked by caption.
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>
#include <QWidget>

#include "tests/ui/support/fit_check.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui::testing {

// The window at `size`, whatever minimum it would keep, its layouts settled.
inline void fit_window(QWidget* window, QSize size) {
    window->setMinimumSize(0, 0);
    window->resize(size);
    settle();
    QApplication::processEvents();
    QApplication::processEvents();
}

// Opens the tabs named one inside the other ("Pharmacy", "Receive Stock"); false when one
// is not shown.
inline bool open_tabs(QWidget* root, const QStringList& path) {
    for (const QString& caption : path) {
        bool found = false;
        for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(root->window())) continue;
            const int i = sub_tab_index(tabs, caption);
            if (i < 0) continue;
            tabs->setCurrentIndex(i);
            found = true;
            break;
        }
        if (!found) return false;
        settle();
    }
    return true;
}

// Whether the page may scroll every way at this window size.
inline bool scrolling_allowed_at(QSize size) {
    for (const FitSize& s : fit_sizes())
        if (s.size == size) return s.scrolling_allowed;
    return false;
}

// A sentence per control shown under `root` that is out of reach or cut, and per area
// that scrolls sideways at a size where that is not allowed.
inline QStringList page_fit_faults(QWidget* root, QSize size) {
    settle();
    QApplication::processEvents();
    std::vector<QWidget*> controls;
    QStringList faults;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root->window())) continue;
        // The parts of a combo box or a spin box are judged with it.
        QWidget* p = w->parentWidget();
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QTreeView*>(w) || qobject_cast<QTabWidget*>(w))
            controls.push_back(w);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            const QScrollBar* bar = area->horizontalScrollBar();
            if (!scrolling_allowed_at(size) && bar->isVisible() && bar->maximum() > 0)
                faults << QString("%1: scrolls sideways").arg(
                              w->objectName().isEmpty() ? w->metaObject()->className()
                                                        : w->objectName());
        }
    }
    faults << fit_faults_of(controls, Reach::ScrollBarAllowed);
    return faults;
}

}  // namespace duvarin::ui::testing
