#pragma once
// The "Commission rates" window: the providers' bands by kind, with add, delete and a
// reset to the built-in tables. It reloads only its own list.
#include <string>

class QWidget;

namespace duvarin::ui {

// The band limits are named in `currency`, the currency of the amounts they are matched to.
// Changes to the bands name `username` as who asked; each needs a manager's approval.
void open_commission_rates_window(QWidget* parent, const std::string& currency,
                                  const std::string& username);

}  // namespace duvarin::ui
