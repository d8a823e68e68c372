#pragma once
// The Products tab: stock value, low stock, expiry notes, the product list with its
// category filter, and restock, edit, deactivate and the CSV import and template.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/inventory/product_list.h"
#include "ui/widgets/page_widget.h"
#include "ui/widgets/table_model.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace duvarin::ui {

class ProductsTab : public ViewWidget<ProductsView> {
  public:
    ProductsTab(const PageContext& ctx, QWidget* parent);

    // Shows the rows of one category ("All": every row) from those already read.
    void filter(const QString& category);
    void restock_selected();
    void edit_selected();
    void deactivate_selected();
    void import_csv();
    void save_template();

  protected:
    ProductsView load() override;
    void show_view(const ProductsView& view) override;

  private:
    // Reads the list again, keeping the filter and selecting this product when shown.
    void rebuild(std::optional<std::int64_t> select);
    std::optional<std::int64_t> selected_id() const;
    // Selects and shows the product when the list shows it.
    bool show_product(std::int64_t id);
    // Enter in the code entry: selects the product with that barcode or SKU, as a scanner
    // types it.
    void find_code();

    std::shared_ptr<const std::vector<ProductListRow>> rows_;
    QString category_ = "All";
    std::optional<std::int64_t> reselect_;
    TableModel<const ProductListRow*>* model_ = nullptr;
    QTreeView* list_ = nullptr;
    QComboBox* filter_ = nullptr;
    QLineEdit* qty_ = nullptr;
    QLineEdit* find_ = nullptr;
    QPushButton *restock_ = nullptr, *edit_ = nullptr, *deactivate_ = nullptr,
                *import_ = nullptr, *template_ = nullptr;
};

}  // namespace duvarin::ui
