/*
 * Makes buttons that leave Enter alone until dialog_main_button() picks one for it.
 */
#include "ui/widgets/push_button.h"

#include <QBoxLayout>
#include <QPushButton>

#include "ui/widgets/appearance.h"

namespace duvarin::ui {

QPushButton* push_button(QWidget* parent, const QString& caption, const QString& object_name) {
    // Qt takes a single & as a shortcut mark, so "Save & print" is passed as "Save && print" to
    // show as written.
    auto* b = new QPushButton(QString(caption).replace("&", "&&"), parent);
    b->setObjectName(object_name);
    // Inside a dialog a button is auto-default unless told otherwise, and with the focus it would
    // take Enter from the main button.
    b->setAutoDefault(false);
    return b;
}

QPushButton* push_button(QWidget* parent, QBoxLayout* row, const QString& caption,
                         const QString& object_name, bool primary) {
    QPushButton* b = push_button(parent, caption, object_name);
    if (primary) mark(b, STYLE_PRIMARY);
    row->addWidget(b);
    return b;
}

void dialog_main_button(QPushButton* b) {
    b->setDefault(true);
}

}  // namespace duvarin::ui
