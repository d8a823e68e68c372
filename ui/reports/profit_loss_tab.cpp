/*
 * Shows the profit and loss statement as a two-column list and writes it to CSV on request. The
 * base widget gets its job from reader, and show_view builds the page from the result. show_view
 * also keeps the figures in shown_, which export_statement turns into rows, so the file repeats
 * what is on screen without a second read.
 */
#include "ui/reports/profit_loss_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/reports/business_report_rules.h"
#include "core/store/money.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

ProfitLossTab::ProfitLossTab(const PageContext& ctx, QWidget* parent)
    : LaterViewWidget(ctx, "profitLossTab", parent) {}

std::function<ProfitLossView()> ProfitLossTab::reader() {
    // Captures nothing, not even the widget, so the read can run on another thread without
    // touching the screen.
    return [] { return profit_loss_view(); };
}

void ProfitLossTab::show_view(const ProfitLossView& view) {
    shown_ = view.figures;
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();
    auto* heading = new QLabel("Profit & Loss summary", column);
    heading->setObjectName("profitLossHeading");
    heading->setFont(ui_font(13, true));
    v->addWidget(heading);

    // The Amount column holds its own copy of the currency, because the model still calls it after
    // `view` has gone out of scope.
    auto* model = new TableModel<ProfitLossLine>(
        {{"Line item", [](const ProfitLossLine& l) { return qs(l.caption); }, {}, 320},
         {"Amount", [c = view.currency](const ProfitLossLine& l) { return qs(money_in(c, l.amount)); },
          {}, 160}});
    std::vector<ProfitLossLine> lines = profit_loss_lines(view.figures);
    // The row count is taken here, while `lines` is still full; set_rows empties it by the move
    // below.
    QTreeView* list = table_view(column, model, static_cast<int>(lines.size()));
    list->setObjectName("profitLossList");
    fit_list_columns(list, {0});  // the line gives way; the amount stays whole
    // A statement reads from top to bottom, so the lines stay in the order profit_loss_lines gave
    // them.
    list->setSortingEnabled(false);
    // With the maximum equal to the minimum the list cannot grow; spare height goes to the stretch
    // at the foot.
    list->setMaximumHeight(list->minimumHeight());
    model->set_rows(std::move(lines));

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    connect(push_button(column, bar, "⬇  Export P&L (CSV)", "profitLossExportButton"),
            &QPushButton::clicked, this, [this] { export_statement(); });
    bar->addStretch(1);
    v->addStretch(1);
}

void ProfitLossTab::export_statement() {
    // Empty until the first view has been shown, and then there is nothing to write.
    if (!shown_) return;
    std::vector<QStringList> rows;
    for (const auto& cells : profit_loss_csv_rows(*shown_)) {
        QStringList line;
        for (const std::string& c : cells) line << qs(c);
        rows.push_back(line);
    }
    export_csv(this, {"Line item", "Amount"}, rows, "profit_and_loss.csv");
}

}  // namespace duvarin::ui
