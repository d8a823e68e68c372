/*
 * Shows the customer register as a form for adding and a table for picking one to delete.
 * show_view builds both from a CustomersView and sets the member pointers to the new widgets.
 * Saving and deleting each write first, report the write through tab_wrote and then reload. After
 * a save the form comes back empty; after a delete the texts still being typed are carried over by
 * typed() and retype().
 */
#include "ui/pos/customers_tab.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/widgets/form_parts.h"
#include "core/store/settings.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/stale_tabs.h"

namespace duvarin::ui {

CustomersTab::CustomersTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "customersTab", parent) {
    // Called here and not left to the base constructor, where the virtual load() and show_view()
    // would not yet reach this class.
    reload();
}

CustomersView CustomersTab::load() {
    return load_customers_view();
}

void CustomersTab::show_view(const CustomersView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    WhiteBox form = white_box(column, "Add a customer", "customersForm");
    v->addWidget(form.box);
    // Each grid row holds three pairs of caption and field. Pair col takes grid columns col * 2
    // and col * 2 + 1, so Phone in pair 2 lies in columns 4 and 5.
    auto entry = [&](const QString& caption, const char* name, int row, int col) {
        form.grid->addWidget(new QLabel(caption, form.box), row, col * 2);
        auto* e = new QLineEdit(form.box);
        e->setObjectName(name);
        form.grid->addWidget(e, row, col * 2 + 1);
        return e;
    };
    name_ = entry("Name *", "customersNameEntry", 0, 0);
    form.grid->addWidget(new QLabel("Type", form.box), 0, 2);
    // Placed by hand in pair 1, columns 2 and 3, as the helper makes only line edits. It is
    // created between Name and Phone because Qt's default Tab order follows creation.
    type_ = new QComboBox(form.box);
    type_->setObjectName("customersTypeCombo");
    for (const char* t : CUSTOMER_TYPES) type_->addItem(t);
    form.grid->addWidget(type_, 0, 3);
    phone_ = entry("Phone", "customersPhoneEntry", 0, 2);
    email_ = entry("Email", "customersEmailEntry", 1, 0);
    tin_ = entry("TIN", "customersTinEntry", 1, 1);
    limit_ = entry("Credit limit", "customersLimitEntry", 1, 2);
    // Columns 1, 3 and 5 hold the fields, so spare width goes to them and not to the captions.
    for (int col : {1, 3, 5}) form.grid->setColumnStretch(col, 1);
    auto* buttons = new QHBoxLayout;
    form.grid->addLayout(buttons, 2, 0, 1, 6);
    save_ = push_button(form.box, buttons, "➕  Save customer", "customersSaveButton", true);
    buttons->addStretch(1);
    connect(save_, &QPushButton::clicked, this, [this] { save_customer(); });
    connect(name_, &QLineEdit::returnPressed, this, [this] { save_customer(); });

    model_ = new TableModel<Customer>(
        {{"Name", [](const Customer& c) { return qs(c.name); }, {}, 180},
         {"Type", [](const Customer& c) { return qs(c.customer_type); }, {}, 100},
         {"Phone", [](const Customer& c) { return qs(c.phone); }, {}, 130},
         {"Email", [](const Customer& c) { return qs(c.email); }, {}, 190},
         {"TIN", [](const Customer& c) { return qs(c.tin); }, {}, 120}},
        column);
    list_ = table_view(column, model_, 10);
    list_->setObjectName("customersList");
    model_->set_rows(view.customers);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    delete_ = push_button(column, row, "🗑  Delete selected customer", "customersDeleteButton");
    row->addStretch(1);
    connect(delete_, &QPushButton::clicked, this, [this] { delete_selected(); });
    v->addStretch(1);
}

CustomersTab::Typed CustomersTab::typed() const {
    // The texts must stand in the same order as the array in retype, which puts them back by
    // position.
    return {type_->currentIndex(),
            {name_->text(), phone_->text(), email_->text(), tin_->text(), limit_->text()}};
}

void CustomersTab::retype(const Typed& t) {
    // An index is enough because each build fills the combo from the same CUSTOMER_TYPES.
    type_->setCurrentIndex(t.type);
    QLineEdit* entries[] = {name_, phone_, email_, tin_, limit_};
    // The loop follows the stored list, so an empty one changes nothing; more than five texts
    // would run past the array.
    for (int i = 0; i < t.entries.size(); ++i) entries[i]->setText(t.entries[i]);
}

void CustomersTab::save_customer() {
    WhileBusy busy(save_);
    NewCustomer c{name_->text().toStdString(), type_->currentText().toStdString(),
                  phone_->text().toStdString(), email_->text().toStdString(),
                  tin_->text().toStdString(), limit_->text().toStdString()};
    // On failure the form stays as typed, so the entry can be corrected and saved again.
    if (!guarded_value(this, [&] { return add_customer(c); })) return;
    tab_wrote(this);
    reload();  // the form comes back empty with the list refreshed
}

void CustomersTab::delete_selected() {
    const Customer* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select a customer first.");
        return;
    }
    // Copied before the question, since picked points into the model's rows and those may be
    // replaced while the dialog is open.
    const std::int64_t id = picked->id;
    WhileBusy busy(delete_);
    if (!dialogs().ask_yes_no(this, "Delete this customer?")) return;
    if (!guarded(this, [&] { delete_customer(id); })) return;
    tab_wrote(this);
    // Taken before reload, which builds a new form. A half-typed new customer thus survives the
    // deletion of another one.
    Typed kept = typed();
    if (reload()) retype(kept);
}

}  // namespace duvarin::ui
