#pragma once
// A date entry ("YYYY-MM-DD") with a calendar button beside it.
class QLineEdit;
class QWidget;

namespace duvarin::ui {

struct DateField {
    QWidget* holder;
    QLineEdit* entry;
};

// `width` in characters.
DateField date_field(QWidget* parent, int width = 14);

}  // namespace duvarin::ui
