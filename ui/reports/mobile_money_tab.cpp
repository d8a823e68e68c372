/*
 * Lists the mobile money sales of a date range under a line of totals, and exports them. The range
 * bar stays in place while the panel below it is reloaded: show_range starts a read with the dates
 * in the fields, and show_list builds the panel's contents when the list arrives. The shown texts
 * are kept in shown_, which fills the table and later the CSV file.
 */
#include "ui/reports/mobile_money_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "ui/reports/report_list_rules.h"
#include "core/store/money.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/date_range_bar.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

MobileMoneyTab::MobileMoneyTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "mobileMoneyTab", parent) {
    DateRangeBar bar = date_range_bar(this, body(), {.prefix = "momo"}, [this] { show_range(); });
    // The bar's action reads the dates through these members, so they are set before the panel
    // that uses them is made.
    from_ = bar.from;
    to_ = bar.to;
    bar.row->addStretch(1);
    for (QLineEdit* e : {from_, to_})
        connect(e, &QLineEdit::returnPressed, this, [this] { show_range(); });

    panel_ = new LaterPanel<MomoList>(
        ctx, "momoPanel", this,
        [this] {
            // The fields are read here, when a read is being set up; the returned function carries
            // only two copied strings and so needs no widget while it runs.
            return [from = from_->text().toStdString(), to = to_->text().toStdString()] {
                return momo_list(from, to);
            };
        },
        [this](QWidget* panel, QVBoxLayout* body, const MomoList& list) {
            show_list(panel, body, list);
        });
    body()->setStretchFactor(panel_, 1);
}

void MobileMoneyTab::show_range() {
    // Emptied before the read starts, so the previous range's rows cannot be exported while the
    // new ones are on their way.
    shown_.clear();
    panel_->reload();
}

void MobileMoneyTab::show_list(QWidget* panel, QVBoxLayout* body, const MomoList& list) {
    // It scrolls rather than cutting its foot off on a small window.
    QVBoxLayout* v = form_column(panel, body);
    v->setContentsMargins(20, 0, 20, 10);
    v->setSpacing(8);
    QWidget* column = v->parentWidget();

    const MomoReport& m = list.report;
    auto* total = new QLabel(qs(momo_total_line(list.currency, m.total, m.by_provider)), column);
    total->setObjectName("momoTotalLabel");
    total->setFont(ui_font(11, true));
    total->setWordWrap(true);  // each provider's sum follows: too long for one line
    v->addWidget(total);

    // Rows are kept as their shown texts: the export writes exactly what is on screen.
    shown_.clear();
    shown_.reserve(m.rows.size());
    // The order of these six texts is a contract: cell(0) to cell(5) and the export's header
    // follow it, so a column added or moved here must change in all three places.
    for (const Row& r : m.rows)
        shown_.push_back({qs(r.text("sale_ref")), qs(r.text("sale_date")),
                          qs(dash_if_empty(r.text("momo_provider"))),
                          qs(dash_if_empty(r.text("momo_ref"))),
                          qs(money_in(list.currency, r.real("total"))),
                          qs(dash_if_empty(r.text("served_by")))});
    // Makes the text function for one column: cell(3) returns r[3], the reference. The index is
    // captured by value because cell has returned long before the table asks for a text.
    auto cell = [](int i) { return [i](const QStringList& r) { return r[i]; }; };
    auto* model = new TableModel<QStringList>({{"Receipt", cell(0),
                                                [](const QStringList& r) {
                                                    return reference_key(r[0].toStdString());
                                                },
                                                130},
                                               {"Date", cell(1), {}, 90},
                                               {"Provider", cell(2), {}, 100},
                                               {"MoMo reference", cell(3), {}, 165},
                                               {"Amount", cell(4), {}, 115},
                                               {"Cashier", cell(5), {}, 110}},
                                              column);
    // Passed without a move, unlike a list built only for the table: export_list still needs
    // shown_ afterwards.
    model->set_rows(shown_);
    QTreeView* view = table_view(column, model, 6);  // and all the room there is
    view->setObjectName("momoList");
    // Providers, references and names give way on a small window; dates and sums stay whole.
    fit_list_columns(view, {2, 3, 5});
    v->setStretchFactor(view, 1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    connect(push_button(column, buttons, "⬇  Export (CSV)", "momoExportButton"),
            &QPushButton::clicked, this, [this] { export_list(); });
    buttons->addStretch(1);
}

void MobileMoneyTab::export_list() {
    // The rows are already finished texts, so sums carry the money format of the screen and
    // missing values their dash.
    export_csv(this, {"Receipt", "Date", "Provider", "Reference", "Amount", "Cashier"}, shown_,
               "mobile_money.csv");
}

}  // namespace duvarin::ui
