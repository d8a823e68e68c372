/*
 * Builds the form for booking a new lot into stock and hands what was typed to the core code.
 * load() fetches the view, show_view() builds the widgets from it and fills the member pointers,
 * and receive() reads the entries through those pointers, so the form has to exist before
 * receive() runs. The entries stay plain text here: receive_lot() takes the strings and gives back
 * the quantity as a number.
 */
#include "ui/inventory/receive_stock_tab.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/inventory/product_combo.h"
#include "core/store/money.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"

namespace duvarin::ui {

ReceiveStockTab::ReceiveStockTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "receiveStockTab", parent) {
    // Called from this constructor and not from the base one: load() and show_view() are virtual,
    // and calls reach this class's overrides only once its own constructor body runs.
    reload();
}

ReceiveView ReceiveStockTab::load() { return load_receive_view(); }

void ReceiveStockTab::show_view(const ReceiveView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    WhiteBox form =
        white_box(column, "Receive a new lot into stock (tracks batch + expiry)", "receiveForm");
    v->addWidget(form.box);
    int row = 0;
    // Each call takes the next grid row and moves the counter on, so the order of the calls is the
    // order on screen and the buttons land on the row after the last field.
    auto field = [&](const QString& caption, QWidget* w) {
        form.grid->addWidget(new QLabel(caption, form.box), row, 0);
        form.grid->addWidget(w, row, 1, Qt::AlignLeft);
        ++row;
    };
    auto entry = [&](const char* name, int width) {
        auto* e = new QLineEdit(form.box);
        e->setObjectName(name);
        e->setFixedWidth(width);
        return e;
    };
    product_ = product_combo(form.box, view.products, "receiveProductCombo");
    field("Product", product_);
    batch_ = entry("receiveBatchEntry", 200);
    field("Batch / Lot no.", batch_);
    // Made without a parent: one would stack it in the box's own column, not the grid.
    DateField expiry = date_field(nullptr);
    expiry_ = expiry.entry;
    expiry_->setObjectName("receiveExpiryEntry");
    field("Expiry date", expiry.holder);
    qty_ = entry("receiveQtyEntry", 120);
    field("Qty received", qty_);
    cost_ = entry("receiveCostEntry", 120);
    field("Unit cost", cost_);
    form.grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    form.grid->addLayout(buttons, row, 0, 1, 2);
    receive_ = push_button(form.box, buttons, "📥  Receive into stock", "receiveButton", true);
    buttons->addStretch(1);
    connect(receive_, &QPushButton::clicked, this, [this] { receive(); });
    v->addStretch(1);
}

void ReceiveStockTab::receive() {
    std::optional<std::int64_t> product = chosen_product(product_);
    if (!product) return;
    WhileBusy busy(receive_);
    ReceivedLot lot{*product, batch_->text().toStdString(), expiry_->text().toStdString(),
                    qty_->text().toStdString(), cost_->text().toStdString()};
    // An empty result ends here without a message of success or a refresh, so the entries stay as
    // typed for another try.
    std::optional<double> qty = guarded_value(this, [&] { return receive_lot(lot); });
    if (!qty) return;
    // The message shows the quantity receive_lot() returned, not the text typed.
    dialogs().info(this, QString("Received %1 of %2.")
                             .arg(QString::fromStdString(qty_text(*qty)), product_->currentText()));
    ctx_.refresh();
}

}  // namespace duvarin::ui
