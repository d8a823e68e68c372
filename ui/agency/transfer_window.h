#pragma once
// The "Transfer between accounts" window: moves money from one account to another, with
// an optional fee that also leaves the sender.
#include <functional>
#include <string>
#include <vector>

#include "core/agency/float_accounts.h"

class QWidget;

namespace duvarin::ui {

inline constexpr const char* TRANSFER_NUMBERS_WARNING =
    "Enter numbers for the amount and the fee.";
inline constexpr const char* TRANSFER_NEGATIVE_WARNING = "The amount and the fee cannot be below 0.";

// Opens the window over `parent`, its amount named in `currency`; after a transfer it
// closes and calls `done`.
void open_transfer_window(QWidget* parent, const std::vector<FloatAccount>& accounts,
                          const std::string& currency, const std::string& username,
                          std::function<void()> done);

}  // namespace duvarin::ui
