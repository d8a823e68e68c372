/*
 * Paints a label through its style sheet and sends a left mouse press or an accepted key down one
 * path, press(), which emits clicked() and then runs the stored command. The pointer entering or
 * leaving switches between the two kept colours by rebuilding that style sheet. Focus changes only
 * ask for a repaint, and paintEvent() draws the ring over the finished label.
 */
#include "ui/widgets/flat_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/fonts.h"
#include "ui/widgets/layout_place.h"
#include "ui/widgets/palette.h"

namespace duvarin::ui {

FlatButton::FlatButton(const QString& text, std::function<void()> command, const FlatStyle& style,
                       QWidget* parent)
    : QLabel(text, parent),
      command_(std::move(command)),
      resting_(style.bg),
      hover_(style.hover.isEmpty() ? style.bg : style.hover),
      fg_(style.fg),
      padx_(style.padx),
      pady_(style.pady) {
    setFont(ui_font(style.point_size, style.bold));
    setAlignment(style.align | Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);  // a click leaves the focus where it was
    if (style.width > 0) setFixedWidth(style.width);
    paint(resting_);
}

// Stores the pair only: the background on screen stays until paint() is called or the pointer next
// enters or leaves.
void FlatButton::set_colours(const QString& resting, const QString& hover) {
    resting_ = resting;
    hover_ = hover;
}

void FlatButton::paint(const QString& bg) {
    painted_ = bg;
    // A style sheet takes vertical padding first, so pady_ fills %3: the default 14 and 8 give
    // "padding: 8px 14px".
    setStyleSheet(QString("QLabel { background: %1; color: %2; padding: %3px %4px; }")
                      .arg(bg, fg_)
                      .arg(pady_)
                      .arg(padx_));
}

void FlatButton::press() {
    emit clicked();
    if (command_) command_();
}

void FlatButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QLabel::mousePressEvent(e);
    press();
}

void FlatButton::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const bool presses = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Keypad Enter carries the keypad modifier, so that one is ignored; Ctrl+Enter still goes to
    // QLabel.
    if (!presses || (e->modifiers() & ~Qt::KeypadModifier)) return QLabel::keyPressEvent(e);
    // Repeats of a held key are swallowed, so holding Enter runs the command once.
    if (!e->isAutoRepeat()) press();
}

void FlatButton::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    // A teal ring with a white line inside shows on light and dark colours alike.
    QPainter p(this);
    // Inset by 1, the 2-pixel pen covers 0 to 2 from the edge; the white line at 2.5 covers 2 to
    // 3.
    p.setPen(QPen(QColor(TEAL), 2));
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
}

void FlatButton::focusInEvent(QFocusEvent* e) {
    QLabel::focusInEvent(e);
    update();
}

void FlatButton::focusOutEvent(QFocusEvent* e) {
    QLabel::focusOutEvent(e);
    update();
}

void FlatButton::enterEvent(QEnterEvent* e) {
    paint(hover_);
    QLabel::enterEvent(e);
}

void FlatButton::leaveEvent(QEvent* e) {
    paint(resting_);
    QLabel::leaveEvent(e);
}

FlatButton* flat_btn(QWidget* parent, const QString& text, std::function<void()> command,
                     const FlatStyle& style) {
    auto* b = new FlatButton(text, std::move(command), style, parent);
    place(b, parent);
    return b;
}

}  // namespace duvarin::ui
