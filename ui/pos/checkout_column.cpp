#include "ui/pos/checkout_column.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/pos/checkout_rules.h"
#include "core/sales/checkout.h"
#include "core/sales/receipt.h"
#include "core/sales/sell_view.h"
#include "core/store/money.h"
#include "core/store/payment_method.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/file_manager.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/print_status.h"
#include "ui/widgets/print_window.h"
#include "ui/widgets/scrollable.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

namespace {

constexpr int kWidth = 458;
constexpr const char* kCompleteHover = "#16996a";
const QStringList kMomoProviders = {"MTN Mobile Money", "Airtel Money", "Other"};

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

QLabel* caption(const QString& text, QVBoxLayout* box, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(ui_font(11, true));
    box->addWidget(l);
    return l;
}

QLineEdit* entry(const QString& name, const QString& text, int point_size, QVBoxLayout* box,
                 QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setFont(ui_font(point_size));
    box->addWidget(e);
    return e;
}

// A red line under a field saying why its number cannot be used; hidden while it can.
QLabel* error_line(const QString& name, QVBoxLayout* box, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setStyleSheet(QString("color: %1;").arg(RED));
    l->hide();
    box->addWidget(l);
    return l;
}

// Empties an area that is built again. Its widgets go later: the entry whose Enter
// completed the sale is still handling that key.
void clear_area(QWidget* area, QObject* receiver) {
    for (QWidget* w : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QObject::disconnect(w, nullptr, receiver, nullptr);
        area->layout()->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
}

void show_error(QLabel* line, const std::string& text) {
    if (!line) return;
    line->setText(q(text));
    line->setVisible(!text.empty());
}

}  // namespace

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
    scrollable_of(inner)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* box = new QVBoxLayout(inner);
    box->setContentsMargins(16, 12, 16, 12);
    box->setSpacing(6);

    auto* title = new QLabel("Checkout", inner);
    title->setObjectName("checkoutTitle");
    title->setFont(ui_font(16, true));
    box->addWidget(title);

    caption("Order discount", box, inner);
    discount_ = entry("discountEntry", "0", 12, box, inner);
    discount_error_ = error_line("discountError", box, inner);
    connect(discount_, &QLineEdit::textChanged, this, &CheckoutColumn::refresh_figures);

    auto* band = new QFrame(inner);
    band->setObjectName("totalBand");
    band->setStyleSheet(QString("#totalBand { background: %1; } QLabel { color: white; }").arg(TEAL));
    auto* band_box = new QVBoxLayout(band);
    band_box->setContentsMargins(12, 8, 12, 8);
    auto* to_pay = new QLabel("TOTAL TO PAY", band);
    to_pay->setFont(ui_font(11, true));
    band_box->addWidget(to_pay);
    total_ = new QLabel(band);
    total_->setObjectName("totalLabel");
    band_box->addWidget(total_);
    box->addWidget(band);

    memo_ = new QLabel(inner);
    memo_->setObjectName("memoLabel");
    memo_->setWordWrap(true);
    memo_->setStyleSheet(QString("color: %1;").arg(MUTED));
    box->addWidget(memo_);

    caption("Payment method", box, inner);
    method_ = new QComboBox(inner);
    method_->setObjectName("methodCombo");
    method_->setEditable(false);
    for (const PaymentMethodEntry& m : PAYMENT_METHOD_TABLE) method_->addItem(m.label);
    method_->setCurrentText(label_of(PaymentMethod::Cash));
    box->addWidget(method_);

    payment_area_ = new QWidget(inner);
    payment_area_->setObjectName("paymentArea");
    auto* area_box = new QVBoxLayout(payment_area_);
    area_box->setContentsMargins(0, 4, 0, 4);
    box->addWidget(payment_area_);
    connect(method_, &QComboBox::currentTextChanged, this, [this] {
        build_payment_area();
        refresh_figures();
    });

    if (pharmacy_) {
        caption("Prescriber", box, inner);
        prescriber_ = entry("prescriberEntry", "", 11, box, inner);
        caption("Rx no.", box, inner);
        rx_no_ = entry("rxNoEntry", "", 11, box, inner);
    }

    caption("Customer", box, inner);
    customer_ = entry("customerEntry", "Walk-in", 11, box, inner);

    if (staff_shown_) {
        caption("Staff / stylist", box, inner);
        staff_ = new QComboBox(inner);
        staff_->setObjectName("staffCombo");
        staff_->setEditable(true);
        for (const std::string& name : view.staff_names) staff_->addItem(q(name));
        if (view.staff_names.empty()) staff_->addItem("");
        staff_->setCurrentIndex(0);
        box->addWidget(staff_);
    }
    // The tab being served brings its guest and who serves it.
    if (view.served && view.served->exists) {
        if (!view.served->customer.empty()) customer_->setText(q(view.served->customer));
        if (staff_ && !view.served->staff.empty()) staff_->setCurrentText(q(view.served->staff));
    }

    drawer_ = new QLabel(inner);
    drawer_->setObjectName("drawerLine");
    drawer_->setWordWrap(true);
    drawer_->setStyleSheet(QString("color: %1;").arg(WARN_TEXT));
    box->addWidget(drawer_);

    FlatStyle green{GREEN, "white", kCompleteHover, 16, true};
    complete_ = new FlatButton("✅  Complete sale", [this] { complete_sale(); }, green, inner);
    complete_->setObjectName("completeSaleButton");
    complete_->setToolTip("Enter: complete sale");
    complete_->setFocusPolicy(Qt::StrongFocus);
    complete_->installEventFilter(this);
    box->addWidget(complete_);

    receipt_area_ = new QWidget(inner);
    receipt_area_->setObjectName("receiptArea");
    auto* receipt_box = new QVBoxLayout(receipt_area_);
    receipt_box->setContentsMargins(0, 8, 0, 0);
    box->addWidget(receipt_area_);
    box->addStretch();

    build_payment_area();
    show_receipt();
    refresh_figures();
}

void CheckoutColumn::build_payment_area() {
    auto* box = static_cast<QVBoxLayout*>(payment_area_->layout());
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
    const int entries = amount_entry_count(method);
    if (entries > 0) {
        caption(q(amount_caption(method)), box, area);
        amount_ = entry("amountEntry", "", 22, box, area);
        amount_->setToolTip("F4: amount received\nEnter: complete sale");
        amount_error_ = error_line("amountError", box, area);
        connect(amount_, &QLineEdit::textChanged, this, &CheckoutColumn::refresh_figures);
        connect(amount_, &QLineEdit::returnPressed, this, &CheckoutColumn::complete_sale);
    }
    if (entries > 1) {
        caption("Other (MoMo / Card)", box, area);
        other_ = entry("otherAmountEntry", "", 22, box, area);
        other_->setToolTip("Enter: complete sale");
        other_error_ = error_line("otherAmountError", box, area);
        connect(other_, &QLineEdit::textChanged, this, &CheckoutColumn::refresh_figures);
        connect(other_, &QLineEdit::returnPressed, this, &CheckoutColumn::complete_sale);
    }
    change_ = new QLabel(area);
    change_->setObjectName("changeLabel");
    change_->setAlignment(Qt::AlignCenter);
    box->addWidget(change_);
    apply_type_sizes();
}

void CheckoutColumn::fit_width(int width) {
    setFixedWidth(width);
    if (compact_ == (width < kWidth)) return;
    compact_ = width < kWidth;
    apply_type_sizes();
}

void CheckoutColumn::apply_type_sizes() {
    total_->setFont(ui_font(compact_ ? 30 : 40, true));
    if (change_) change_->setFont(ui_font(compact_ ? 22 : 32, true));
    for (QLineEdit* e : {amount_, other_})
        if (e) e->setFont(ui_font(compact_ ? 16 : 22));
}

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
    total_->setText(q(f.total_text));
    memo_->setText(q(f.memo));
    const LookColours c = colours_of(f.look);
    change_->setText(q(f.change_text));
    change_->setStyleSheet(
        QString("QLabel { color: %1; background: %2; padding: 6px; }").arg(c.fg, c.bg));
    drawer_->setText(q(f.drawer_line));
    show_error(discount_error_, f.discount_error);
    show_error(amount_error_, f.amount_error);
    show_error(other_error_, f.other_error);
}

QString CheckoutColumn::customer() const { return customer_->text(); }

void CheckoutColumn::set_customer(const QString& name) { customer_->setText(name); }

void CheckoutColumn::focus_amount() {
    if (amount_) {
        amount_->setFocus();
        amount_->selectAll();
    } else {
        complete_->setFocus();
    }
}

bool CheckoutColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == complete_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            complete_sale();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CheckoutColumn::complete_sale() {
    if (busy_) return;
    busy_ = true;
    complete_->setEnabled(false);
    complete_->paint(HINT);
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
        dialogs().warning(this, q(*refusal));
        return;
    }
    const SessionUser user = session.user.value_or(SessionUser{});
    CheckoutRequest request;
    if (discount_needs_approval(user.role, f.totals.discount)) {
        auto manager = dialogs().manager_approval(
            this, "Approve discount of " + q(money_in(currency_, f.totals.discount)));
        if (!manager) return;
        request.approved_by = manager->username;
    }
    request.cashier_username = user.username;
    request.tab_id = session.active_tab_id;
    request.cart = session.cart;
    SaleDetails& d = request.details;
    const QString typed_customer = customer_->text().trimmed();
    d.customer_name = typed_customer.isEmpty() ? "Walk-in" : s(typed_customer);
    d.method = in.method;
    d.paid = f.paid;
    d.served_by = user.full_name.empty() ? user.username : user.full_name;
    d.order_disc = f.totals.discount;
    if (prescriber_) d.rx_presc = s(prescriber_->text());
    if (rx_no_) d.rx_no = s(rx_no_->text());
    if (provider_) d.momo_provider = s(provider_->currentText());
    if (momo_ref_) d.momo_ref = s(momo_ref_->text().trimmed());
    if (staff_) d.staff = s(staff_->currentText().trimmed());

    std::optional<SaleResult> sale = guarded_value(this, [&] { return complete_checkout(request); });
    if (!sale) return;

    ReceiptFigures r;
    r.ref = sale->ref;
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
    session.cart.clear();
    session.active_tab_id.reset();
    reset_fields();
    show_receipt();
    emit completed(sold, sale->balance > 0 || request.tab_id.has_value());
}

void CheckoutColumn::reset_fields() {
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

void CheckoutColumn::show_receipt() {
    auto* box = static_cast<QVBoxLayout*>(receipt_area_->layout());
    clear_area(receipt_area_, this);
    const std::optional<LastReceipt>& last = ctx_.session.last_receipt;
    receipt_area_->setVisible(last.has_value());
    if (!last) return;
    QWidget* area = receipt_area_;

    auto* heading = new QLabel("🧾  Receipt", area);
    heading->setObjectName("receiptHeading");
    heading->setFont(ui_font(12, true));
    box->addWidget(heading);

    auto* text = new QPlainTextEdit(area);
    text->setObjectName("receiptBox");
    text->setReadOnly(true);
    text->setFont(mono_font(10));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setPlainText(q(last->text));
    const QFontMetrics fm(text->font());
    const int frame = 2 * text->frameWidth() + 2 * int(text->document()->documentMargin());
    text->setFixedSize(std::min(kWidth - 48, fm.horizontalAdvance(QString(40, 'M')) + frame +
                                                 text->verticalScrollBar()->sizeHint().width()),
                       fm.lineSpacing() * 9 + frame);
    box->addWidget(text);

    FlatStyle teal{TEAL, "white", DARK, 11, true};
    auto* print = new FlatButton(
        "🖨  Print receipt",
        [this] {
            if (const auto& r = ctx_.session.last_receipt) open_print_window(this, q(r->text));
        },
        teal, area);
    print->setObjectName("printReceiptButton");
    box->addWidget(print);
    FlatStyle dark_teal{DARK, "white", TEAL, 11, true};
    auto* save = new FlatButton("💾  Save / share (WhatsApp)", [this] { save_receipt(); },
                                dark_teal, area);
    save->setObjectName("saveReceiptButton");
    box->addWidget(save);

    auto* status = new QLabel(area);
    status->setObjectName("printStatusLine");
    status->setWordWrap(true);
    status->setFont(ui_font(9));
    status->setStyleSheet(QString("color: %1;").arg(MUTED));
    box->addWidget(status);
    set_print_status_line(status);
}

void CheckoutColumn::save_receipt() {
    const std::optional<LastReceipt>& last = ctx_.session.last_receipt;
    if (!last) return;
    auto path = guarded_value(this, [&] { return save_receipt_file(last->text, last->ref); });
    if (!path) return;
    show_in_file_manager(*path);
    dialogs().info(this, "Receipt saved as a file:\n" + QString::fromStdString(path->string()) +
                             "\n\nAttach it in WhatsApp or email to send the customer a free "
                             "digital copy.");
}

}  // namespace duvarin::ui
