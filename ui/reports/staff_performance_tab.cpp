/*
 * Shows what each member of staff served and sold over a range of days, with a banner of totals
 * and a CSV export. show_range empties the stored rows and reloads the panel, which reads the
 * report and passes it to show_report. That method builds the table and, from the same staff_cells
 * texts, fills shown_ for export_list. Screen and file therefore agree on how each figure is
 * written.
 */
#include "ui/reports/staff_performance_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "ui/reports/range_presets.h"
#include "ui/reports/staff_report_rules.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

StaffPerformanceTab::StaffPerformanceTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "staffPerformanceTab", parent) {
    DateRangeBar bar =
        date_range_bar(this, body(),
                       {.prefix = "staff",
                        .presets = {range_preset("Today", "staffTodayButton", ReportRange::Today)}},
                       [this] { show_range(); });
    from_ = bar.from;
    to_ = bar.to;
    bar.row->addStretch(1);
    // Enter in either field reloads, like the bar's own buttons.
    for (QLineEdit* e : {from_, to_})
        connect(e, &QLineEdit::returnPressed, this, [this] { show_range(); });

    panel_ = new LaterPanel<StaffReport>(
        ctx, "staffPanel", this,
        [this] {
            // The field texts are copied while the widgets can be read; the job itself holds two
            // strings and no `this`.
            return [from = from_->text().toStdString(), to = to_->text().toStdString()] {
                return staff_report(from, to);
            };
        },
        [this](QWidget* panel, QVBoxLayout* body, const StaffReport& report) {
            show_report(panel, body, report);
        });
    body()->setStretchFactor(panel_, 1);
}

void StaffPerformanceTab::show_range() {
    // The old rows go before the new read starts, so an export cannot mix them with the new range.
    shown_.clear();
    panel_->reload();
}

void StaffPerformanceTab::show_report(QWidget* panel, QVBoxLayout* body, const StaffReport& r) {
    // It scrolls rather than cutting its foot off on a small window.
    QVBoxLayout* v = form_column(panel, body);
    v->setContentsMargins(20, 0, 20, 10);
    v->setSpacing(8);
    QWidget* column = v->parentWidget();

    const StaffPerformance& p = r.performance;
    auto* banner = new QLabel(qs(staff_banner(r.currency, p.totals)), column);
    banner->setObjectName("staffBanner");
    banner->setFont(ui_font(11, true));
    banner->setWordWrap(true);  // large sums do not fit one line on a small window
    banner->setStyleSheet(QString("background: %1; color: white; padding: 8px 4px;").arg(TEAL));
    v->addWidget(banner);
    // With no top performer to name no label is made, so the list moves up and leaves no gap.
    if (const std::string top = top_performer_line(r.currency, p); !top.empty()) {
        auto* line = new QLabel(qs(top), column);
        line->setObjectName("staffTopLine");
        line->setFont(ui_font(11, true));
        line->setStyleSheet(QString("color: %1;").arg(TEAL));
        v->addWidget(line);
    }

    // Cleared here too, as the panel can bring a report without show_range having run first;
    // otherwise the rows would be added twice.
    shown_.clear();
    shown_.reserve(p.rows.size());
    for (const StaffRow& row : p.rows) {
        QStringList cells;
        for (const std::string& c : staff_cells(r.currency, row)) cells << qs(c);
        shown_.push_back(std::move(cells));
    }
    // Cells are the rule's texts; figures sort by their numbers.
    const std::string currency = r.currency;
    // Makes the text function for column `i`. Each call builds the whole row through staff_cells
    // and picks one cell, so `i` must stay within that row and follow its order. The currency is
    // copied in, since the model outlives `r`.
    auto cell = [currency](int i) {
        return [currency, i](const StaffRow& row) { return qs(staff_cells(currency, row)[i]); };
    };
    // The figures carry their own sort keys, because as text 10 clients would come before 9. The
    // count is turned into a double to match the other numeric keys. The columns must stay in the
    // order of staff_cells, or a heading would stand over another column's figures.
    auto* model = new TableModel<StaffRow>(
        {{"Staff", cell(0), {}, 200},
         {"Clients served", cell(1),
          [](const StaffRow& row) -> SortKey { return double(row.clients); }, 140},
         {"Items", cell(2), [](const StaffRow& row) -> SortKey { return row.items; }, 90},
         {"Sales", cell(3), [](const StaffRow& row) -> SortKey { return row.revenue; }, 140},
         {"Commission", cell(4), [](const StaffRow& row) -> SortKey { return row.commission; },
          130}},
        column);
    // The report is const, so the model gets its own copy of the rows.
    model->set_rows(p.rows);
    QTreeView* list = table_view(column, model, 6);  // and all the room there is
    list->setObjectName("staffList");
    fit_list_columns(list, {0});  // the name gives way; the figures stay whole
    // The list takes the spare height, so the export button stays at the foot.
    v->setStretchFactor(list, 1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    connect(push_button(column, buttons, "⬇  Export (CSV)", "staffExportButton"),
            &QPushButton::clicked, this, [this] { export_list(); });
    buttons->addStretch(1);
}

// Writes the stored texts in the order the report gave them, whatever column the table is sorted
// by. STAFF_HEADER has to match staff_cells in number and order, as nothing here pairs a heading
// with its cell. With no report shown there are no rows to pass.
void StaffPerformanceTab::export_list() {
    QStringList header;
    for (const char* h : STAFF_HEADER) header << h;
    export_csv(this, header, shown_, "staff_performance.csv");
}

}  // namespace duvarin::ui
