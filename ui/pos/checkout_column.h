#pragma once
// The Sell tab's right-hand column: the figures, the order discount, the payment method
// and its amounts, the customer (and prescription and staff fields where the business
// needs them), "Complete sale" and the receipt area.
#include <QWidget>

#include "sales/cart_line.h"
#include "widgets/page_context.h"

namespace duvarin {
struct SellView;
}

namespace duvarin::ui {

class CheckoutColumn : public QWidget {
    Q_OBJECT
  public:
    CheckoutColumn(const PageContext& ctx, const SellView& view, QWidget* parent);

    // Recomputes the figures from the session's cart: after every cart change.
    void refresh_figures();
    QString customer() const;
    void set_customer(const QString& name);
    // Puts the focus in the amount received (the first amount entry of the method).
    void focus_amount();

  signals:
    // The sale was recorded; `sold` is the cart it was made of. The session's cart is
    // empty and its last receipt is the new one; the page is to be rebuilt.
    void completed(const duvarin::Cart& sold);
};

}  // namespace duvarin::ui
