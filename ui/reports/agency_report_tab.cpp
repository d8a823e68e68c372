/*
 * Shows the agency report for a date range and lets the user export its transactions or copy it as
 * text. A preset or Return in a date field runs show_range, which forgets the last report and
 * reloads the panel; the panel fetches a view for the typed dates and passes it to show_report.
 * That method builds the widgets and fills shown_ and shown_txns_. export_list and send_to_boss
 * work from those two and not from the date fields, and do nothing while shown_ is empty.
 */
#include "ui/reports/agency_report_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>

#include "ui/reports/range_presets.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/column_fit.h"
#include "ui/reports/agency_report_rules.h"
#include "ui/reports/business_report_rules.h"
#include "core/store/clock.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

QStringList texts(const std::vector<std::string>& cells) {
    QStringList out;
    for (const std::string& c : cells) out << qs(c);
    return out;
}

// Makes the getter for column i of a row of ready strings. The index is not checked against the
// row, so a table must not have more columns than its rows have cells: five from account_cells,
// eight from agency_txn_cells.
auto cell(int i) {
    return [i](const QStringList& row) { return row[i]; };
}

}  // namespace

AgencyReportTab::AgencyReportTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "agencyReportTab", parent) {
    // Both ends of the range start as today, so the tab opens on a single day.
    const QString today = qs(clock::today());
    DateRangeBar bar = date_range_bar(
        this, body(),
        {.prefix = "agency",
         .start = {today, today},
         .presets = {range_preset("Today", "agencyTodayButton", ReportRange::Today),
                     range_preset("This week", "agencyWeekButton", ReportRange::ThisWeek),
                     range_preset("This month", "agencyMonthButton", ReportRange::ThisMonth)},
         .presets_row = true},  // beside the fields they would not fit a small window
        [this] { show_range(); });
    from_ = bar.from;
    to_ = bar.to;
    bar.row->addStretch(1);
    for (QLineEdit* e : {from_, to_})
        connect(e, &QLineEdit::returnPressed, this, [this] { show_range(); });

    panel_ = new LaterPanel<AgencyReportView>(
        ctx, "agencyPanel", this,
        [this] {
            // The dates are copied out of the fields into the returned job, which then touches no
            // widget; typing after this point does not alter a load already prepared.
            return [from = from_->text().toStdString(), to = to_->text().toStdString()] {
                return agency_report_view(from, to);
            };
        },
        [this](QWidget* panel, QVBoxLayout* body, const AgencyReportView& view) {
            show_report(panel, body, view);
        });
    // The panel takes the height left over below the date bar.
    body()->setStretchFactor(panel_, 1);
}

void AgencyReportTab::show_range() {
    // Emptied before the reload, so until show_report runs again, also when the load fails, the
    // old range can be neither exported nor sent.
    shown_.reset();
    shown_txns_.clear();
    panel_->reload();
}

void AgencyReportTab::show_report(QWidget* panel, QVBoxLayout* body, const AgencyReportView& view) {
    // A copy is kept because send_to_boss needs the period's start and end long after this call
    // has returned.
    shown_ = view;
    const FloatReport& r = view.report;
    // It scrolls rather than cutting its foot off on a small window.
    QVBoxLayout* v = form_column(panel, body);
    v->setContentsMargins(20, 0, 20, 10);
    v->setSpacing(6);
    QWidget* column = v->parentWidget();

    auto* banner = new QLabel(qs(agency_banner(view.currency, r)), column);
    banner->setObjectName("agencyBanner");
    banner->setFont(ui_font(11, true));
    banner->setWordWrap(true);  // five figures do not fit one line on a small window
    banner->setStyleSheet(QString("background: %1; color: white; padding: 8px 4px;").arg(TEAL));
    v->addWidget(banner);

    v->addWidget(
        role_label(column, TextRole::Heading, "Per account", {.name = "agencyAccountsHeading"}));
    std::vector<QStringList> accounts;
    for (const AccountActivity& a : r.per_account) accounts.push_back(texts(account_cells(view.currency, a)));
    auto* account_model = new TableModel<QStringList>({{"Account", cell(0), {}, 200},
                                                       {"Deposits", cell(1), {}, 130},
                                                       {"Withdrawals", cell(2), {}, 130},
                                                       {"Commission", cell(3), {}, 120},
                                                       {"Txns", cell(4), {}, 60}},
                                                      column);
    // The list is sized to its accounts within limits: 0 accounts still give one row of height, 3
    // give three, and 12 give five with the rest reached by scrolling. The size must be read
    // before accounts is moved into the model below.
    const int account_rows = std::clamp(static_cast<int>(accounts.size()), 1, 5);
    account_model->set_rows(std::move(accounts));
    QTreeView* account_list = table_view(column, account_model, account_rows);
    account_list->setObjectName("agencyAccountList");
    account_list->setMaximumHeight(account_list->minimumHeight());  // the transactions take the rest
    new FitColumns(account_list, {{150, true}, {115, false}, {125, false}, {120, false}, {50, false}});

    v->addWidget(
        role_label(column, TextRole::Heading, "Transactions", {.name = "agencyTxnsHeading"}));
    // Rows are appended below, so the list is emptied here too: a report built without show_range
    // having run first would otherwise add to the earlier rows.
    shown_txns_.clear();
    shown_txns_.reserve(r.txns.size());
    // The same strings serve the list and the CSV, so exported amounts carry the currency
    // formatting seen on screen and a zero commission is an empty cell in both.
    for (const Row& t : r.txns) shown_txns_.push_back(texts(agency_txn_cells(view.currency, t)));
    auto* txn_model = new TableModel<QStringList>({{"Date", cell(0), {}, 90},
                                                   {"Time", cell(1), {}, 55},
                                                   {"Account", cell(2), {}, 130},
                                                   {"Type", cell(3), {}, 190},
                                                   {"Amount", cell(4), {}, 115},
                                                   {"Comm.", cell(5), {}, 90},
                                                   {"Ref", cell(6), {}, 110},
                                                   {"By", cell(7), {}, 80}},
                                                  column);
    // Not moved, unlike accounts above, because export_list still needs these rows.
    txn_model->set_rows(shown_txns_);
    QTreeView* txn_list = table_view(column, txn_model, 6);
    txn_list->setObjectName("agencyTxnList");
    // Times, amounts and who served stay whole; names, types and references are elided.
    new FitColumns(txn_list, {{85, false}, {55, false}, {110, true}, {160, true}, {100, false},
                              {80, false}, {90, true}, {60, false}});
    // Spare height goes to the transactions, while the account list stays at its fixed size.
    v->setStretchFactor(txn_list, 1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    connect(push_button(column, buttons, "⬇  Export (CSV)", "agencyExportButton"),
            &QPushButton::clicked, this, [this] { export_list(); });
    connect(push_button(column, buttons, "📤  Send to boss (copy)", "agencySendButton", true),
            &QPushButton::clicked, this, [this] { send_to_boss(); });
    buttons->addStretch(1);
}

void AgencyReportTab::export_list() {
    if (!shown_) return;
    QStringList header;
    // Header and rows are matched by position alone, so AGENCY_EXPORT_HEADER must keep the order
    // of agency_txn_cells.
    for (const char* h : AGENCY_EXPORT_HEADER) header << h;
    export_csv(this, header, shown_txns_, "agency_report.csv");
}

void AgencyReportTab::send_to_boss() {
    if (!shown_) return;
    // Balances and the time stamp are read now; the period is the one on screen.
    std::optional<std::string> text = guarded_value(
        this, [this] { return agency_report_text(shown_->start, shown_->end); });
    // When the text could not be built the clipboard keeps what it had and no message claims a
    // copy.
    if (!text) return;
    copy_text(qs(*text));
    // Shown after the copy, since the message tells the user that the text is already on the
    // clipboard. It quotes just the opening of the report, while the clipboard holds all of it.
    dialogs().info(this, qs(copied_for_boss_message(*text)));
}

}  // namespace duvarin::ui
