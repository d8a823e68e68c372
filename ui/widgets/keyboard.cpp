#include "ui/widgets/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "ui/widgets/program_keys.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

namespace {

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
    menu->popup(bar->mapToGlobal(bar->tabRect(notebook->currentIndex()).bottomLeft()));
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

class KeyboardListener : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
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
        if (w->isWindow()) break;
    }
    return nullptr;
}

void show_tab(QTabWidget* notebook, int index) {
    notebook->setCurrentIndex(index);
    if (QWidget* page = notebook->widget(index); !page || !focus_first_in(page))
        notebook->tabBar()->setFocus(Qt::TabFocusReason);
}

}  // namespace duvarin::ui
