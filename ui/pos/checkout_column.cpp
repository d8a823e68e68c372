#include "pos/checkout_column.h"

#include "sales/sell_view.h"

namespace duvarin::ui {

// Placeholder until the checkout column lands.
CheckoutColumn::CheckoutColumn(const PageContext&, const SellView&, QWidget* parent) : QWidget(parent) {
    setObjectName("checkoutColumn");
}
void CheckoutColumn::refresh_figures() {}
QString CheckoutColumn::customer() const { return "Walk-in"; }
void CheckoutColumn::set_customer(const QString&) {}
void CheckoutColumn::focus_amount() {}

}  // namespace duvarin::ui
