#pragma once
// What the Tables and Rooms tabs share: the grey line with its button at the right, and
// the row of buttons under the list.
#include <QString>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace duvarin::ui {

// The grey line and, at the right, its button.
QPushButton* tab_intro(QWidget* parent, QVBoxLayout* column, const QString& line,
                       const QString& line_name, const QString& button, const QString& button_name,
                       std::function<void()> action);

QPushButton* tab_action(QWidget* parent, QHBoxLayout* row, const QString& text,
                        const QString& object_name, std::function<void()> action);

}  // namespace duvarin::ui
