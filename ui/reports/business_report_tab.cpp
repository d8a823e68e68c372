/*
 * Shows the business figures for a range of days as a banner, a chart and small lists, and passes
 * them on as chat text, a text file or CSV. The tab holds the date bar and hands its two texts to
 * the area through show_range(), which stores them and reloads. The area's reader() takes a copy
 * of the range, and the result arrives in show_view(), or in show_failure_here() if the read
 * failed. shown_ links the two halves: show_view() fills it, a failure empties it, and the three
 * output buttons work from it alone, so they match the report on screen and not the fields.
 */
#include "ui/reports/business_report_tab.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/reports/business_report_rules.h"
#include "ui/reports/range_presets.h"
#include "ui/reports/sales_chart_view.h"
#include "core/store/clock.h"
#include "core/store/money.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// Both texts arrive already formatted; block() does no arithmetic or rounding.
struct BlockRow {
    QString item;
    QString amount;
};

constexpr int kMostBlockRows = 12;
constexpr int kPreviewChars = 240;

// A bold heading over an "Item" / "Amount" list exactly as tall as its rows (1 to 12).
QWidget* block(QWidget* parent, const QString& heading, const QString& name,
               std::vector<BlockRow> rows) {
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* title = new QLabel(heading, box);
    title->setObjectName(name + "Heading");
    title->setFont(ui_font(11, true));
    v->addWidget(title);
    auto* model = new TableModel<BlockRow>(
        {{"Item", [](const BlockRow& r) { return r.item; }, {}, 230},
         {"Amount", [](const BlockRow& r) { return r.amount; }, {}, 130}});
    // Counted before `rows` is moved away on the next step. An empty list still takes one row, and
    // 15 entries give a height of 12 with the rest scrolled to.
    const int shown = std::clamp(static_cast<int>(rows.size()), 1, kMostBlockRows);
    model->set_rows(std::move(rows));
    QTreeView* list = table_view(box, model, shown);
    list->setObjectName(name);
    // The rows have a meaning in their order, such as revenue down to net profit, which sorting
    // would break.
    list->setSortingEnabled(false);
    list->setMaximumHeight(list->minimumHeight());
    // The item gives way on a small window; the amount stays whole.
    fit_list_columns(list, {0});
    return box;
}

// Counts code points, because an emoji takes two QChars and a cut between them would leave half a
// character. A text of 300 points gives the first 240 and "…"; a shorter one is kept whole and
// also ends in "…".
QString preview(const QString& text) {
    const QList<uint> points = text.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()),
                             std::min<qsizetype>(points.size(), kPreviewChars)) +
           "…";
}

}  // namespace

// ---- the area below the bar ----

BusinessReportArea::BusinessReportArea(const PageContext& ctx, QWidget* parent)
    : LaterViewWidget(ctx, "businessReportArea", parent) {}

// Stores the range without reading it. The constructor of the tab uses this to set the first
// range; show_range() is the way to set one and read it at once.
void BusinessReportArea::set_range(const std::string& from, const std::string& to) {
    from_ = from;
    to_ = to;
}

void BusinessReportArea::show_range(const std::string& from, const std::string& to) {
    set_range(from, to);
    reload();
}

std::function<BusinessReportView()> BusinessReportArea::reader() {
    // The range is captured by value: the read may run while the members change, and it must
    // answer for the range it was started with.
    return [from = from_, to = to_] { return business_report_view(from, to); };
}

void BusinessReportArea::show_failure_here(std::exception_ptr failure) {
    // Without this, the buttons' functions could still send out the previous report while the page
    // shows an error.
    shown_.reset();
    auto* line = new QLabel("Check the dates (YYYY-MM-DD): " + failure_text(failure), this);
    line->setObjectName("businessReportFailure");
    line->setWordWrap(true);
    set_role(line, TextRole::Error);
    line->setStyleSheet("padding: 16px 20px;");
    line->setFont(ui_font(11));
    body()->addWidget(line);
    body()->addStretch(1);
}

void BusinessReportArea::show_view(const BusinessReportView& view) {
    // The whole view is kept, including the start and end it was read for, so the outputs need no
    // second read.
    shown_ = view;
    const PeriodReport& r = view.report;
    auto m = [c = view.heading.currency](double x) { return qs(money_in(c, x)); };
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    // Each arg() fills the lowest marker left: sales goes to %1, the count to %2, and the last
    // call fills %3 and %4 together. The order of the calls therefore has to follow the numbers in
    // the text.
    auto* banner = new QLabel(QString("   Sales %1   ·   %2 transactions   ·   Net profit %3   ·   Gross %4")
                                  .arg(m(r.sales))
                                  .arg(r.tx)
                                  .arg(m(r.net), m(r.gross)),
                              column);
    banner->setObjectName("businessBanner");
    banner->setFont(ui_font(12, true));
    banner->setWordWrap(true);  // four figures of millions do not fit one line on a small window
    banner->setStyleSheet(QString("background: %1; color: white; padding: 10px 4px;").arg(TEAL));
    v->addWidget(banner);

    v->addWidget(sales_chart_view(column, view.chart));
    // The chart is drawn by hour and leaves these sales out, so the note tells the reader about
    // the sum missing from it.
    if (view.chart.untimed_sales != 0) {
        auto* note = new QLabel("Sales without a recorded time, not shown by hour: " +
                                    m(view.chart.untimed_sales),
                                column);
        note->setObjectName("businessUntimedNote");
        set_role(note, TextRole::Hint);
        v->addWidget(note);
    }

    // The blocks are gathered first and placed later, because some of them appear just when there
    // is data for them.
    std::vector<QWidget*> blocks;
    std::vector<BlockRow> money_in_rows = {{"Cash", m(r.cash)},
                                           {"Mobile Money", m(r.momo_total)},
                                           {"Card / Bank", m(r.card)},
                                           {"Discounts given", m(r.discount)}};
    // Voids and returns get a row when their count is not zero, even if the sum is. Returns carry
    // a minus before the formatted amount, as in "-UGX 5,000"; voided sales do not.
    if (r.voids_n != 0)
        money_in_rows.push_back({QString("Voided sales (%1)").arg(r.voids_n), m(r.voids_s)});
    if (r.returns_n != 0)
        money_in_rows.push_back({QString("Returns (%1)").arg(r.returns_n), "-" + m(r.returns_s)});
    blocks.push_back(block(column, "How money came in", "businessMoneyBlock", money_in_rows));
    std::vector<BlockRow> profit_rows = {{"Sales revenue", m(r.sales)}};
    if (r.returns_n != 0) profit_rows.push_back({"Returns", "-" + m(r.returns_s)});
    // These rows go in after the optional Returns row, so that it sits directly under the revenue.
    // The minus signs are text put before the amounts; the figures themselves are used as the
    // report gives them.
    profit_rows.insert(profit_rows.end(), {{"Cost of goods sold", "-" + m(r.cogs)},
                                           {"Gross profit", m(r.gross)},
                                           {"Expenses", "-" + m(r.expenses)},
                                           {"Net profit / (loss)", m(r.net)}});
    blocks.push_back(block(column, "Profit", "businessProfitBlock", profit_rows));
    // At most the first five are listed, in the order the report gives, with the quantity in
    // brackets. With nothing sold the block is left out.
    if (!r.top.empty()) {
        std::vector<BlockRow> rows;
        for (std::size_t i = 0; i < r.top.size() && i < 5; ++i)
            rows.push_back({qs(r.top[i].name + "  (" + qty_text(r.top[i].qty) + ")"),
                            m(r.top[i].revenue)});
        blocks.push_back(block(column, qs(top_items_heading(view.business_type)),
                               "businessTopBlock", rows));
    }
    // One person alone gives nothing to compare, so the block needs at least two. With ten people
    // the first eight are listed.
    if (r.staff.size() > 1) {
        std::vector<BlockRow> rows;
        for (std::size_t i = 0; i < r.staff.size() && i < 8; ++i)
            rows.push_back({qs(r.staff[i].person) + QString("  (%1)").arg(r.staff[i].clients),
                            m(r.staff[i].revenue)});
        blocks.push_back(block(column, "By staff", "businessStaffBlock", rows));
    }
    // The loop takes in each provider without a limit; past twelve, block() keeps the height and
    // the list scrolls.
    if (!r.momo.empty()) {
        std::vector<BlockRow> rows;
        for (const MomoFigure& f : r.momo)
            rows.push_back({qs(f.provider) + QString("  (%1)").arg(f.n), m(f.amount)});
        blocks.push_back(block(column, "Mobile Money breakdown", "businessMomoBlock", rows));
    }
    // Two blocks to a line: the figures fit beside each other on the smallest window.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    // The index gives the cell: block 2 goes to row 1, column 0, and block 3 beside it. A left-out
    // block leaves no gap, as the later ones move up. Top alignment keeps a short block level with
    // the head of a taller neighbour.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        grid->addWidget(blocks[i], static_cast<int>(i / 2), static_cast<int>(i % 2), Qt::AlignTop);
    v->addLayout(grid);

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    connect(push_button(column, bar, "📤  Copy for WhatsApp / SMS", "businessCopyButton", true),
            &QPushButton::clicked, this, [this] { copy_for_chat(); });
    connect(push_button(column, bar, "💾  Save report (.txt)", "businessSaveButton"),
            &QPushButton::clicked, this, [this] { save_text(); });
    connect(push_button(column, bar, "⬇  Export CSV", "businessExportButton"),
            &QPushButton::clicked, this, [this] { export_figures(); });
    bar->addStretch(1);
    v->addStretch(1);
}

void BusinessReportArea::copy_for_chat() {
    // Nothing is held before the first view and after a failed read, and the button's function
    // then does nothing.
    if (!shown_) return;
    // The label is worked out when the button is pressed: a report on a single day reads "Today"
    // while that day lasts and shows its date after midnight.
    const QString text = qs(format_business_report(
        shown_->report, shown_->heading, period_label(shown_->start, shown_->end, clock::today())));
    copy_text(text);
    // The clipboard has the full text; the message shows just its beginning.
    dialogs().info(this, "Report copied to clipboard.\n\nOpen WhatsApp (or SMS / email) and paste "
                         "it to send to the owner.\n\n" +
                             preview(text));
}

void BusinessReportArea::save_text() {
    if (!shown_) return;
    QString path = dialogs().save_file(this, qs(report_file_name(shown_->start, shown_->end)),
                                       "Text files (*.txt)");
    if (path.isEmpty()) return;
    // A name typed without an extension gets one: "march" becomes "march.txt", while "march.csv"
    // stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += ".txt";
    const std::string text = format_business_report(
        shown_->report, shown_->heading, period_label(shown_->start, shown_->end, clock::today()));
    QFile f(path);
    // The steps run in order and stop at the first failure. flush() is part of the test because
    // write() may only fill a buffer, and a full disk would then show up here and not before the
    // "Saved" message.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(QByteArray::fromStdString(text)) < 0 || !f.flush()) {
        dialogs().error(this, QString("Could not save %1:\n%2").arg(path, f.errorString()));
        return;
    }
    f.close();
    dialogs().info(this, "Saved:\n" + path);
}

// The cells are plain numbers from business_csv_rows(), without currency or grouping, so a
// spreadsheet can add them up. The blocks on the page hold formatted texts instead.
void BusinessReportArea::export_figures() {
    if (!shown_) return;
    std::vector<QStringList> rows;
    for (const auto& cells : business_csv_rows(shown_->report)) {
        QStringList line;
        for (const std::string& c : cells) line << qs(c);
        rows.push_back(line);
    }
    export_csv(this, {"Metric", "Value"}, rows, "business_report.csv");
}

// ---- the tab ----

BusinessReportTab::BusinessReportTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "businessReportTab", parent) {
    // Read once, so that both fields and the area's first range agree even if midnight passes
    // while the tab is built.
    const QString today = qs(clock::today());
    // The callback leads to from_, to_ and area_, which are set further down, so it must not run
    // before this constructor has finished.
    DateRangeBar bar = date_range_bar(
        this, body(),
        {.prefix = "business",
         .start = {today, today},
         .presets = {range_preset("Today", "businessTodayButton", ReportRange::Today),
                     range_preset("Yesterday", "businessYesterdayButton", ReportRange::Yesterday),
                     range_preset("This week", "businessWeekButton", ReportRange::ThisWeek),
                     range_preset("This month", "businessMonthButton", ReportRange::ThisMonth)},
         .presets_row = true,  // beside the fields they would not fit a small window
         .field_width = 12,
         .margins = {20, 10, 20, 4},
         .spacing = 6},
        [this] { show_report(); });
    from_ = bar.from;
    to_ = bar.to;
    bar.row->addStretch(1);

    area_ = new BusinessReportArea(ctx, this);  // joins the body
    body()->setStretchFactor(area_, 1);
    // Read when the tab is first looked at, not when the notebook is built.
    area_->set_range(today.toStdString(), today.toStdString());
}

// The texts are trimmed and passed on unchecked. A date that the read refuses comes back as a
// failure, and the area shows it in place of the report.
void BusinessReportTab::show_report() {
    area_->show_range(from_->text().trimmed().toStdString(), to_->text().trimmed().toStdString());
}

}  // namespace duvarin::ui
