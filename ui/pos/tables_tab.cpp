/*
 * Lists the open tables and lets the cashier start, take up or discard one. load reads the view
 * and show_view builds the widgets from it; the buttons then act on a typed name or the selected
 * row. Taking a table up goes through the serving functions, which settle the present cart first
 * and report both the result and whether the till changed. That report decides whether
 * ctx_.refresh is called or just this list is reloaded.
 */
#include "ui/pos/tables_tab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/widgets/column_fit.h"
#include "ui/widgets/app_title.h"
#include "ui/widgets/form_parts.h"
#include "ui/pos/serving.h"
#include "ui/pos/tab_parts.h"
#include "core/store/money.h"
#include "core/store/text.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

TablesTab::TablesTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "tablesTab", parent) {
    reload();
}

TablesView TablesTab::load() {
    return load_tables_view();
}

void TablesTab::show_view(const TablesView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();
    tab_intro(column, v, "Open tables — hold an order per table, settle when they leave.",
              "tablesIntro", "➕  New table", "newTableButton", [this] { new_table(); });

    // Copied so the Total column can capture it by value: its lambda is still called after this
    // method returns, when the view reference may no longer hold.
    const std::string currency = view.currency;
    // Items and Total carry a numeric sort key beside their text, because as text 10 would sort
    // before 9.
    model_ = new TableModel<TabRecord>(
        {{"Table / tab", [](const TabRecord& t) { return qs(t.label); }, {}, 260},
         {"Items", [](const TabRecord& t) { return QString::number(t.items.size()); },
          [](const TabRecord& t) { return SortKey(double(t.items.size())); }, 90},
         {"Total", [currency](const TabRecord& t) { return qs(money_in(currency, t.total)); },
          [](const TabRecord& t) { return SortKey(t.total); }, 160}},
        column);
    list_ = table_view(column, model_, 12);
    list_->setObjectName("tablesList");
    // The count and the total stay whole; the table's name gives way.
    new FitColumns(list_, {{260, true}, {90, false}, {160, false}});
    model_->set_rows(view.tables);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    connect(push_button(column, row, "▶  Open / add to selected", "openTableButton"),
            &QPushButton::clicked, this, [this] { open_selected(); });
    connect(push_button(column, row, "🗑  Close (discard)", "discardTableButton"),
            &QPushButton::clicked, this, [this] { discard_selected(); });
    row->addStretch(1);
    v->addStretch(1);
}

void TablesTab::new_table() {
    auto answer = dialogs().ask_text(this, APP_TITLE, "Table name / number (e.g. Table 5):", "");
    if (!answer) return;
    const std::string label = trimmed(answer->toStdString());
    // A name of spaces alone ends here as Cancel does, before the till is settled or a table is
    // opened.
    if (label.empty()) return;
    TakeUp t = take_up_new_table(this, ctx_.session, label);
    // The till can change with nothing served: if the walk-in cart was parked and opening the
    // table then failed, the parked lines have still left the cart and the display must follow.
    if (t.result == TakeUp::Served || t.till_changed) ctx_.refresh();
}

void TablesTab::open_selected() {
    const TabRecord* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select a table first.");
        return;
    }
    // take_up_tab calls the reader twice, before and after the till is settled, with questions
    // possibly asked in between. The reader therefore holds the id and not the pointer to a
    // selected row.
    const std::int64_t id = picked->id;
    TakeUp t = take_up_tab(this, ctx_.session, [id] { return get_tab(id); });
    if (t.result == TakeUp::Gone) dialogs().info(this, "That table is no longer open.");
    // Gone can come with a changed till, when the table was open at the first read but closed by
    // the second, after the cart had been parked. The refresh then takes precedence over reloading
    // this list.
    if (t.result == TakeUp::Served || t.till_changed)
        ctx_.refresh();
    else if (t.result == TakeUp::Gone)
        reload();  // settled or discarded on another till: the list shows what is open now
}

void TablesTab::discard_selected() {
    Session& s = ctx_.session;
    const TabRecord* picked = selected_row(list_, model_);
    if (!picked) return;
    const std::int64_t id = picked->id;
    if (!dialogs().ask_yes_no(this, "Close this table and discard its order?")) return;
    // The session is touched only after the delete went through, so a failure leaves a served
    // order in the cart.
    if (!guarded(this, [&] { delete_tab(id); })) return;
    // The order served on the Sell tab was this table's: it goes with it.
    if (s.active_tab_id == id) {
        s.end_serving();
        s.cart.clear();
    }
    ctx_.refresh();
}

}  // namespace duvarin::ui
