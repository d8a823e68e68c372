#include "ui/widgets/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace duvarin::ui {

namespace {

// The system sans-serif by its real name, then colour emoji, then a symbol font for
// what is left (⏻): captions carry emoji, and the system's font configuration may
// prefer a black-and-white symbol font for them. A generic alias as first name would
// let the emoji font draw digits and blanks, hence the real name.
const QStringList& families() {
    static const QStringList list = [] {
        QStringList out{QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family()};
        const QStringList installed = QFontDatabase::families();
        for (const char* f : {"Segoe UI Emoji", "Apple Color Emoji", "Noto Color Emoji",
                              "Segoe UI Symbol", "Symbola"})
            if (installed.contains(f)) out << f;
        return out;
    }();
    return list;
}

}  // namespace

QFont ui_font(int point_size, bool bold) {
    QFont f;
    f.setFamilies(families());
    f.setPointSize(point_size);
    f.setBold(bold);
    return f;
}

QFont mono_font(int point_size) {
    QFont f("Courier New", point_size);
    f.setStyleHint(QFont::Monospace);
    return f;
}

}  // namespace duvarin::ui
