#pragma once
// Reprinting a past sale's receipt, or a return's credit note, from a sales list.
#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace duvarin::ui {

// Opens the print window with the reprint of the sale (its row id); with none selected
// or no such sale, says so in a box.
void reprint_sale(QWidget* parent, std::optional<std::int64_t> sale_id);

// Opens the print window with the reprint of the return's credit note (by its reference);
// with no such return, says so in a box.
void reprint_credit_note(QWidget* parent, const std::string& return_ref);

}  // namespace duvarin::ui
