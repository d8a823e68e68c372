#include "ui/widgets/flat_button.h"

#include <QMouseEvent>

#include "ui/widgets/fonts.h"
#include "ui/widgets/layout_place.h"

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
    if (style.width > 0) setFixedWidth(style.width);
    paint(resting_);
}

void FlatButton::set_colours(const QString& resting, const QString& hover) {
    resting_ = resting;
    hover_ = hover;
}

void FlatButton::paint(const QString& bg) {
    painted_ = bg;
    setStyleSheet(QString("QLabel { background: %1; color: %2; padding: %3px %4px; }")
                      .arg(bg, fg_)
                      .arg(pady_)
                      .arg(padx_));
}

void FlatButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QLabel::mousePressEvent(e);
    emit clicked();
    if (command_) command_();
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
