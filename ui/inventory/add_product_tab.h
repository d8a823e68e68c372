#pragma once
// The Add Product tab: the form for a new product or service, built from the business's
// field table; it clears after each save so the next one can be typed at once.
#include <vector>

#include "ui/inventory/add_product_fields.h"
#include "ui/widgets/page_widget.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class AddProductTab : public ViewWidget<AddProductView> {
  public:
    AddProductTab(const PageContext& ctx, QWidget* parent);

    void add();
    // Every field back to its state when the form was built; the cursor in the name.
    void clear_form();

  protected:
    AddProductView load() override;
    void show_view(const AddProductView& view) override;

  private:
    struct Field {
        AddField def;
        QLineEdit* entry = nullptr;  // an entry, or a date field's entry
        QComboBox* combo = nullptr;
        QCheckBox* check = nullptr;
    };
    void reset_fields();
    NewProduct typed() const;
    const Field* field(const std::string& key) const;

    AddProductView view_;
    std::vector<Field> fields_;
    QPushButton* add_ = nullptr;
};

}  // namespace duvarin::ui
