/*
 * Shows one product's stored values in a dialog and sends the edited ones to save_product_edit.
 * The constructor fills the fields from the form and keeps it, because save still needs its id and
 * the stock figure first shown. Values travel as text both ways, and nothing is parsed here. The
 * save button leads to save, which closes the dialog only if guarded reports success.
 */
#include "ui/inventory/edit_product_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/date_field.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"

namespace duvarin::ui {

namespace {
std::string text_of(const QLineEdit* e) { return e->text().toStdString(); }
}  // namespace

// Both arguments are moved into members, so the body must read form_ and not the emptied form.
EditProductDialog::EditProductDialog(QWidget* parent, ProductEditForm form, std::string user)
    : QDialog(parent), form_(std::move(form)), user_(std::move(user)) {
    setObjectName("editProductDialog");
    setWindowTitle("Edit — " + qs(form_.name));
    // The dialog deletes itself on closing, so it has to be created with new, and its pointer must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(400, 430);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 14);
    LabelledGrid fields(this, v);
    auto entry = [&](const QString& caption, const char* name, const std::string& value) {
        return fields.entry(caption, name, qs(value));
    };
    name_ = entry("Name", "editProductName", form_.name);
    sku_ = entry("SKU / Barcode", "editProductSku", form_.sku);
    category_ = entry("Category", "editProductCategory", form_.category);
    unit_ = entry("Unit", "editProductUnit", form_.unit);
    cost_ = entry("Cost price", "editProductCost", form_.cost_price);
    price_ = entry("Selling price", "editProductPrice", form_.selling_price);
    stock_ = entry("Stock qty", "editProductStock", form_.stock_qty);
    reorder_ = entry("Reorder level", "editProductReorder", form_.reorder_level);

    supplier_ = new QComboBox(this);
    supplier_->setObjectName("editProductSupplier");
    // Carries no data, unlike the suppliers below; save takes the missing data to mean no
    // supplier.
    supplier_->addItem("— none —");
    for (const Supplier& s : form_.suppliers) {
        supplier_->addItem(qs(s.name), QVariant::fromValue<qlonglong>(s.id));
        // The item just added is the last one, so the first supplier is selected as index 1. With
        // no match the combo stays on the entry for none.
        if (form_.supplier_id == s.id) supplier_->setCurrentIndex(supplier_->count() - 1);
    }
    fields.row("Supplier", supplier_);

    // Without the expiry feature the stored date is kept as it is by not sending one.
    if (form_.expiry_feature) {
        DateField date = date_field(nullptr);  // joins the grid below, not the column
        expiry_ = date.entry;
        expiry_->setObjectName("editProductExpiry");
        expiry_->setText(qs(form_.expiry_date));
        fields.row("Expiry date", date.holder);
    }
    v->addStretch(1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    save_ = push_button(this, buttons, "💾  Save", "editProductSave", true);
    dialog_main_button(save_);
    buttons->addStretch(1);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
}

void EditProductDialog::save() {
    WhileBusy busy(save_);
    ProductEdit e;
    e.product_id = form_.id;
    e.name = text_of(name_);
    e.sku = text_of(sku_);
    e.category = text_of(category_);
    e.unit = text_of(unit_);
    e.cost_price = text_of(cost_);
    e.selling_price = text_of(price_);
    // The figure the dialog opened with goes along with the typed one, so the save has both the
    // old and the new stock.
    e.stock_shown = form_.stock_qty;
    e.stock_qty = text_of(stock_);
    e.reorder_level = text_of(reorder_);
    // The id comes from the chosen item itself, not from its position, so the order of the combo
    // does not matter here.
    if (QVariant id = supplier_->currentData(); id.isValid()) e.supplier_id = id.toLongLong();
    if (expiry_) e.expiry_date = text_of(expiry_);
    e.user = user_;
    if (!guarded(this, [&] { save_product_edit(e); })) return;
    // Qt puts off the deletion until control is back in the event loop, so save_ still exists when
    // busy is destroyed on return.
    accept();
}

}  // namespace duvarin::ui
