#pragma once
// The add form's shape for a business: which fields it shows, in which rows, with which
// labels, kinds and first values. Qt-free so it can be tested as a table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/inventory/new_product.h"

namespace duvarin::ui {

inline constexpr const char* NO_SUPPLIER = "— none —";

enum class AddFieldKind { Entry, Combo, Check, Date };

struct AddField {
    std::string key;  // the NewProduct member it fills
    std::string label;
    AddFieldKind kind = AddFieldKind::Entry;
    std::vector<std::string> values;  // a combo's choices
    std::string initial;              // an entry's text or a combo's first choice
    int row = 1;                      // four fields at most to a row
    bool operator==(const AddField&) const = default;
};

struct AddFormShape {
    std::string title;
    std::vector<AddField> fields;
    bool service_hint = false;      // under row 4: what a service is
    bool medicine_heading = false;  // above row 5
};

AddFormShape add_form_shape(const AddProductView& view);

// The supplier behind the supplier combo's choice at `index` (0 is "— none —").
std::optional<std::int64_t> supplier_at(const AddProductView& view, int index);

}  // namespace duvarin::ui
