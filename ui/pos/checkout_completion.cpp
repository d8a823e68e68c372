/*
 * Turns the filled-in column into a recorded sale. A click or key reaches complete_sale(), which
 * locks the button and runs checkout(). That gathers the entries, checks them, asks for a manager
 * where the discount needs one, and records the sale. Until the sale is recorded, each early
 * return leaves the cart and the fields as they were. Afterwards the receipt is stored, the
 * session's cart and tab are cleared, the fields are reset, and completed() is emitted last.
 */
#include "ui/pos/checkout_column.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "ui/pos/checkout_fields.h"
#include "ui/widgets/qt_text.h"
#include "ui/pos/checkout_rules.h"
#include "core/sales/checkout.h"
#include "core/sales/receipt.h"
#include "core/store/money.h"
#include "core/store/payment_method.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

using namespace checkout_parts;

bool CheckoutColumn::eventFilter(QObject* watched, QEvent* event) {
    // The coloured buttons act on Enter and Space as push buttons do, and show the focus.
    auto* button = qobject_cast<FlatButton*>(watched);
    // `button` is not null past the first test, so print_ and save_ cannot match by accident while
    // no receipt is shown.
    if (!button || (button != complete_ && button != print_ && button != save_))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (button == complete_) complete_sale();
            else if (button == print_) print_receipt();
            else save_receipt();
            // The key is consumed here, so the button does not handle the same press as well.
            return true;
        }
    } else if (button != complete_ && event->type() == QEvent::FocusIn) {
        button->paint(button->hover());
    } else if (button != complete_ && event->type() == QEvent::FocusOut) {
        button->paint(button->resting());
    }
    return QWidget::eventFilter(watched, event);
}

void CheckoutColumn::complete_sale() {
    if (busy_) return;
    busy_ = true;
    complete_->setEnabled(false);
    complete_->paint(HINT);
    // Dialogs and the receivers of completed() run inside checkout() and may destroy this column;
    // the guarded pointer tells whether any member may still be touched.
    QPointer<CheckoutColumn> self(this);
    checkout();
    if (!self) return;
    // Clicks and keys that queued up meanwhile arrive before this and find it still busy.
    QTimer::singleShot(0, this, [this] {
        busy_ = false;
        complete_->setEnabled(true);
        complete_->paint(complete_->resting());
    });
}

void CheckoutColumn::checkout() {
    Session& session = ctx_.session;
    const CheckoutEntries in = entries();
    const CheckoutFigures f = checkout_figures(session.cart, in, vat_rate_, currency_);
    if (auto refusal = completion_refusal(session.cart, in, f, currency_)) {
        dialogs().warning(this, qs(*refusal));
        return;
    }
    const SessionUser user = session.user.value_or(SessionUser{});
    CheckoutRequest request;
    if (discount_needs_approval(user.role, f.totals.discount)) {
        auto manager = dialogs().manager_approval(
            this, "Approve discount of " + qs(money_in(currency_, f.totals.discount)));
        // Without an approval nothing has been recorded or cleared, so the cashier can change the
        // discount and try again.
        if (!manager) return;
        request.approval = manager->approval;
    }
    request.cashier_username = user.username;
    request.tab_id = session.active_tab_id;
    // A copy, so a failed sale leaves the session's cart whole; the receipt is later built from
    // this same copy.
    request.cart = session.cart;
    SaleDetails& d = request.details;
    const QString typed_customer = customer_->text().trimmed();
    d.customer_name = typed_customer.isEmpty() ? "Walk-in" : s(typed_customer);
    d.method = in.method;
    d.paid = f.paid;
    d.served_by = display_name(user);
    d.order_disc = f.totals.discount;
    // These fields exist only for some businesses or payment methods; a null one leaves its detail
    // at the default.
    if (prescriber_) d.rx_presc = s(prescriber_->text());
    if (rx_no_) d.rx_no = s(rx_no_->text());
    if (provider_) d.momo_provider = s(provider_->currentText());
    if (momo_ref_) d.momo_ref = s(momo_ref_->text().trimmed());
    if (staff_) d.staff = s(staff_->currentText().trimmed());

    std::optional<SaleResult> sale = guarded_value(this, [&] { return complete_checkout(request); });
    if (!sale) return;

    ReceiptFigures r;
    r.ref = sale->ref;
    // Totals, change and balance come from the recorded result, while the discount and the amount
    // paid are the ones sent with the request.
    r.subtotal = sale->subtotal;
    r.vat_amount = sale->vat;
    r.total = sale->total;
    r.order_disc = f.totals.discount;
    r.method = d.method;
    r.paid = f.paid;
    r.change = sale->change;
    r.customer_name = d.customer_name;
    r.served_by = d.served_by;
    r.balance = sale->balance;
    r.rx_presc = d.rx_presc;
    r.rx_no = d.rx_no;
    r.momo_provider = d.momo_provider;
    r.momo_ref = d.momo_ref;
    // The sale is recorded whatever happens to its receipt: the cart goes in any case, so
    // it can never be sold a second time.
    std::optional<std::string> text =
        guarded_value(this, [&] { return build_receipt_text(request.cart, r); });
    if (text)
        session.last_receipt = LastReceipt{*text, sale->ref};
    else
        session.last_receipt.reset();
    Cart sold = std::move(session.cart);
    // A moved-from cart has no guaranteed contents, so it is emptied explicitly, before
    // reset_fields() works out the figures again.
    session.cart.clear();
    session.active_tab_id.reset();
    reset_fields();
    show_receipt();
    reveal_receipt();
    // The tab is read from the request because the session's was just reset. A balance of 20, or
    // any tab, gives true; a fully paid sale without a tab gives false.
    emit completed(sold, sale->balance > 0 || request.tab_id.has_value());
}

void CheckoutColumn::reset_fields() {
    // With the combo's signals blocked, the payment area is rebuilt once, by the direct call
    // below. That call is also needed when the method was Cash already, since no change would be
    // signalled.
    const QSignalBlocker quiet(method_);
    discount_->setText("0");
    method_->setCurrentText(label_of(PaymentMethod::Cash));
    build_payment_area();
    if (prescriber_) prescriber_->clear();
    if (rx_no_) rx_no_->clear();
    customer_->setText("Walk-in");
    if (staff_) staff_->setCurrentIndex(0);
    refresh_figures();
}

}  // namespace duvarin::ui
