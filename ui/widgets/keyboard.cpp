#include "ui/widgets/keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "ui/widgets/palette.h"
#include "ui/widgets/program_keys.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

namespace {

// The property of a chooser that names the notebook whose tabs it picks.
constexpr const char* kDrives = "duvarinPicksTabsOf";

// The key with its modifiers, as the key table writes it (Shift+Backtab is Shift+Tab).
int combined(const QKeyEvent* e) {
    int key = e->key();
    Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        mods |= Qt::ShiftModifier;
    }
    return key | static_cast<int>(mods.toInt());
}

int index_in(KeyAction action, int key) {
    const std::vector<int> keys = keys_of(action);
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

bool reachable(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// Lists the tabs to choose one; the choice opens the tab.
void choose_tab(QTabWidget* notebook) {
    auto* menu = new QMenu(notebook);
    menu->setObjectName("tabChooser");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList captions = sub_tab_captions(notebook);
    for (int i = 0; i < captions.size(); ++i) {
        QAction* a = menu->addAction(QString(captions[i]).replace("&", "&&"));
        QObject::connect(a, &QAction::triggered, notebook, [notebook, i] { show_tab(notebook, i); });
    }
    if (QAction* now = menu->actions().value(notebook->currentIndex())) menu->setActiveAction(now);
    QTabBar* bar = notebook->tabBar();
    menu->popup(bar->isVisible()
                    ? bar->mapToGlobal(bar->tabRect(notebook->currentIndex()).bottomLeft())
                    : notebook->mapToGlobal(QPoint(0, 0)));
}

// True when the key was a notebook key and acted.
bool notebook_key(QWidget* focus, int key) {
    QTabWidget* notebook = notebook_of(focus);
    if (!notebook || notebook->count() == 0) return false;
    const int count = notebook->count();
    const int now = notebook->currentIndex();
    if (index_in(KeyAction::NextTab, key) >= 0) {
        show_tab(notebook, (now + 1) % count);
    } else if (index_in(KeyAction::PreviousTab, key) >= 0) {
        show_tab(notebook, (now + count - 1) % count);
    } else if (const int n = index_in(KeyAction::TabByNumber, key); n >= 0) {
        if (n < count) show_tab(notebook, n);
    } else if (index_in(KeyAction::ChooseTab, key) >= 0) {
        choose_tab(notebook);
    } else {
        return false;
    }
    return true;
}

// The teal ring over a combo or spin box with the focus: the program's style sheet leaves
// their frames to the toolkit's style, whose own focus frame is faint.
class FocusRing : public QWidget {
  public:
    explicit FocusRing(QWidget* control) : QWidget(control) {
        setObjectName("focusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void follow() {
        setGeometry(parentWidget()->rect());
        raise();
        show();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(TEAL), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

bool ringed(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

void show_ring(QWidget* control, bool focused) {
    // Showing or hiding the ring may close a popup, which moves the focus again: the
    // nested call is left to the outer one.
    static bool busy = false;
    if (busy) return;
    const QScopedValueRollback<bool> hold(busy, true);
    // Found by name: without a meta-object of its own, a cast to FocusRing would take any
    // child widget for it (the spin box's own entry, say).
    auto* ring = static_cast<FocusRing*>(
        control->findChild<QWidget*>("focusRing", Qt::FindDirectChildrenOnly));
    if (!focused) {
        if (ring) ring->hide();
        return;
    }
    if (!ring) ring = new FocusRing(control);
    ring->follow();
}

// A list reached by Tab selects its current row (the first when none), so the buttons
// that act on the selected row work at once; the arrows then move the selection.
void select_on_tab(QAbstractItemView* view, Qt::FocusReason reason) {
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
    QItemSelectionModel* selection = view->selectionModel();
    const QAbstractItemModel* model = view->model();
    if (!selection || !model || selection->hasSelection() ||
        view->selectionMode() == QAbstractItemView::NoSelection ||
        model->rowCount(view->rootIndex()) == 0)
        return;
    QModelIndex at = view->currentIndex();
    if (!at.isValid()) at = model->index(0, 0, view->rootIndex());
    selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                       QItemSelectionModel::Rows);
}

void hand_keyboard(QDialog* dialog, bool shown) {
    QPointer<QWidget> to = shown ? dialog : (dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr);
    if (!to) return;
    QTimer::singleShot(0, to, [to] {
        if (!to || !to->isVisible() || to->isActiveWindow()) return;
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != to) return;  // another dialog still holds the keyboard
        to->activateWindow();
    });
}

class KeyboardListener : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        const QEvent::Type type = event->type();
        // Tab in a multi-line box moves on, as everywhere else, rather than typing a tab.
        if (type == QEvent::Polish) {
            if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
                plain->setTabChangesFocus(true);
            else if (auto* rich = qobject_cast<QTextEdit*>(watched))
                rich->setTabChangesFocus(true);
            return false;
        }
        // A window shown takes the keyboard, and the window under a closed dialog takes it
        // back: without a window manager (a kiosk) nobody else gives it.
        if ((type == QEvent::Show || type == QEvent::Hide) && qobject_cast<QDialog*>(watched)) {
            auto* dialog = static_cast<QDialog*>(watched);
            if (dialog->isWindow()) hand_keyboard(dialog, type == QEvent::Show);
            return false;
        }
        if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::Resize) {
            auto* w = static_cast<QWidget*>(watched);
            if (auto* view = qobject_cast<QAbstractItemView*>(w); view && type == QEvent::FocusIn)
                select_on_tab(view, static_cast<QFocusEvent*>(event)->reason());
            if (ringed(w) && (type != QEvent::Resize || w->hasFocus()))
                show_ring(w, type != QEvent::FocusOut);
            return false;
        }
        if (type != QEvent::KeyPress) return false;
        // Only where the key lands first: the event travels up through the parents after.
        auto* w = static_cast<QWidget*>(watched);
        const QWidget* focus = QApplication::focusWidget();
        if ((focus && focus != w && w->isAncestorOf(focus)) || QApplication::activePopupWidget())
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        const int key = combined(e);
        if (auto* button = qobject_cast<QAbstractButton*>(w);
            button && index_in(KeyAction::PressButton, key & ~Qt::KeyboardModifierMask) >= 0 &&
            !(key & Qt::KeyboardModifierMask)) {
            if (!e->isAutoRepeat() && button->isEnabled()) button->click();
            return true;
        }
        return notebook_key(w, key);
    }
};

}  // namespace

void install_keyboard(QApplication& app) {
    if (app.property("duvarinKeyboard").toBool()) return;
    app.setProperty("duvarinKeyboard", true);
    app.installEventFilter(new KeyboardListener(&app));
}

bool focus_first_in(QWidget* root) {
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (root->isAncestorOf(w) && reachable(w)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

QTabWidget* notebook_of(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs;
        if (auto* tabs = qobject_cast<QTabWidget*>(w->property(kDrives).value<QObject*>()))
            return tabs;
        if (w->isWindow()) break;
    }
    return nullptr;
}

bool focus_last_before(QWidget* root) {
    for (QWidget* w = root->previousInFocusChain(); w && w != root; w = w->previousInFocusChain())
        if (!root->isAncestorOf(w) && reachable(w)) {
            w->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    return false;
}

void focus_into(QWidget* root) {
    // Widgets new in a layout show only later: shown now, those not hidden on purpose.
    std::vector<QWidget*> chain;
    for (QWidget* w = root; w && !w->isWindow(); w = w->parentWidget()) chain.push_back(w);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!(*it)->isVisible() && !(*it)->testAttribute(Qt::WA_WState_ExplicitShowHide))
            (*it)->show();
    const QWidget* focus = root->window()->focusWidget();
    if (focus && root->isAncestorOf(focus) && focus->isVisible()) return;
    focus_first_in(root);
}

void tab_order_by_parts(const std::vector<QWidget*>& parts) {
    QWidget* before = nullptr;
    for (QWidget* part : parts) {
        std::vector<QWidget*> inside;  // collected first: the calls below relink the chain
        for (QWidget* w = part->nextInFocusChain(); w && w != part; w = w->nextInFocusChain())
            if (part->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
                inside.push_back(w);
        for (QWidget* w : inside) {
            if (before) QWidget::setTabOrder(before, w);
            before = w;
        }
    }
}

void stands_for_tab_bar(QWidget* chooser, QTabWidget* notebook) {
    chooser->setProperty(kDrives, QVariant::fromValue(static_cast<QObject*>(notebook)));
}

void show_tab(QTabWidget* notebook, int index) {
    notebook->setCurrentIndex(index);
    if (QWidget* page = notebook->widget(index); !page || !focus_first_in(page))
        notebook->tabBar()->setFocus(Qt::TabFocusReason);
}

}  // namespace duvarin::ui
