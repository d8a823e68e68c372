/*
 * Records expenses through a form and lists the stored ones below it, with their total, a delete
 * button and a CSV export. show_view builds both parts from one ExpensesView and leaves pointers
 * to the inputs, the list and its model in members. add and delete_selected write, call tab_wrote
 * and then reload. As a rebuild makes new, blank widgets, they carry values across it in a Typed
 * and put them back with retype. export_list does a read of its own and leaves the form alone.
 */
#include "ui/inventory/expenses_tab.h"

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

#include "core/store/money.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/stale_tabs.h"

namespace duvarin::ui {

ExpensesTab::ExpensesTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "expensesTab", parent) {
    reload();
}

ExpensesView ExpensesTab::load() {
    return load_expenses_view();
}

void ExpensesTab::show_view(const ExpensesView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    WhiteBox form = white_box(column, "Record an expense / purchase", "expensesForm");
    v->addWidget(form.box);
    QGridLayout* g = form.grid;
    auto label = [&](const QString& text, int row, int col) {
        g->addWidget(new QLabel(text, form.box), row, col);
    };
    // Only makes the widget and leaves placing it to the caller, because the description spans
    // three columns where the other entries take one.
    auto entry = [&](const char* name) {
        auto* e = new QLineEdit(form.box);
        e->setObjectName(name);
        return e;
    };

    // Two fields to a line: the form fits the smallest window beside the sidebar.
    label("Date", 0, 0);
    DateField date = date_field(form.box);
    date_ = date.entry;
    date_->setObjectName("expensesDateEntry");
    date_->setText(qs(view.today));
    g->addWidget(date.holder, 0, 1);
    label("Category", 0, 2);
    category_ = new QComboBox(form.box);
    category_->setObjectName("expensesCategoryCombo");
    for (const std::string& c : view.categories) category_->addItem(qs(c));
    g->addWidget(category_, 0, 3);

    label("Vendor / payee", 1, 0);
    vendor_ = entry("expensesVendorEntry");
    g->addWidget(vendor_, 1, 1);
    label("Amount (before VAT)", 1, 2);
    amount_ = entry("expensesAmountEntry");
    g->addWidget(amount_, 1, 3);

    label("Description", 2, 0);
    description_ = entry("expensesDescriptionEntry");
    g->addWidget(description_, 2, 1, 1, 3);

    vat_ = new QCheckBox("Includes recoverable input VAT", form.box);
    vat_->setObjectName("expensesVatCheck");
    g->addWidget(vat_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    g->addLayout(buttons, 3, 2, 1, 2);
    add_ = push_button(form.box, buttons, "➕  Add expense", "expensesAddButton", true);
    buttons->addStretch(1);
    // Only the two input columns share the spare width; the captions in columns 0 and 2 keep to
    // what their text needs.
    for (int col : {1, 3}) g->setColumnStretch(col, 1);
    connect(add_, &QPushButton::clicked, this, [this] { add(); });
    connect(amount_, &QLineEdit::returnPressed, this, [this] { add(); });

    // Holds its own copy of the currency, because the Total column goes on calling it after `view`
    // has gone out of scope.
    auto money_of = [c = view.currency](double x) { return qs(money_in(c, x)); };
    // Total has a sort key of its own so that it sorts by amount: as text, 1000 would come before
    // 900.
    model_ = new TableModel<Expense>(
        {{"Date", [](const Expense& e) { return qs(e.expense_date); }, {}, 90},
         {"Category", [](const Expense& e) { return qs(e.category); }, {}, 160},
         {"Vendor", [](const Expense& e) { return qs(e.vendor); }, {}, 140},
         {"Description", [](const Expense& e) { return qs(e.description); }, {}, 190},
         {"Total", [=](const Expense& e) { return money_of(e.total); },
          [](const Expense& e) -> SortKey { return e.total; }, 115}},
        column);
    list_ = table_view(column, model_, 10);
    list_->setObjectName("expensesList");
    model_->set_rows(view.expenses);
    // One flag for each of the five columns above, in the same order.
    fit_list(list_, {false, true, true, true, false});

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    delete_ = push_button(column, bar, "🗑  Delete selected", "expensesDeleteButton");
    connect(delete_, &QPushButton::clicked, this, [this] { delete_selected(); });
    // This button is not kept in a member, since export_list has no busy guard that would need it;
    // add_ and delete_ are kept for theirs.
    connect(push_button(column, bar, "⬇  Export (CSV)", "expensesExportButton"),
            &QPushButton::clicked, this, [this] { export_list(); });
    bar->addStretch(1);
    auto* total = new QLabel("Total expenses: " + money_of(view.total), column);
    total->setObjectName("expensesTotalLabel");
    total->setFont(ui_font(11, true));
    bar->addWidget(total);
    v->addStretch(1);
}

// Takes the fields as they stand, without trimming or checking, so that a half-typed expense can
// be put back exactly. The category is held as its place in the combo, which relies on the rebuilt
// combo having the same order.
ExpensesTab::Typed ExpensesTab::typed() const {
    return {date_->text(),   category_->currentIndex(), vendor_->text(),
            amount_->text(), description_->text(),      vat_->isChecked()};
}

// Writes all six fields, so whatever a Typed leaves at its default replaces what the form holds.
void ExpensesTab::retype(const Typed& t) {
    date_->setText(t.date);
    category_->setCurrentIndex(t.category);
    vendor_->setText(t.vendor);
    amount_->setText(t.amount);
    description_->setText(t.description);
    vat_->setChecked(t.vat);
}

void ExpensesTab::add() {
    WhileBusy busy(add_);
    // The values go by position, and the VAT flag comes before the description here, while in
    // Typed it comes last. The category goes as its text, not as its index.
    NewExpense e{date_->text().toStdString(),   category_->currentText().toStdString(),
                 vendor_->text().toStdString(), amount_->text().toStdString(),
                 vat_->isChecked(),             description_->text().toStdString()};
    if (!guarded_value(this, [&] { return add_expense(e); })) return;  // the form stays as typed
    tab_wrote(this);
    // The next expense is often of the same day and kind: those two stay.
    Typed kept{date_->text(), category_->currentIndex()};
    // `kept` has to be read before this call, because the rebuild points date_ and category_ at
    // new widgets. Vendor, amount, description and VAT were left out of it, so they start afresh.
    if (reload()) retype(kept);
}

void ExpensesTab::delete_selected() {
    const Expense* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select an expense first.");
        return;
    }
    // Copying the id out now means that nothing below depends on the row still being in the model
    // after the question has been answered.
    const std::int64_t id = picked->id;
    // Set before the question is asked, so the guard covers the wait for the answer as well as the
    // delete.
    WhileBusy busy(delete_);
    if (!dialogs().ask_yes_no(this, "Delete this expense?")) return;
    if (!guarded(this, [&] { delete_expense(id); })) return;
    tab_wrote(this);
    // Unlike add, this keeps the whole form: an expense half typed in has nothing to do with the
    // one deleted.
    Typed kept = typed();
    if (reload()) retype(kept);
}

void ExpensesTab::export_list() {
    // The rows come from a fresh read and not from the model, so the order or selection on screen
    // has no effect on the file. A failed read ends here, while a read that finds no expenses goes
    // on and passes the header alone to export_csv.
    auto rows = guarded_value(this, [] { return expense_export_rows(); });
    if (!rows) return;
    QStringList header;
    for (const char* h : EXPENSE_EXPORT_HEADER) header << h;
    std::vector<QStringList> lines;
    lines.reserve(rows->size());
    for (const auto& r : *rows) {
        QStringList line;
        for (const std::string& cell : r) line << qs(cell);
        lines.push_back(std::move(line));
    }
    export_csv(this, header, lines, "expenses.csv");
}

}  // namespace duvarin::ui
