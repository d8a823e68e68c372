#include "ui/widgets/later_view.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QLabel>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <vector>

#include "ui/widgets/fonts.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {
// Reads run on a pool of their own so a long one never waits behind other pooled work.
QThreadPool& read_pool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}
int pending = 0;  // reads started and not yet delivered or dropped
}  // namespace

void run_off_screen(QObject* owner, std::function<std::function<void()>()> work) {
    using Done = std::function<void()>;
    // The watcher belongs to the owner: deleting the owner deletes it, and then nothing is
    // delivered to a widget that no longer exists.
    auto* watcher = new QFutureWatcher<Done>(owner);
    ++pending;
    auto delivered = std::make_shared<bool>(false);
    QObject::connect(watcher, &QFutureWatcher<Done>::finished, owner, [watcher, delivered] {
        *delivered = true;
        --pending;
        Done done = watcher->result();
        watcher->deleteLater();
        done();
    });
    QObject::connect(watcher, &QObject::destroyed, [delivered] {
        if (!*delivered) --pending;
    });
    watcher->setFuture(QtConcurrent::run(&read_pool(), std::move(work)));
}

void settle_off_screen_reads() {
    while (pending > 0 || read_pool().activeThreadCount() > 0) {
        read_pool().waitForDone(50);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool off_screen_reads_pending() {
    return pending > 0;
}

void tab_order_in_place(QWidget* holder) {
    auto reachable = [](const QWidget* w) {
        return w->focusPolicy() != Qt::NoFocus && !w->focusProxy();
    };
    // The last control before the holder in the order: setTabOrder needs one that takes focus.
    QWidget* before = nullptr;
    for (QWidget* w = holder->previousInFocusChain(); w != holder; w = w->previousInFocusChain())
        if (!holder->isAncestorOf(w) && reachable(w)) {
            before = w;
            break;
        }
    if (!before) return;
    std::vector<QWidget*> inside;  // in the order they were made
    for (QWidget* w = holder->nextInFocusChain(); w != holder; w = w->nextInFocusChain())
        if (holder->isAncestorOf(w) && reachable(w)) inside.push_back(w);
    for (QWidget* w : inside) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

QWidget* working_note(QWidget* parent) {
    auto* note = new QLabel("Working…", parent);
    note->setObjectName("workingNote");
    set_role(note, TextRole::Hint);
    note->setStyleSheet("padding: 16px;");
    note->setFont(ui_font(11));
    return note;
}

}  // namespace duvarin::ui
