#pragma once
// What the Tables and Rooms tabs share: the grey line with its button at the right.
#include <QString>
#include <functional>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace duvarin::ui {

// The grey line and, at the right, its button.
QPushButton* tab_intro(QWidget* parent, QVBoxLayout* column, const QString& line,
                       const QString& line_name, const QString& button, const QString& button_name,
                       std::function<void()> action);

}  // namespace duvarin::ui
