#pragma once
// The "Commission rates" window: the providers' bands by kind, with add, delete and a
// reset to the built-in tables. It reloads only its own list.
class QWidget;

namespace duvarin::ui {

void open_commission_rates_window(QWidget* parent);

}  // namespace duvarin::ui
