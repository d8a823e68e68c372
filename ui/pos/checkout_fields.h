#pragma once
// The small parts the checkout column's files share: its width, its labelled entries and
// error lines, and emptying an area that is built again.
#include <QString>
#include <string>

class QLabel;
class QLineEdit;
class QObject;
class QVBoxLayout;
class QWidget;

namespace duvarin::ui::checkout_parts {

inline constexpr int kWidth = 458;
// The least width of a caption beside its field.
inline constexpr int kCaptionWidth = 118;

inline std::string s(const QString& t) {
    return t.toStdString();
}

QLabel* caption(const QString& text, QVBoxLayout* box, QWidget* parent);
QLineEdit* entry(const QString& name, const QString& text, int point_size, QVBoxLayout* box,
                 QWidget* parent);
// A caption with its field on one row, so the column fits a small window's height.
void beside(const QString& caption, QWidget* field, QVBoxLayout* box, QWidget* parent);
// The same with a new entry as the field.
QLineEdit* entry_beside(const QString& caption, const QString& name, const QString& text,
                        QVBoxLayout* box, QWidget* parent);
// A red line under a field saying why its number cannot be used; hidden while it can.
QLabel* error_line(const QString& name, QVBoxLayout* box, QWidget* parent);
// Empties an area that is built again. Its widgets go later: the entry whose Enter
// completed the sale is still handling that key.
void clear_area(QWidget* area, QObject* receiver);
void show_error(QLabel* line, const std::string& text);

}  // namespace duvarin::ui::checkout_parts
