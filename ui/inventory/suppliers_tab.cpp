/*
 * Lists the suppliers and lets the user add or delete one. Both actions write through the core
 * code, mark the change with tab_wrote() and then call reload(), which builds the form and the
 * list anew. Since that also empties the entries, deleting carries a half-typed supplier across
 * the rebuild, while saving lets it go. The order of entries_ ties the form to the supplier's
 * fields and has to stay the same in show_view() and save_supplier().
 */
#include "ui/inventory/suppliers_tab.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/stale_tabs.h"

namespace duvarin::ui {

SuppliersTab::SuppliersTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "suppliersTab", parent) {
    reload();
}

SuppliersView SuppliersTab::load() {
    return load_suppliers_view();
}

void SuppliersTab::show_view(const SuppliersView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    WhiteBox form = white_box(column, "Add a supplier", "suppliersForm");
    v->addWidget(form.box);
    const struct {
        const char* caption;
        const char* name;
    } fields[] = {{"Name *", "suppliersNameEntry"},       {"Contact person", "suppliersContactEntry"},
                  {"Phone", "suppliersPhoneEntry"},       {"Email", "suppliersEmailEntry"},
                  {"Supplies", "suppliersSuppliesEntry"}, {"Notes", "suppliersNotesEntry"}};
    // show_view() runs again after each reload, so the pointers to the former entries are dropped
    // before the new ones are added.
    entries_.clear();
    for (int i = 0; i < 6; ++i) {
        // Three caption and entry pairs to a row. Field 4, "Supplies", gets row 1 and column 2 for
        // its caption, with the entry in column 3.
        const int row = i / 3, col = (i % 3) * 2;
        form.grid->addWidget(new QLabel(fields[i].caption, form.box), row, col);
        auto* e = new QLineEdit(form.box);
        e->setObjectName(fields[i].name);
        form.grid->addWidget(e, row, col + 1);
        entries_.push_back(e);
    }
    // The odd columns hold the entries, so they share the spare width and the captions keep their
    // own size.
    for (int col : {1, 3, 5}) form.grid->setColumnStretch(col, 1);
    auto* buttons = new QHBoxLayout;
    form.grid->addLayout(buttons, 0, 6);
    save_ = push_button(form.box, buttons, "➕  Save supplier", "suppliersSaveButton", true);
    connect(save_, &QPushButton::clicked, this, [this] { save_supplier(); });
    // Only the first entry, the name, saves on Enter.
    connect(entries_.front(), &QLineEdit::returnPressed, this, [this] { save_supplier(); });

    model_ = new TableModel<Supplier>(
        {{"Name", [](const Supplier& s) { return qs(s.name); }, {}, 160},
         {"Contact", [](const Supplier& s) { return qs(s.contact_person); }, {}, 120},
         {"Phone", [](const Supplier& s) { return qs(s.phone); }, {}, 110},
         {"Email", [](const Supplier& s) { return qs(s.email); }, {}, 160},
         {"Supplies", [](const Supplier& s) { return qs(s.supplies); }, {}, 150}},
        column);
    list_ = table_view(column, model_, 10);
    list_->setObjectName("suppliersList");
    model_->set_rows(view.suppliers);
    fit_list(list_, {true, true, false, true, true});

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    delete_ = push_button(column, row, "🗑  Delete selected supplier", "suppliersDeleteButton");
    row->addStretch(1);
    connect(delete_, &QPushButton::clicked, this, [this] { delete_selected(); });
    v->addStretch(1);
}

QStringList SuppliersTab::typed() const {
    QStringList out;
    for (QLineEdit* e : entries_) out << e->text();
    return out;
}

void SuppliersTab::retype(const QStringList& texts) {
    // Stops at the shorter of the two lists, so a text list of another length cannot run past the
    // entries.
    for (std::size_t i = 0; i < entries_.size() && i < std::size_t(texts.size()); ++i)
        entries_[i]->setText(texts[int(i)]);
}

void SuppliersTab::save_supplier() {
    WhileBusy busy(save_);
    const QStringList t = typed();
    // Fixed positions: this relies on show_view() having made six entries in the order of its
    // field table.
    NewSupplier s{t[0].toStdString(), t[1].toStdString(), t[2].toStdString(),
                  t[3].toStdString(), t[4].toStdString(), t[5].toStdString()};
    if (!guarded_value(this, [&] { return add_supplier(s); })) return;  // the form stays as typed
    tab_wrote(this);
    reload();  // the six entries come back empty with the list refreshed
}

void SuppliersTab::delete_selected() {
    // Points into the model's rows, or is null when nothing is selected.
    const Supplier* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select a supplier first.");
        return;
    }
    // The id is copied out so that nothing after the question depends on the pointer into the
    // list.
    const std::int64_t id = picked->id;
    WhileBusy busy(delete_);
    if (!dialogs().ask_yes_no(this, "Delete this supplier?")) return;
    if (!guarded(this, [&] { delete_supplier(id); })) return;
    tab_wrote(this);
    // Taken before reload(), which replaces the entries; afterwards the texts would be gone.
    const QStringList kept = typed();
    // The texts go back only when reload() reports success.
    if (reload()) retype(kept);
}

}  // namespace duvarin::ui
