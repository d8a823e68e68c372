/*
 * Builds the checkout column once, from top to bottom, inside a scrolling area of fixed width.
 * Entries and labels are kept in members that the column's other methods read and refill, and
 * fields the business does not use stay null. Typing a discount refreshes the figures, while
 * choosing another payment method first rebuilds the method's own fields. The constructor ends by
 * filling the payment and receipt areas and working out the figures, which needs all the widgets
 * above to exist.
 */
#include "ui/pos/checkout_column.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/sales/sell_view.h"
#include "core/store/payment_method.h"
#include "ui/pos/checkout_fields.h"
#include "ui/pos/figure_label.h"
#include "ui/widgets/qt_text.h"
#include "ui/pos/sell_keys.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/scrollable.h"

namespace duvarin::ui {

using namespace checkout_parts;

namespace {
constexpr const char* kCompleteHover = "#16996a";
}  // namespace

// Copies what it needs from `view` into members or widgets, so the view need not outlive the
// constructor.
CheckoutColumn::CheckoutColumn(const PageContext& ctx, const SellView& view, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      currency_(view.currency),
      vat_rate_(view.vat_rate),
      pharmacy_(view.pharmacy),
      staff_shown_(view.service_business) {
    setObjectName("checkoutColumn");
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    QWidget* inner = scrollable(this);
    inner->setAutoFillBackground(true);
    inner->setPalette(white);
    // A scroll bar that is always present keeps the usable width constant when the payment fields
    // or the receipt make the contents taller.
    scrollable_of(inner)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* box = new QVBoxLayout(inner);
    // Narrow side margins leave the large figures room at their full size.
    box->setContentsMargins(12, 12, 12, 12);
    box->setSpacing(6);

    auto* title = new QLabel("Checkout", inner);
    title->setObjectName("checkoutTitle");
    title->setFont(ui_font(16, true));
    box->addWidget(title);

    discount_ = entry_beside("Order discount", "discountEntry", "0", box, inner);
    discount_error_ = error_line("discountError", box, inner);
    // Connected after the entry already holds "0", so that first text does not call
    // refresh_figures() while the labels below are still null.
    connect(discount_, &QLineEdit::textChanged, this, &CheckoutColumn::refresh_figures);

    auto* band = new QFrame(inner);
    band->setObjectName("totalBand");
    // The name selector keeps the teal on the band itself; the QLabel rule turns the labels inside
    // it white.
    band->setStyleSheet(QString("#totalBand { background: %1; } QLabel { color: white; }").arg(TEAL));
    auto* band_box = new QVBoxLayout(band);
    band_box->setContentsMargins(12, 8, 12, 8);
    auto* to_pay = new QLabel("TOTAL TO PAY", band);
    to_pay->setFont(ui_font(11, true));
    band_box->addWidget(to_pay);
    total_ = new FigureLabel("totalLabel", band);
    total_->set_currency(qs(currency_));
    band_box->addWidget(total_);
    box->addWidget(band);

    memo_ = new QLabel(inner);
    memo_->setObjectName("memoLabel");
    memo_->setWordWrap(true);
    memo_->setStyleSheet(QString("color: %1;").arg(MUTED));
    box->addWidget(memo_);

    method_ = new QComboBox(inner);
    method_->setObjectName("methodCombo");
    method_->setEditable(false);
    for (const PaymentMethodEntry& m : PAYMENT_METHOD_TABLE) method_->addItem(m.label);
    // Chosen before the signal is connected below, so this selection does not start a rebuild
    // while the payment area is still null.
    method_->setCurrentText(label_of(PaymentMethod::Cash));
    beside("Payment method", method_, box, inner);

    // Only the empty container and its layout are made here; its fields depend on the method and
    // are replaced whenever that changes.
    payment_area_ = new QWidget(inner);
    payment_area_->setObjectName("paymentArea");
    auto* area_box = new QVBoxLayout(payment_area_);
    area_box->setContentsMargins(0, 4, 0, 4);
    box->addWidget(payment_area_);
    // The rebuild goes first so that the figures are worked out with the new method's fields and
    // not the previous ones.
    connect(method_, &QComboBox::currentTextChanged, this, [this] {
        build_payment_area();
        refresh_figures();
    });

    // Outside a pharmacy both pointers stay null, and checkout() and reset_fields() test them
    // before use.
    if (pharmacy_) {
        prescriber_ = entry_beside("Prescriber", "prescriberEntry", "", box, inner);
        rx_no_ = entry_beside("Rx no.", "rxNoEntry", "", box, inner);
    }

    customer_ = entry_beside("Customer", "customerEntry", "Walk-in", box, inner);

    if (staff_shown_) {
        staff_ = new QComboBox(inner);
        staff_->setObjectName("staffCombo");
        staff_->setEditable(true);
        for (const std::string& name : view.staff_names) staff_->addItem(qs(name));
        // Without any names an empty item is added, so index 0 exists both here and when
        // reset_fields() selects it again.
        if (view.staff_names.empty()) staff_->addItem("");
        staff_->setCurrentIndex(0);
        beside("Staff / stylist", staff_, box, inner);
    }
    // The tab being served brings its guest and who serves it.
    if (view.served && view.served->exists) {
        // An empty guest name leaves "Walk-in" standing.
        if (!view.served->customer.empty()) customer_->setText(qs(view.served->customer));
        // The combo is editable, so a name that is not among the listed staff can still be shown.
        if (staff_ && !view.served->staff.empty()) staff_->setCurrentText(qs(view.served->staff));
    }

    drawer_ = new QLabel(inner);
    drawer_->setObjectName("drawerLine");
    drawer_->setWordWrap(true);
    drawer_->setStyleSheet(QString("color: %1;").arg(WARN_TEXT));
    box->addWidget(drawer_);

    FlatStyle green{GREEN, "white", kCompleteHover, 16, true};
    complete_ = new FlatButton("✅  Complete sale", [this] { complete_sale(); }, green, inner);
    complete_->setObjectName("completeSaleButton");
    complete_->setToolTip(QString::fromStdString(key_tip(TipAt::CompleteButton)));
    complete_->setFocusPolicy(Qt::StrongFocus);
    // Routes the button's keys through eventFilter(), which starts the sale on Enter or Space.
    complete_->installEventFilter(this);
    box->addWidget(complete_);

    receipt_area_ = new QWidget(inner);
    receipt_area_->setObjectName("receiptArea");
    auto* receipt_box = new QVBoxLayout(receipt_area_);
    receipt_box->setContentsMargins(0, 8, 0, 0);
    box->addWidget(receipt_area_);
    box->addStretch();

    // Runs last, in this order: the payment fields have to exist before the figures are worked
    // out, and no signal has built them yet.
    build_payment_area();
    show_receipt();
    refresh_figures();
}

QString CheckoutColumn::customer() const { return customer_->text(); }

void CheckoutColumn::set_customer(const QString& name) { customer_->setText(name); }

}  // namespace duvarin::ui
