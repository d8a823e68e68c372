#pragma once
// A read-only combo of products by name that gives the chosen product's id. It holds the
// whole catalogue in one light model, so a shop of 100,000 products builds it at once.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/inventory/movements.h"

class QComboBox;
class QString;
class QWidget;

namespace duvarin::ui {

// The first product is chosen when there is any.
QComboBox* product_combo(QWidget* parent, std::vector<ProductChoice> products,
                         const QString& object_name);
// The id of the chosen product; nothing when the combo is empty.
std::optional<std::int64_t> chosen_product(const QComboBox* combo);

}  // namespace duvarin::ui
