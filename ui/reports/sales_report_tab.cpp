/*
 * Lists the sales and returns of a range of days, with a total above and buttons to reprint or
 * export. apply clears the old result and reloads the panel; the panel asks for a job, runs it and
 * hands the list to show_list, which builds the table. show_list fills shown_, list_ and model_,
 * and the reprint and export methods work from those. The dates are saved when the job is made, so
 * they belong to the list and not to whatever the fields say later.
 */
#include "ui/reports/sales_report_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "ui/reports/report_list_rules.h"
#include "core/store/money.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/date_range_bar.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/reprint.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

SalesReportTab::SalesReportTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "salesReportTab", parent) {
    DateRangeBar bar = date_range_bar(this, body(), {.prefix = "sales", .show_caption = "Apply"},
                                      [this] { apply(); });
    from_ = bar.from;
    to_ = bar.to;
    bar.row->addStretch(1);
    // On a line of its own under the bar: beside the fields a sum of millions is cut on a
    // small window.
    total_ = new QLabel(this);
    total_->setObjectName("salesTotalLabel");
    total_->setFont(ui_font(11, true));
    total_->setContentsMargins(20, 0, 20, 0);
    body()->addWidget(total_);
    // Enter in either field does the same as the Apply button.
    for (QLineEdit* e : {from_, to_})
        connect(e, &QLineEdit::returnPressed, this, [this] { apply(); });

    // Takes two functions. The first reads the fields, so it belongs on the screen's thread, and
    // returns the job to run elsewhere; the second builds the widgets from the result.
    panel_ = new LaterPanel<SalesList>(
        ctx, "salesListPanel", this,
        [this] {
            shown_from_ = from_->text().trimmed().toStdString();
            shown_to_ = to_->text().trimmed().toStdString();
            // The job carries copies of the dates and no `this`, so typing in the fields or a new
            // apply cannot change them while it runs.
            return [from = shown_from_, to = shown_to_] { return sales_list(from, to); };
        },
        [this](QWidget* panel, QVBoxLayout* body, const SalesList& list) {
            show_list(panel, body, list);
        });
    body()->setStretchFactor(panel_, 1);
}

// Everything that points at the old result is dropped before the reload starts, so no method can
// reach it while the new one is read.
void SalesReportTab::apply() {
    // The old figures go with the old list: nothing stale stays beside "Working…".
    total_->clear();
    list_ = nullptr;
    // list_ is a QPointer and clears itself when its view is deleted; model_ is a plain pointer
    // and has to be reset by hand.
    model_ = nullptr;
    shown_ = {};
    panel_->reload();
}

void SalesReportTab::show_list(QWidget* panel, QVBoxLayout* body, const SalesList& list) {
    // A copy, as the export needs the list long after this call.
    shown_ = list;
    total_->setText(qs(sales_total_line(list.currency, list.total)));

    // It scrolls rather than cutting its foot off on a small window.
    QVBoxLayout* v = form_column(panel, body);
    v->setContentsMargins(20, 0, 20, 10);
    v->setSpacing(8);
    QWidget* column = v->parentWidget();

    const std::string currency = list.currency;
    // The third item of a column is its sort key. Total sorts by number, because as text UGX
    // 10,000 would come before UGX 9,000, and Receipt sorts by reference_key. The model is a child
    // of `column` and goes when that does. fit_list_columns below names columns by position, so
    // moving one here means changing the numbers there.
    model_ = new TableModel<SalesListRow>(
        {{"Date", [](const SalesListRow& r) { return qs(r.date); }, {}, 90},
         {"Receipt", [](const SalesListRow& r) { return qs(r.ref); },
          [](const SalesListRow& r) { return reference_key(r.ref); }, 130},
         {"Customer", [](const SalesListRow& r) { return qs(r.customer); }, {}, 150},
         {"Total", [currency](const SalesListRow& r) { return qs(money_in(currency, r.total)); },
          [](const SalesListRow& r) -> SortKey { return r.total; }, 115},
         {"Method", [](const SalesListRow& r) { return qs(r.method); }, {}, 110},
         {"Served by", [](const SalesListRow& r) { return qs(r.served_by); }, {}, 110},
         {"Note", [](const SalesListRow& r) { return qs(sales_row_note(r)); }, {}, 80}},
        column);
    model_->set_rows(*list.rows);
    list_ = table_view(column, model_, 6);  // and all the room there is
    list_->setObjectName("salesList");
    // Names and ways of paying give way on a small window; dates and sums stay whole.
    fit_list_columns(list_, {2, 4, 5});
    v->setStretchFactor(list_, 1);
    connect(list_, &QTreeView::doubleClicked, this, [this] { reprint_selected(); });

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    connect(push_button(column, buttons, "🖨  Reprint selected receipt", "salesReprintButton"),
            &QPushButton::clicked, this, [this] { reprint_selected(); });
    connect(push_button(column, buttons, "⬇  Export sales (CSV)", "salesExportButton"),
            &QPushButton::clicked, this, [this] { export_list(); });
    buttons->addStretch(1);
    // Under the list, beside the tip: beside the buttons it would be cut on a small window.
    auto* notes = new QHBoxLayout;
    v->addLayout(notes);
    // With none voided the text is empty; the label is still made and simply shows nothing. The
    // returns label works the same way.
    auto* voided =
        new QLabel(qs(voided_line(list.currency, list.voided_count, list.voided_total)), column);
    voided->setObjectName("salesVoidedLabel");
    set_role(voided, TextRole::Muted);
    auto* returned = new QLabel(
        qs(returns_line(list.currency, list.returns_count, list.returns_total)), column);
    returned->setObjectName("salesReturnsLabel");
    set_role(returned, TextRole::Muted);
    auto* tip = new QLabel("Tip: double-click any sale to reprint its receipt.", column);
    tip->setObjectName("salesTip");
    set_role(tip, TextRole::Hint);
    tip->setWordWrap(true);
    // The tip takes the spare width, which pushes the two counts to the right edge.
    notes->addWidget(tip, 1);
    notes->addWidget(voided);
    notes->addWidget(returned);
}

void SalesReportTab::reprint_selected() {
    // Null when no list is shown as well as when no row is selected.
    const SalesListRow* picked = model_ ? selected_row(list_.data(), model_) : nullptr;
    // A return is reprinted by its reference and a sale by its id. With nothing picked,
    // reprint_sale gets no id and settles that case itself.
    if (picked && picked->is_return)
        reprint_credit_note(this, picked->ref);
    else
        reprint_sale(this, picked ? std::optional<std::int64_t>(picked->id) : std::nullopt);
}

void SalesReportTab::export_list() {
    QStringList header;
    for (const char* h : SALES_EXPORT_HEADER) header << h;
    std::vector<QStringList> lines;
    // Works from the stored list and not from the table, so sorting on screen has no say in the
    // order of the file.
    for (const auto& r : sales_export_rows(shown_)) {
        QStringList line;
        for (const std::string& cell : r) line << qs(cell);
        lines.push_back(std::move(line));
    }
    // Named after the dates the list was read for: if March is shown and From is then retyped
    // without Apply, the name still says March.
    export_csv(this, header, lines, qs(sales_export_name(shown_from_, shown_to_)));
}

}  // namespace duvarin::ui
