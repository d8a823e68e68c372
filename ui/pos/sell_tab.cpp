#include "ui/pos/sell_tab.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <algorithm>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/pos/cart_panel.h"
#include "ui/pos/cart_rules.h"
#include "ui/pos/checkout_column.h"
#include "ui/pos/product_picker.h"
#include "ui/pos/sell_keys.h"
#include "ui/pos/serving.h"
#include "core/sales/products.h"
#include "core/store/clock.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/scrollable.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

namespace {
constexpr int kCheckoutWide = 458;
constexpr int kCheckoutNarrow = 320;
constexpr int kLeftColumn = 420;  // what the cart needs before the checkout narrows

void shortcut(QWidget* owner, const QKeySequence& keys, std::function<void()> action) {
    auto* s = new QShortcut(keys, owner, std::move(action));
    s->setContext(Qt::WidgetWithChildrenShortcut);
}
}  // namespace

SellTab::SellTab(const PageContext& ctx, QWidget* parent) : ViewWidget(ctx, "sellTab", parent) {
    for (const SellKey& k : sell_keys())
        if (k.shortcut)
            shortcut(this, QKeySequence(k.shortcut), [this, a = k.action] { act(a); });
    reload();
}

void SellTab::act(SellAction action) {
    switch (action) {
        case SellAction::FocusSearch:
            if (picker_) picker_->focus_search();
            return;
        case SellAction::FocusBarcode:
            if (picker_) picker_->focus_barcode();
            return;
        case SellAction::FocusAmount:
            if (checkout_) checkout_->focus_amount();
            return;
        case SellAction::PrintReceipt:
            if (checkout_) checkout_->print_receipt();
            return;
        case SellAction::Park:
            if (cart_) cart_->park();
            return;
        case SellAction::Resume:
            if (cart_) cart_->resume();
            return;
        case SellAction::None:
            return;
    }
}

SellView SellTab::load() {
    // The catalogue kept over the rebuild after a sale is used once; any other build
    // reads the products again.
    Session& s = ctx_.session;
    const std::string today = clock::today();
    std::optional<std::vector<std::int64_t>> known;
    if (s.top_sellers_day == today && !s.top_sellers.empty()) known = s.top_sellers;
    SellView v = load_sell_view(s.active_tab_id, std::exchange(s.kept_catalogue, nullptr), known);
    if (!v.top_seller_ids.empty()) {
        s.top_sellers = v.top_seller_ids;
        s.top_sellers_day = today;
    }
    return v;
}

void SellTab::show_view(const SellView& view) {
    pharmacy_ = view.pharmacy;
    catalogue_ = view.catalogue;
    ctx_.session.shown_catalogue = catalogue_;
    auto* row = new QWidget(this);
    body()->addWidget(row);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(8, 8, 8, 8);

    // The left column scrolls rather than squeezing its parts on a small window.
    auto* holder = new QWidget(row);
    h->addWidget(holder, 1);
    if (view.served) {
        // Above the scrolled part: the served tab and its Hold stay in sight on any window.
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QWidget(holder);
        bar->setObjectName("servingBar");
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setStyleSheet(QString("QWidget#servingBar { background: %1; }").arg(TEAL));
        auto* b = new QHBoxLayout(bar);
        b->setContentsMargins(2, 5, 6, 5);
        auto* label = new QLabel(QString("  Serving:  %1  ").arg(QString::fromStdString(view.served->label)), bar);
        label->setObjectName("servingLabel");
        label->setStyleSheet("color: white;");
        label->setFont(ui_font(11, true));
        // A long label gives way before the button does.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setToolTip(label->text().trimmed());
        b->addWidget(label, 1);
        auto* hold_button = new FlatButton("💾  Hold (save & close)", [this] { hold(); },
                                           FlatStyle{.bg = DARK, .hover = GREEN, .point_size = 10,
                                                     .bold = true, .padx = 8, .pady = 6},
                                           bar);
        hold_button->setObjectName("holdButton");
        b->addWidget(hold_button);
        column->addWidget(bar);
    }
    QWidget* left = scrollable(holder);
    left->setObjectName("sellLeft");
    scrollable_of(left)->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* v = new QVBoxLayout(left);
    v->setContentsMargins(0, 0, 6, 0);

    picker_ = new ProductPicker(view, left);
    v->addWidget(picker_);
    cart_ = new CartPanel(ctx_.session, left);
    v->addWidget(cart_, 1);

    checkout_ = new CheckoutColumn(ctx_, view, row);
    if (h->indexOf(checkout_) < 0) h->addWidget(checkout_);

    cart_->customer = [this] { return checkout_->customer(); };
    cart_->set_customer = [this](const QString& name) { checkout_->set_customer(name); };
    connect(picker_, &ProductPicker::add_requested, this,
            [this](const SellProduct& p, double qty) { add(p, qty); });
    connect(picker_, &ProductPicker::code_scanned, this, [this](const QString& code) { scan(code); });
    picker_->add_code = [this](const QString& code) { return add_code(code); };
    connect(cart_, &CartPanel::changed, checkout_, &CheckoutColumn::refresh_figures);
    connect(checkout_, &CheckoutColumn::completed, this, [this](const Cart& sold, bool others) {
        const bool sold_out = catalogue_->take_sold(sold);
        // A debt or a settled tab changes the other tabs: the page is built again.
        if (others && ctx_.refresh) {
            ctx_.session.kept_catalogue = catalogue_;
            ctx_.refresh();
            return;
        }
        // Otherwise the till is ready at once: the checkout has reset itself and shows
        // the receipt; the cart and the suggestions show what the sale left.
        cart_->refresh();
        picker_->after_sale(sold_out);
    });
    checkout_->refresh_figures();
}

void SellTab::resizeEvent(QResizeEvent* event) {
    ViewWidget::resizeEvent(event);
    // The checkout keeps its full width where the window has room and gives up some of
    // it on a small window, so the cart stays usable beside it.
    if (checkout_) checkout_->fit_width(std::clamp(width() - kLeftColumn, kCheckoutNarrow, kCheckoutWide));
}

void SellTab::showEvent(QShowEvent* event) {
    ViewWidget::showEvent(event);
    // The cashier can type at once when the tab comes up.
    if (!focused_once_ && picker_) {
        focused_once_ = true;
        picker_->focus_search();
    }
}

void SellTab::hold() {
    if (hold_served(this, ctx_.session) != HoldOutcome::Failed) ctx_.refresh();
}

void SellTab::add(const SellProduct& product, double qty) {
    if (!cart_->add(product, qty)) return;
    if (pharmacy_)
        picker_->set_notice(QString::fromStdString(
            pharmacy_notice(product.name, product.generic_name, product.drug_class)));
}

bool SellTab::add_code(const QString& code) {
    // One indexed look-up, on Enter only: the catalogue holds no codes.
    auto found = guarded_value(this, [&] { return find_by_code(code.toStdString()); });
    if (!found) return true;
    if (!*found) return false;
    add(sell_product(**found), 1);
    return true;
}

void SellTab::scan(const QString& code) {
    if (!add_code(code)) {
        picker_->say_unknown_code(code);
        return;
    }
    picker_->focus_barcode();
}

}  // namespace duvarin::ui
