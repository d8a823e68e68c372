#pragma once
// Small steps the report and workbook tab tests share: press a named button and wait for
// the reads it starts, read a named label, read back an exported file.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QtTest/QtTest>

#include "tests/ui/support/ui_world.h"

namespace duvarin::ui::testing {

inline QString file_text(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    return QString::fromUtf8(f.readAll());
}

inline void click(QWidget* root, const QString& name) {
    auto* b = find<QPushButton>(root, name);
    QVERIFY2(b, qPrintable(name));
    b->click();
    settle();
}

inline QString label_text(QWidget* root, const QString& name) {
    auto* l = find<QLabel>(root, name);
    return l ? l->text() : QString("(none)");
}

}  // namespace duvarin::ui::testing
