/*
 * Rebuilds the payment part of the checkout column for the chosen method and keeps the figures in
 * step with what is typed. A change in an entry leads to refresh_figures, which gathers the texts
 * through entries(), has checkout_figures work them out and puts the results in the labels.
 * amount_ and other_ are null when the method has no such field and are tested before use. The
 * change label is made in build_payment_area, so that has to run before the first refresh_figures.
 */
#include "ui/pos/checkout_column.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/pos/checkout_fields.h"
#include "ui/pos/figure_label.h"
#include "ui/widgets/qt_text.h"
#include "ui/pos/checkout_rules.h"
#include "ui/pos/sell_keys.h"
#include "core/store/payment_method.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/scrollable.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

using namespace checkout_parts;

namespace {
const QStringList kMomoProviders = {"MTN Mobile Money", "Airtel Money", "Other"};
}  // namespace

void CheckoutColumn::build_payment_area() {
    auto* box = static_cast<QVBoxLayout*>(payment_area_->layout());
    // The old fields go here, so the pointers to them are reset next. After a switch from Cash to
    // mobile money amount_ stays null instead of pointing to a removed entry.
    clear_area(payment_area_, this);
    provider_ = nullptr;
    momo_ref_ = nullptr;
    amount_ = other_ = nullptr;
    amount_error_ = other_error_ = nullptr;

    const std::string method = s(method_->currentText());
    QWidget* area = payment_area_;
    if (parse_payment_method(method) == PaymentMethod::MobileMoney) {
        caption("Provider", box, area);
        provider_ = new QComboBox(area);
        provider_->setObjectName("providerCombo");
        provider_->addItems(kMomoProviders);
        box->addWidget(provider_);
        caption("Transaction reference (from the SMS)", box, area);
        momo_ref_ = entry("momoRefEntry", "", 11, box, area);
    }
    // The same count decides in checkout_figures which entries are read, so the fields and the
    // sums agree: Split gives 2 and both blocks below run, Cash and Credit give 1, mobile money
    // gives 0 and skips both.
    const int entries = amount_entry_count(method);
    if (entries > 0) {
        caption(qs(amount_caption(method)), box, area);
        amount_ = entry("amountEntry", "", 22, box, area);
        amount_->setToolTip(QString::fromStdString(key_tip(TipAt::AmountEntry)));
        amount_error_ = error_line("amountError", box, area);
        connect(amount_, &QLineEdit::textChanged, this, &CheckoutColumn::refresh_figures);
        connect(amount_, &QLineEdit::returnPressed, this, &CheckoutColumn::complete_sale);
    }
    if (entries > 1) {
        caption("Other (MoMo / Card)", box, area);
        other_ = entry("otherAmountEntry", "", 22, box, area);
        other_->setToolTip(QString::fromStdString(key_tip(TipAt::OtherAmountEntry)));
        other_error_ = error_line("otherAmountError", box, area);
        connect(other_, &QLineEdit::textChanged, this, &CheckoutColumn::refresh_figures);
        connect(other_, &QLineEdit::returnPressed, this, &CheckoutColumn::complete_sale);
    }
    change_ = new FigureLabel("changeLabel", area);
    change_->set_currency(qs(currency_));
    change_->setAlignment(Qt::AlignCenter);
    box->addWidget(change_);
    // Made after the rest of the column: Tab goes from the method into them, as they read.
    QWidget* before = method_;
    // Widgets that do not take Tab, such as the captions, are left out of the chain. For Split it
    // runs method_, amount_, other_.
    for (QWidget* w : area->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        setTabOrder(before, w);
        before = w;
    }
    // The entries and the change label are new, so they need the sizes for the current width
    // again.
    apply_type_sizes();
}

void CheckoutColumn::fit_width(int width) {
    setFixedWidth(width);
    // The fonts are redone only when the width crosses kWidth. A change that stays on one side of
    // it needs nothing beyond the fixed width set above.
    if (compact_ == (width < kWidth)) return;
    compact_ = width < kWidth;
    apply_type_sizes();
}

void CheckoutColumn::apply_type_sizes() {
    // The largest the figures are drawn; each is made smaller where its text needs it.
    const int total = compact_ ? 30 : 40;
    total_->setFont(ui_font(total, true));
    total_->set_largest(total);
    if (change_) {
        const int change = compact_ ? 22 : 32;
        change_->setFont(ui_font(change, true));
        change_->set_largest(change);
    }
    for (QLineEdit* e : {amount_, other_})
        if (e) e->setFont(ui_font(compact_ ? 16 : 22));
}

// A field the method does not have keeps its default: for Cash, other stays empty, and
// checkout_figures does not read it.
CheckoutEntries CheckoutColumn::entries() const {
    CheckoutEntries in;
    in.discount = s(discount_->text());
    in.method = s(method_->currentText());
    if (amount_) in.amount = s(amount_->text());
    if (other_) in.other = s(other_->text());
    return in;
}

void CheckoutColumn::refresh_figures() {
    const CheckoutFigures f = checkout_figures(ctx_.session.cart, entries(), vat_rate_, currency_);
    total_->set_figure(qs(f.total_text));
    memo_->setText(qs(f.memo));
    const LookColours c = colours_of(f.look);
    // The look first: its padding is part of the room the figure is fitted to.
    // Little side padding: the room goes to the figure, which is centred anyway.
    const QString look =
        QString("QLabel { color: %1; background: %2; padding: 6px 2px; }").arg(c.fg, c.bg);
    // Setting a style sheet makes Qt style the widget afresh, so it is skipped while the look
    // stays the same from one keystroke to the next.
    if (change_->styleSheet() != look) change_->setStyleSheet(look);
    change_->set_figure(qs(f.change_text));
    drawer_->setText(qs(f.drawer_line));
    show_error(discount_error_, f.discount_error);
    show_error(amount_error_, f.amount_error);
    show_error(other_error_, f.other_error);
    // The next sale begins: the column shows its figures and "Complete sale" again.
    if (receipt_revealed_ && !ctx_.session.cart.empty()) {
        // Cleared so that the jump to the top happens once per sale; later keystrokes leave the
        // scroll position alone.
        receipt_revealed_ = false;
        if (QScrollArea* area = scrollable_of(complete_)) area->verticalScrollBar()->setValue(0);
    }
}

void CheckoutColumn::focus_amount() {
    if (amount_) {
        // With the old amount selected, the next digit typed replaces it.
        amount_->setFocus();
        amount_->selectAll();
    } else {
        complete_->setFocus();
    }
}

}  // namespace duvarin::ui
