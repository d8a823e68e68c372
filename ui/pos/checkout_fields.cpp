/*
 * Makes the labelled entries and error lines that the checkout column is assembled from, and
 * empties areas that are filled again. The builders append to the given layout, and widgets they
 * create are owned by the given parent. An error line starts hidden and is then driven by
 * show_error().
 */
#include "ui/pos/checkout_fields.h"
#include "ui/widgets/qt_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"

namespace duvarin::ui::checkout_parts {

QLabel* caption(const QString& text, QVBoxLayout* box, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(ui_font(11, true));
    box->addWidget(l);
    return l;
}

QLineEdit* entry(const QString& name, const QString& text, int point_size, QVBoxLayout* box,
                 QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setFont(ui_font(point_size));
    box->addWidget(e);
    return e;
}

void beside(const QString& caption, QWidget* field, QVBoxLayout* box, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The parameter hides the function of the same name, which would add its label to the vertical
    // box and not to this row.
    auto* l = new QLabel(caption, parent);
    l->setFont(ui_font(11, true));
    // The captions line up; a longer one takes what it needs.
    l->setMinimumWidth(kCaptionWidth);
    row->addWidget(l);
    // The stretch gives the field all the width its caption leaves.
    row->addWidget(field, 1);
    box->addLayout(row);
}

QLineEdit* entry_beside(const QString& caption, const QString& name, const QString& text,
                        QVBoxLayout* box, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setFont(ui_font(11));
    beside(caption, e, box, parent);
    return e;
}

QLabel* error_line(const QString& name, QVBoxLayout* box, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setStyleSheet(QString("color: %1;").arg(RED));
    l->hide();
    box->addWidget(l);
    return l;
}

void clear_area(QWidget* area, QObject* receiver) {
    // Only direct children are taken; whatever they contain goes with them. The area needs a
    // layout if it has any.
    for (QWidget* w : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Until the event loop deletes it, an old widget could still send signals; cutting them
        // keeps it from calling the receiver.
        QObject::disconnect(w, nullptr, receiver, nullptr);
        area->layout()->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
}

void show_error(QLabel* line, const std::string& text) {
    if (!line) return;
    line->setText(qs(text));
    // An empty text hides the line, so one call both sets and clears an error.
    line->setVisible(!text.empty());
}

}  // namespace duvarin::ui::checkout_parts
