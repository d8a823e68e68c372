/*
 * Builds a form for new invoices above a list of the existing ones, with a payment entry, print
 * and copy below the list. load() fetches the view and show_view() turns it into widgets, whose
 * pointers the other methods then read. create() and record_payment() hand the typed values to the
 * sales code and have the page or the tab built again, so the list shows what was stored. Printing
 * and copying share selected_text(), which finds the selected row and fetches the invoice's text
 * by id.
 */
#include "ui/pos/invoices_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/widgets/column_fit.h"
#include "ui/widgets/form_parts.h"
#include "ui/pos/ledger_rules.h"
#include "core/sales/receipt.h"
#include "core/store/clock.h"
#include "core/store/money.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/print_window.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/stale_tabs.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

InvoicesTab::InvoicesTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "invoicesTab", parent) {
    // Called here and not left to the base constructor, where virtual calls would not yet reach
    // this class's load() and show_view().
    reload();
}

InvoicesView InvoicesTab::load() {
    return load_invoices_view();
}

void InvoicesTab::show_view(const InvoicesView& view) {
    // Kept as a member because create() formats the new total long after this view is gone.
    currency_ = view.currency;
    QVBoxLayout* v = form_column(this, body());
    // The widgets below the form box take this column as their parent, the ones inside it take
    // form.box.
    QWidget* column = v->parentWidget();

    WhiteBox form = white_box(
        column, "New invoice  (for B2B / credit billing — for walk-in sales use Sell)", "invoiceForm");
    v->addWidget(form.box);
    QGridLayout* g = form.grid;
    auto label = [&](const QString& text, int row, int col) {
        g->addWidget(new QLabel(text, form.box), row, col);
    };
    label("Customer", 0, 0);
    customer_ = new QComboBox(form.box);
    customer_->setObjectName("invoiceCustomerCombo");
    customer_->setMinimumContentsLength(18);
    // The id travels as the item's data; create() reads it back from the current item, so the
    // shown name is never used to look up a customer.
    for (const InvoiceCustomer& c : view.customers) customer_->addItem(qs(c.name), QVariant::fromValue(c.id));
    g->addWidget(customer_, 0, 1);
    label("Invoice no.", 0, 2);
    number_ = new QLineEdit(qs(suggested_invoice_number(clock::now())), form.box);
    number_->setObjectName("invoiceNumberEntry");
    g->addWidget(number_, 0, 3);

    label("Issue date", 1, 0);
    DateField issue = date_field(form.box);
    issue_ = issue.entry;
    issue_->setObjectName("invoiceIssueEntry");
    issue_->setText(qs(clock::today()));
    g->addWidget(issue.holder, 1, 1);
    label("Due date", 1, 2);
    DateField due = date_field(form.box);
    due_ = due.entry;
    due_->setObjectName("invoiceDueEntry");
    due_->setText(qs(clock::today()));
    g->addWidget(due.holder, 1, 3);

    label("Subtotal (before VAT)", 2, 0);
    subtotal_ = new QLineEdit(form.box);
    subtotal_->setObjectName("invoiceSubtotalEntry");
    g->addWidget(subtotal_, 2, 1);
    vat_ = new QCheckBox("Add VAT", form.box);
    vat_->setObjectName("invoiceVatCheck");
    vat_->setChecked(true);
    // The rate is a fraction: 0.175 is shown as 17.5%. Rounding to two decimals keeps
    // floating-point remainders of the multiplication out of the tip.
    vat_->setToolTip(QString("VAT at %1% is added on top of the subtotal")
                         .arg(QString::number(round_half_even(view.vat_rate * 100, 2))));
    g->addWidget(vat_, 2, 2);
    auto* buttons = new QHBoxLayout;
    g->addLayout(buttons, 2, 3);
    create_ = push_button(form.box, buttons, "➕  Create invoice", "invoiceCreateButton", true);
    buttons->addStretch(1);
    connect(create_, &QPushButton::clicked, this, [this] { create(); });

    g->addWidget(new QLabel("Details / description (appears on the printed invoice)", form.box), 3,
                 0, 1, 4);
    notes_ = new QLineEdit(form.box);
    notes_->setObjectName("invoiceNotesEntry");
    g->addWidget(notes_, 4, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    if (view.customers.empty()) {
        auto* note = new QLabel("Add a customer first (Customers tab).", form.box);
        note->setObjectName("invoiceNoCustomersNote");
        set_role(note, TextRole::Error);
        g->addWidget(note, 5, 0, 1, 4);
    }

    // Captures a copy of the currency, since the columns go on formatting cells after the view
    // reference has ended.
    auto money_of = [c = view.currency](double x) { return qs(money_in(c, x)); };
    // Total and Paid carry the plain number as their sort key, because as text "9,600" would sort
    // after "10,000". The widths are repeated in the same sequence in the FitColumns list below,
    // so a column added, moved or resized here has to be changed there too.
    model_ = new TableModel<Invoice>(
        {{"Number", [](const Invoice& i) { return qs(i.number); }, {}, 140},
         {"Customer", [](const Invoice& i) { return qs(i.customer_name); }, {}, 150},
         {"Issued", [](const Invoice& i) { return qs(i.issue_date); }, {}, 85},
         {"Due", [](const Invoice& i) { return qs(i.due_date); }, {}, 85},
         {"Total", [=](const Invoice& i) { return money_of(i.total); },
          [](const Invoice& i) -> SortKey { return i.total; }, 105},
         {"Paid", [=](const Invoice& i) { return money_of(i.paid); },
          [](const Invoice& i) -> SortKey { return i.paid; }, 105},
         {"Status", [](const Invoice& i) { return qs(i.status); }, {}, 80}},
        column);
    list_ = table_view(column, model_, 9);
    list_->setObjectName("invoiceList");
    // Dates and money stay whole; the number, the customer and the status give way.
    new FitColumns(list_, {{140, true}, {150, true}, {85, false}, {85, false}, {105, false},
                           {105, false}, {80, true}});
    model_->set_rows(view.invoices);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    row->addWidget(new QLabel("Record payment on selected — amount:", column));
    amount_ = new QLineEdit(column);
    amount_->setObjectName("invoicePayEntry");
    amount_->setFixedWidth(140);
    row->addWidget(amount_);
    pay_ = push_button(column, row, "Record payment", "invoicePayButton");
    connect(pay_, &QPushButton::clicked, this, [this] { record_payment(); });
    // Enter in the amount entry does the same as the button, with the same checks.
    connect(amount_, &QLineEdit::returnPressed, this, [this] { record_payment(); });
    row->addStretch(1);
    // The print buttons on a row of their own: one row does not fit a small window.
    row = new QHBoxLayout;
    v->addLayout(row);
    connect(push_button(column, row, "🖨  Print invoice", "invoicePrintButton"),
            &QPushButton::clicked, this, [this] { print_selected(); });
    connect(push_button(column, row, "📤  Copy for WhatsApp", "invoiceCopyButton"),
            &QPushButton::clicked, this, [this] { copy_selected(); });
    row->addStretch(1);
    v->addStretch(1);
}

// The payment amount is left out on purpose of this copy: it belongs to the payment just recorded,
// not to the form.
InvoicesTab::Typed InvoicesTab::typed() const {
    return {customer_->currentIndex(),
            {number_->text(), issue_->text(), due_->text(), subtotal_->text(), notes_->text()},
            vat_->isChecked()};
}

void InvoicesTab::retype(const Typed& t) {
    // The customer is kept as a position in the combo box, so this relies on the rebuilt list
    // having the same sequence of customers.
    customer_->setCurrentIndex(t.customer);
    // Must list the entries in the same sequence as typed() does, as the texts are matched by
    // position alone.
    QLineEdit* entries[] = {number_, issue_, due_, subtotal_, notes_};
    for (int i = 0; i < t.entries.size(); ++i) entries[i]->setText(t.entries[i]);
    vat_->setChecked(t.vat);
}

void InvoicesTab::create() {
    WhileBusy busy(create_);
    // With no customer to pick the combo's index is -1 and the id sent is 0. The other fields go
    // as typed, the subtotal included, so reading and checking them is left to create_invoice().
    NewInvoice inv{customer_->currentIndex() >= 0 ? customer_->currentData().toLongLong() : 0,
                   number_->text().toStdString(),
                   issue_->text().toStdString(),
                   due_->text().toStdString(),
                   subtotal_->text().toStdString(),
                   vat_->isChecked(),
                   notes_->text().toStdString()};
    auto made = guarded_value(this, [&] { return create_invoice(inv); });
    // Without a result the method ends before any rebuild, so what was typed stays in the form to
    // be corrected.
    if (!made) return;
    // Shown before the refresh, while this tab is still there to be the parent of the message.
    dialogs().info(this, QString("Invoice %1 created — %2.")
                             .arg(qs(made->number), qs(money_in(currency_, made->total))));
    // The page is built again (it opens on the Sell tab), as after a sale.
    if (ctx_.refresh) {
        ctx_.refresh();
    } else {
        // With no page refresh set, only this tab is built again, and the form starts afresh with
        // a new suggested number.
        tab_wrote(this);
        reload();
    }
}

void InvoicesTab::record_payment() {
    const Invoice* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select an invoice first.");
        return;
    }
    // The id is copied out because the row pointer belongs to the model, which the reload
    // replaces.
    const std::int64_t id = picked->id;
    AmountEntry amount = read_amount_entry(amount_->text().toStdString());
    if (amount.refusal) {
        dialogs().warning(this, qs(*amount.refusal));
        return;
    }
    // A blank entry or a 0 is neither a refusal nor an amount, so the click or Enter ends here
    // without a message.
    if (!amount.amount) return;
    WhileBusy busy(pay_);
    // If the payment is not recorded, the typed amount and the form stay as they are.
    if (!guarded(this, [&] { record_invoice_payment(id, *amount.amount); })) return;
    tab_wrote(this);
    // Taken before reload(), which makes new widgets and points the members at them; afterwards
    // the old texts could no longer be read.
    Typed kept = typed();
    if (reload()) retype(kept);  // the amount entry comes back empty
}

std::optional<QString> InvoicesTab::selected_text() {
    const Invoice* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select an invoice in the list first.");
        return std::nullopt;
    }
    const std::int64_t id = picked->id;
    auto text = guarded_value(this, [&] { return invoice_text(id); });
    if (!text) return std::nullopt;
    // There are two levels of optional here: the outer one is empty when the call itself failed,
    // the inner one when the call worked but found no such invoice. The row can outlive its
    // invoice because the list is a copy made at the last load.
    if (!*text) {
        dialogs().warning(this, "That invoice no longer exists.");
        return std::nullopt;
    }
    return qs(**text);
}

// An empty result needs no message here, and the same holds in copy_selected(): selected_text()
// has dealt with it.
void InvoicesTab::print_selected() {
    if (auto text = selected_text()) open_print_window(this, *text);
}

void InvoicesTab::copy_selected() {
    auto text = selected_text();
    if (!text) return;
    copy_text(*text);
    dialogs().info(this, "Invoice copied — paste it into WhatsApp, SMS or an email.");
}

}  // namespace duvarin::ui
