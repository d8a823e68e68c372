#pragma once
// The title at the top of a page.
class QLabel;
class QString;
class QWidget;

namespace duvarin::ui {

// 18-point bold, left-aligned, 20 px from the left, 16 above and 10 below.
QLabel* header(QWidget* parent, const QString& text);

}  // namespace duvarin::ui
