#include "ui/shell/toolkit_scale.h"

#include <QByteArray>
#include <QtGlobal>

#include "core/store/display_scale.h"
#include "core/store/value.h"

namespace duvarin::ui {

namespace {
std::optional<QByteArray>& started_with() {
    static std::optional<QByteArray> v;
    return v;
}
}  // namespace

std::optional<double> scale_factor(const std::optional<std::string>& stored) {
    if (!stored) return std::nullopt;
    auto v = read_number(*stored);
    if (!v || *v <= 0 || *v == 1.0) return std::nullopt;
    return *v;
}

void apply_display_scale() {
    try {
        // Read from this device's own file, on a client till too; never creates it.
        auto factor = scale_factor(read_display_scale());
        if (!factor) return;
        QByteArray before = qgetenv("QT_SCALE_FACTOR");
        started_with() = before;
        bool ok = false;
        double current = before.toDouble(&ok);
        if (!ok || current <= 0) current = 1.0;
        qputenv("QT_SCALE_FACTOR", QByteArray::number(current * *factor));
    } catch (...) {
        // Not a number, no database, a damaged file: the normal size.
    }
}

void restore_toolkit_scale() {
    auto& v = started_with();
    if (!v) return;
    if (v->isEmpty())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", *v);
}

}  // namespace duvarin::ui
