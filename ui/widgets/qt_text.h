#pragma once
// The one bridge from the logic layer's UTF-8 text to the screens' QString.
#include <QString>
#include <string>

namespace duvarin::ui {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace duvarin::ui
