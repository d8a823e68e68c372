/*
 * Lays out up to three headed product lists in one column from a single StockAlertsView. reader()
 * hands out the read as a function, and show_view() later receives its result and builds the
 * widgets, so the slow part needs nothing from the screen. The lists share one row type and the
 * column helpers here; they differ in their extra columns and in which columns may shrink.
 */
#include "ui/reports/stock_alerts_tab.h"

#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/reports/report_list_rules.h"
#include "core/store/money.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

namespace {

using R = AlertRow;
TableColumn<R> name_column() { return {"Product", [](const R& r) { return qs(r.name); }, {}, 260}; }
// The text differs from list to list, but sorting uses the number: 9 comes before 10, where
// sorting the texts would put "10" first.
TableColumn<R> stock_column(std::function<QString(const R&)> text) {
    return {"In stock", std::move(text), [](const R& r) -> SortKey { return r.stock; }, 110};
}
QString with_unit(const R& r) { return qs(stock_with_unit(r.stock, r.unit)); }

void heading(QWidget* parent, QVBoxLayout* v, const QString& text) {
    auto* h = new QLabel(text, parent);
    h->setFont(ui_font(11, true));
    h->setContentsMargins(0, 8, 0, 0);
    v->addWidget(h);
}

// The product's name, batch and status give way on a small window; stock, levels and
// dates stay whole.
void list(QWidget* parent, const QString& name, std::vector<TableColumn<R>> columns,
          const std::vector<R>& rows, std::initializer_list<int> give_way = {0}) {
    // The columns are moved in and the rows set before the view is made, so the column fitting
    // below already has content to work with.
    auto* model = new TableModel<R>(std::move(columns), parent);
    model->set_rows(rows);
    QTreeView* view = table_view(parent, model, 8);
    view->setObjectName(name);
    fit_list_columns(view, give_way);
}
}  // namespace

StockAlertsTab::StockAlertsTab(const PageContext& ctx, QWidget* parent)
    : LaterViewWidget(ctx, "stockAlertsTab", parent) {}

std::function<StockAlertsView()> StockAlertsTab::reader() {
    // Captures nothing, so the read does not depend on this widget while it runs.
    return [] { return stock_alerts_view(); };
}

void StockAlertsTab::show_view(const StockAlertsView& view) {
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();
    if (view.expiry_feature) {
        heading(column, v, "Expiring soon (next 30 days)");
        // The last argument holds column positions: 0, 3 and 4 are product, batch and status.
        // Moving or adding a column here means changing them too.
        list(column, "expiringList",
             {name_column(), {"Expiry", [](const R& r) { return qs(r.date); }, {}, 110},
              stock_column(with_unit),
              {"Batch", [](const R& r) { return qs(r.batch_no); }, {}, 110},
              {"Status", [](const R& r) { return qs(r.status); }, {}, 110}},
             view.expiring, {0, 3, 4});
    }
    heading(column, v, "To re-order now (at/below reorder level)");
    list(column, "reorderList",
         {name_column(), stock_column(with_unit),
          {"Reorder level", [](const R& r) { return qs(qty_text(r.reorder_level)); },
           [](const R& r) -> SortKey { return r.reorder_level; }, 110}},
         view.reorder);
    heading(column, v, "Dead stock (no sale in 60 days)");
    list(column, "deadStockList",
         {name_column(), stock_column([](const R& r) { return qs(qty_text(r.stock)); }),
          {"Last sold", [](const R& r) { return qs(last_sold_text(r.date)); },
           [](const R& r) -> SortKey {
               // Sorts by the stored date, not by the text shown. A product with no sale date gets
               // an empty key instead of an empty string.
               return r.date.empty() ? SortKey{} : SortKey{qs(r.date)};
           },
           110}},
         *view.dead);
    v->addStretch(1);
}

}  // namespace duvarin::ui
