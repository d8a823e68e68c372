#pragma once
// Reprinting a past sale's receipt from a sales list.
#include <cstdint>
#include <optional>

class QWidget;

namespace duvarin::ui {

// Opens the print window with the reprint of the sale (its row id); with none selected
// or no such sale, says so in a box.
void reprint_sale(QWidget* parent, std::optional<std::int64_t> sale_id);

}  // namespace duvarin::ui
