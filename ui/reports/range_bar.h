#pragma once
// The bar over a report list: "From" and "To" date fields (the first of this month and
// today) and the button that shows the range.
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace duvarin::ui {

struct RangeBar {
    QLineEdit* from;
    QLineEdit* to;
    QPushButton* show;
    QHBoxLayout* row;  // more parts may follow the button
};

// Object names: `prefix` + "FromEntry", "ToEntry", "ShowButton".
RangeBar range_bar(QWidget* parent, QVBoxLayout* body, const QString& prefix,
                   const QString& button_text);

}  // namespace duvarin::ui
