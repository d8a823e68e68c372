#include "ui/widgets/form_parts.h"

#include <QApplication>
#include <QFrame>
#include <QTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

#include "ui/widgets/fonts.h"
#include "ui/widgets/scrollable.h"

namespace duvarin::ui {

QVBoxLayout* form_column(QWidget* parent, QVBoxLayout* body) {
    // It scrolls rather than squeezing its parts on a small window.
    auto* holder = new QWidget(parent);
    body->addWidget(holder, 1);
    QWidget* column = scrollable(holder);
    // Sideways only when the window is narrower than the widest list's columns.
    scrollable_of(column)->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(20, 10, 20, 10);
    v->setSpacing(8);
    return v;
}

WhiteBox white_box(QWidget* parent, const QString& title, const QString& object_name) {
    auto* box = new QFrame(parent);
    box->setObjectName(object_name);
    box->setStyleSheet(QString("QFrame#%1 { background: white; border: 1px solid #e3e3e0; }")
                           .arg(object_name));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(14, 10, 14, 12);
    auto* heading = new QLabel(title, box);
    heading->setObjectName(object_name + "Title");
    heading->setFont(ui_font(11, true));
    v->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    v->addLayout(grid);
    return {box, grid};
}

LabelledGrid::LabelledGrid(QWidget* owner, QVBoxLayout* into, Qt::Alignment caption_align)
    : owner_(owner), grid_(new QGridLayout), caption_align_(caption_align) {
    grid_->setVerticalSpacing(6);
    grid_->setColumnStretch(1, 1);
    into->addLayout(grid_);
}

void LabelledGrid::row(const QString& caption, QWidget* field) {
    grid_->addWidget(new QLabel(caption, owner_), next_, 0, caption_align_);
    grid_->addWidget(field, next_++, 1);
}

QLineEdit* LabelledGrid::entry(const QString& caption, const QString& name, const QString& value) {
    auto* e = new QLineEdit(value, owner_);
    e->setObjectName(name);
    row(caption, e);
    return e;
}

namespace {
// The page the window shows the button in (the shell's "page"), else its window.
QWidget* page_of(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->objectName() == "page" || p->isWindow()) return p;
    return nullptr;
}
}  // namespace

WhileBusy::WhileBusy(QWidget* button) : button_(button) {
    if (!button_) return;
    had_focus_ = button_->hasFocus();
    name_ = button_->objectName();
    window_ = button_->window();
    page_ = page_of(button_);
    button_->setEnabled(false);
    if (had_focus_) moved_to_ = QApplication::focusWidget();
}

WhileBusy::~WhileBusy() {
    if (button_) button_->setEnabled(true);
    if (had_focus_) give_focus_back();
}

void WhileBusy::give_focus_back() {
    QWidget* now = QApplication::focusWidget();
    const bool on_purpose = now && now != moved_to_ && page_ && page_->isAncestorOf(now);
    if (on_purpose) return;
    if (button_ && button_->isVisible() && button_->isEnabled()) {
        button_->setFocus(Qt::OtherFocusReason);  // a window not active takes it when it is
        return;
    }
    // Its page is being built again (its read may run off the screen's thread): the new
    // button takes the focus once it shows, if nobody has put the focus in the page first.
    if (!window_ || name_.isEmpty()) return;
    auto* wait = new QTimer(window_);
    wait->setInterval(20);
    auto tries = std::make_shared<int>(50);  // about a second
    QObject::connect(wait, &QTimer::timeout, window_, [wait, tries, window = window_,
                                                       page = page_, name = name_] {
        QWidget* now = QApplication::focusWidget();
        const bool taken = now && page && page->isAncestorOf(now) && now->objectName() != name;
        for (QWidget* w : window->findChildren<QWidget*>(name))
            if (!taken && w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                *tries = 0;
                break;
            }
        if (taken || --*tries <= 0) wait->deleteLater();
    });
    wait->start();
}

}  // namespace duvarin::ui
