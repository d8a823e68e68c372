#pragma once
// The Sell tab: product search, barcode entry, quick-tap buttons, the cart and the
// checkout column.
#include "core/sales/sell_view.h"
#include "ui/pos/sell_keys.h"
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class CartPanel;
class CheckoutColumn;
class ProductPicker;

class SellTab : public ViewWidget<SellView> {
  public:
    SellTab(const PageContext& ctx, QWidget* parent);

  protected:
    SellView load() override;
    void show_view(const SellView& view) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // What a shortcut of the keys table does (see sell_keys.h).
    void act(SellAction action);
    // Writes the cart to the served tab and frees the till.
    void hold();
    void add(const SellProduct& product, double qty);
    void scan(const QString& code);
    // Adds one of the product with this code; false when no product has it (true also
    // when the look-up failed and said why).
    bool add_code(const QString& code);

    bool pharmacy_ = false;
    bool focused_once_ = false;
    std::shared_ptr<SellCatalogue> catalogue_;
    ProductPicker* picker_ = nullptr;
    CartPanel* cart_ = nullptr;
    CheckoutColumn* checkout_ = nullptr;
};

}  // namespace duvarin::ui
