/*
 * Stands in for a tab bar with a group of checkable buttons, and handles Tab and Shift+Tab among
 * them itself. A button's id in the group is its position in the captions and is also used as the
 * tab index, so both must keep the same order. The constructor makes the buttons, and drive then
 * ties them to the notebook. Clicks move the notebook, and the notebook's own changes check the
 * matching button.
 */
#include "ui/reports/report_chooser.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "ui/widgets/keyboard.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/layout_place.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/wrap_grid.h"

namespace duvarin::ui {

ReportChooser::ReportChooser(QWidget* parent, const QStringList& captions)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setObjectName("reportChooser");
    // The look of the page's other tabs: the chosen one white, the rest shaded.
    setStyleSheet(QString("QPushButton { font-weight: bold; padding: 5px 8px; border: 1px solid "
                          "#dfe7e9; border-radius: 0; background: #dfe7e9; color: #33555f; }"
                          "QPushButton:checked { background: white; color: %1; }"
                          "QPushButton:focus { border-color: %1; }")
                      .arg(TEAL));
    // Two rows at the least: a single row would be too long to read at a glance.
    auto* grid = new WrapGrid(this, 2);
    grid->setContentsMargins(20, 8, 20, 6);  // the page's side margin
    grid->setSpacing(4);
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton* b = push_button(this, captions[i], QString("reportChoice%1").arg(i));
        b->setCheckable(true);
        group_->addButton(b, i);
        // Key presses on each button pass through eventFilter first, before the group's own
        // handling of focus.
        b->installEventFilter(this);
        grid->addWidget(b);
    }
    // With no captions there is no button 0, and nothing is checked.
    if (QAbstractButton* first = group_->button(0)) first->setChecked(true);
    place(this, parent);
}

void ReportChooser::drive(QTabWidget* tabs) {
    tabs_ = tabs;
    tabs->tabBar()->hide();
    stands_for_tab_bar(this, tabs);
    stands_for_tab_bar(this, tabs);
    // idClicked comes from a user's click and not from setChecked, so the connection below cannot
    // start a loop.
    connect(group_, &QButtonGroup::idClicked, tabs, &QTabWidget::setCurrentIndex);
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
    });
    // The notebook may already stand on another tab, whose change came before the connection was
    // made.
    if (QAbstractButton* b = group_->button(tabs->currentIndex())) b->setChecked(true);
}

}  // namespace duvarin::ui

namespace duvarin::ui {

bool ReportChooser::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // The keypad flag says where the key sits, not what is held down, so it must not spoil the
    // comparisons below.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool forward = k->key() == Qt::Key_Tab && mods == Qt::NoModifier;
    // Shift+Tab usually arrives as Backtab, but can also come as Tab with Shift held; both count
    // as going back.
    const bool back = k->key() == Qt::Key_Backtab ||
                      (k->key() == Qt::Key_Tab && mods == Qt::ShiftModifier);
    if (!forward && !back) return false;
    const int at = group_->id(qobject_cast<QAbstractButton*>(watched));
    const int next = at + (forward ? 1 : -1);
    // Past either end there is no button: with three of them, forward from 2 asks for 3 and back
    // from 0 asks for -1. Focus then leaves the row.
    if (QAbstractButton* b = group_->button(next)) {
        b->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // If there is no report to enter, or it takes no focus, the result is false and the key goes
    // on to the button as usual.
    if (forward) return tabs_ && tabs_->currentWidget() && focus_first_in(tabs_->currentWidget());
    return focus_last_before(this);
}

}  // namespace duvarin::ui
