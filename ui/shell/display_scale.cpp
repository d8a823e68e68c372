#include "shell/display_scale.h"

#include <QByteArray>
#include <QtGlobal>
#include <filesystem>

#include "network/net_config.h"
#include "store/db.h"
#include "store/paths.h"
#include "store/value.h"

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
        // A client till's settings live on the Main till, which is not reachable yet, and
        // a missing file would be created here before start-up decides to.
        if (is_client() || !std::filesystem::exists(db_path())) return;
        auto factor = scale_factor(get_setting("ui_scale"));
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
