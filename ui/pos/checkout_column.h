#pragma once
// The Sell tab's right-hand column: the figures, the order discount, the payment method
// and its amounts, the customer (and prescription and staff fields where the business
// needs them), "Complete sale" and the receipt area. Built in checkout_column.cpp; the
// payment part, the completion and the receipt area have files of their own.
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/sales/cart_line.h"
#include "ui/widgets/page_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace duvarin {
struct SellView;
}

namespace duvarin::ui {

class FigureLabel;
class FlatButton;
struct CheckoutEntries;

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
    // Its width: the full one where the window has room; narrower, the large figures
    // are drawn smaller so they still fit.
    void fit_width(int width);
    // "✅  Complete sale": ignored while a completion is still being handled.
    void complete_sale();
    // Opens the print window with the last receipt; nothing when there is none.
    void print_receipt();

  signals:
    // The sale was recorded; `sold` is the cart it was made of. The session's cart is
    // empty and its last receipt is the new one; the Sell tab is to be rebuilt, and the
    // whole page when `other_tabs_changed` (a debt was left or a tab settled).
    void completed(const duvarin::Cart& sold, bool other_tabs_changed);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_payment_area();
    void apply_type_sizes();
    void build_receipt_area();
    void show_receipt();
    // Scrolls the new receipt's actions into sight.
    void reveal_receipt();
    CheckoutEntries entries() const;
    void checkout();
    void reset_fields();
    void save_receipt();

    PageContext ctx_;
    std::string currency_;
    double vat_rate_;
    bool pharmacy_;
    bool staff_shown_;

    QLineEdit* discount_ = nullptr;
    QLabel* discount_error_ = nullptr;
    FigureLabel* total_ = nullptr;
    QLabel* memo_ = nullptr;
    QComboBox* method_ = nullptr;
    QWidget* payment_area_ = nullptr;
    QComboBox* provider_ = nullptr;
    QLineEdit* momo_ref_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLabel* amount_error_ = nullptr;
    QLineEdit* other_ = nullptr;
    QLabel* other_error_ = nullptr;
    FigureLabel* change_ = nullptr;
    QLineEdit* prescriber_ = nullptr;
    QLineEdit* rx_no_ = nullptr;
    QLineEdit* customer_ = nullptr;
    QComboBox* staff_ = nullptr;
    QLabel* drawer_ = nullptr;
    FlatButton* complete_ = nullptr;
    // The receipt's actions; none while no receipt is shown.
    FlatButton* print_ = nullptr;
    FlatButton* save_ = nullptr;
    QWidget* receipt_area_ = nullptr;
    // Set from the click until the result has been handled and the events queued
    // meanwhile (a double click, a held Enter) have been let through unanswered.
    bool busy_ = false;
    bool compact_ = false;
    // The column was scrolled down to the receipt after a sale.
    bool receipt_revealed_ = false;
};

}  // namespace duvarin::ui
