/*
 * Shows what the stock is worth: three totals as tiles, a sortable product table below them and a
 * CSV export. The valuation is read through the function reader() hands out, and show_view keeps
 * the result in shown_ before building the page. Table and export both draw on that one kept copy,
 * so they speak of the same reading of the stock.
 */
#include "ui/reports/inventory_valuation_tab.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/reports/report_list_rules.h"
#include "core/store/money.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/kpi_row.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

namespace {
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
}  // namespace

InventoryValuationTab::InventoryValuationTab(const PageContext& ctx, QWidget* parent)
    : LaterViewWidget(ctx, "inventoryValuationTab", parent) {}

std::function<InventoryValuation()> InventoryValuationTab::reader() {
    // The function captures nothing of the tab, so it can run on another thread without touching a
    // widget.
    return [] { return inventory_valuation(); };
}

void InventoryValuationTab::show_view(const InventoryValuation& view) {
    // Must come before the table is filled: the row pointers below lead into shown_.rows, not into
    // view, which is only lent for this call.
    shown_ = view;
    QVBoxLayout* v = form_column(this, body());  // scrolls rather than cutting its foot off
    QWidget* column = v->parentWidget();

    auto money_of = [c = view.currency](double x) { return qs(money_in(c, x)); };
    QWidget* tiles = kpi_row(column, {{"Stock at cost", money_of(view.at_cost), TEAL},
                                      {"Stock at selling", money_of(view.at_selling), DARK},
                                      {"Potential gross profit",
                                       money_of(view.potential_profit()), GREEN}});
    tiles->setObjectName("valuationTiles");

    auto whole = [](double x) { return qs(group_thousands(x)); };
    // The model points into the rows the tab keeps: copying 100,000 rows here would
    // hold the screen's thread for most of a tenth of a second.
    using R = const ValuationRow*;
    // Each figure column pairs a shown text with the number it sorts by; sorted as text, 1000
    // would come before 900. The short lambdas copy whole, since they outlive this method.
    auto* model = new TableModel<R>(
        {{"Product", [](R r) { return qs(r->name); }, {}, 190},
         {"Category", [](R r) { return qs(r->category); }, {}, 100},
         {"Stock", [](R r) { return qs(qty_text(r->stock)); },
          [](R r) -> SortKey { return r->stock; }, 70, kRight},
         {"Cost", [=](R r) { return whole(r->cost); },
          [](R r) -> SortKey { return r->cost; }, 75, kRight},
         {"Sell", [=](R r) { return whole(r->sell); },
          [](R r) -> SortKey { return r->sell; }, 75, kRight},
         {"Cost value", [=](R r) { return whole(r->cost_value); },
          [](R r) -> SortKey { return r->cost_value; }, 105, kRight},
         {"Sell value", [=](R r) { return whole(r->sell_value); },
          [](R r) -> SortKey { return r->sell_value; }, 105, kRight},
         {"Margin%", [](R r) { return qs(margin_text(r->margin_pct)); },
          [](R r) -> SortKey { return r->margin_pct; }, 75, kRight}},
        column);
    std::vector<R> rows;
    // The rows may be absent; the table is then built empty.
    if (shown_.rows) {
        rows.reserve(shown_.rows->size());
        // The loop variable must stay a reference: with a copy, each stored pointer would lead to
        // a variable that is gone after its turn.
        for (const ValuationRow& r : *shown_.rows) rows.push_back(&r);
    }
    model->set_rows(std::move(rows));
    QTreeView* list = table_view(column, model, 6);  // and all the room there is
    list->setObjectName("valuationList");
    // Names give way, the category first; the figures stay whole.
    fit_list_columns(list, {0}, {1});
    v->setStretchFactor(list, 1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    connect(push_button(column, buttons, "⬇  Export inventory (CSV)", "valuationExportButton"),
            &QPushButton::clicked, this, [this] { export_list(); });
    buttons->addStretch(1);
}

void InventoryValuationTab::export_list() {
    QStringList header;
    for (const char* h : INVENTORY_EXPORT_HEADER) header << h;
    std::vector<QStringList> lines;
    // Lines are built from shown_ and not from the table, so sorting the list on screen leaves the
    // order in the file alone.
    for (const auto& r : inventory_export_rows(shown_)) {
        QStringList line;
        for (const std::string& cell : r) line << qs(cell);
        lines.push_back(std::move(line));
    }
    export_csv(this, header, lines, "inventory_report.csv");
}

}  // namespace duvarin::ui
