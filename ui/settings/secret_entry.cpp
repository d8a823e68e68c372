/*
 * Hides an entry's text and ties a check box to its echo mode; the text itself never changes.
 */
#include "ui/settings/secret_entry.h"

#include <QCheckBox>
#include <QLineEdit>

namespace duvarin::ui {

QCheckBox* mask_with_show(QLineEdit* entry, const QString& show_name, QWidget* parent) {
    entry->setEchoMode(QLineEdit::Password);
    auto* show = new QCheckBox("Show", parent);
    show->setObjectName(show_name);
    // The entry is the context object, so the connection ends with it.
    QObject::connect(show, &QCheckBox::toggled, entry, [entry](bool on) {
        entry->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    return show;
}

}  // namespace duvarin::ui
