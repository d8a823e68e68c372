#pragma once
// The "Day close — float check" window: the counted balance of each account against its
// book, recorded and logged.
#include <functional>
#include <string>
#include <vector>

#include "core/agency/float_accounts.h"

class QWidget;

namespace duvarin::ui {

// Opens the window over `parent`; after a close it shows the result and calls `done`.
void open_day_close_window(QWidget* parent, const std::vector<FloatAccount>& accounts,
                           const std::string& username, std::function<void()> done);

}  // namespace duvarin::ui
