#include "ui/widgets/form_parts.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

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

WhileBusy::WhileBusy(QWidget* button) : button_(button) {
    if (button_) button_->setEnabled(false);
}

WhileBusy::~WhileBusy() {
    if (button_) button_->setEnabled(true);
}

}  // namespace duvarin::ui
