/*
 * Shows the computed tax workbook for a period and lets the user edit, delete or restore its
 * taxes. set_period stores the dates, recompute asks the base class to reload, reader() supplies
 * the function that computes the workbook, and show_view builds the widgets from the result. The
 * edit, delete and defaults actions all end in recompute, so the figures on screen come from a new
 * reading and not from patching the old rows. The list, model, note and button members are set in
 * show_view, so they belong to the view shown last.
 */
#include "ui/taxes/tax_workbook_area.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/store/money.h"
#include "core/tax/tax_catalogue.h"
#include "ui/taxes/tax_edit_window.h"
#include "ui/taxes/tax_rules.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/session.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/kpi_row.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

constexpr const char* NOT_APPLYING = "#9a9a9a";

// Taxes that do not apply are drawn in grey.
class TaxRowsModel final : public TableModel<TaxWorkbookRow> {
  public:
    using TableModel::TableModel;
    QVariant data(const QModelIndex& index, int role) const override {
        // Only the text colour of rows that do not apply is changed here; every other role and row
        // goes to the base model.
        if (role == Qt::ForegroundRole && index.isValid() && !row_at(index.row()).applies)
            return QColor(NOT_APPLYING);
        return TableModel::data(index, role);
    }
};

}  // namespace

TaxWorkbookArea::TaxWorkbookArea(const PageContext& ctx, QWidget* parent,
                                 std::function<void(const TaxWorkbook&)> shown)
    : LaterViewWidget(ctx, "taxWorkbookArea", parent), shown_(std::move(shown)) {}

// Stores the dates without reading anything; the new period shows after the next recompute. Two
// empty strings mean all time.
void TaxWorkbookArea::set_period(const std::string& start, const std::string& end) {
    start_ = start;
    end_ = end;
}

void TaxWorkbookArea::recompute() {
    // The page below keeps its place while "Working…" shows.
    setMinimumHeight(height());
    reload();
}

std::function<TaxWorkbook()> TaxWorkbookArea::reader() {
    // The dates are copied into the function, so it needs nothing from this widget while it runs,
    // and a later set_period does not alter a reading already handed out.
    return [start = start_, end = end_] { return tax_workbook(start, end); };
}

void TaxWorkbookArea::show_view(const TaxWorkbook& view) {
    // Releases the height held by recompute, so a shorter view can shrink the area.
    setMinimumHeight(0);
    auto* content = new QWidget(this);
    body()->addWidget(content);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    // Formats an amount in the workbook's currency; the currency is copied into the lambda.
    auto m = [c = view.currency](double x) { return qs(money_in(c, x)); };

    auto* period = new QLabel(qs(view.period_line), content);
    period->setObjectName("taxPeriodLine");
    period->setFont(ui_font(11, true));
    period->setStyleSheet(QString("color: %1;").arg(TEAL));
    v->addWidget(period);
    // One warning line for each problem the workbook reports, none when the list is empty.
    for (const std::string& p : view.problems) {
        auto* warn = new QLabel(qs(p), content);
        warn->setObjectName("taxRateProblem");
        warn->setWordWrap(true);
        warn->setStyleSheet(
            QString("background: %1; color: %2; padding: 6px 10px;").arg(WARN_BG, WARN_TEXT));
        v->addWidget(warn);
    }

    v->addWidget(role_label(content, TextRole::Heading, "💰  Taxes to pay",
                            {.name = "taxTilesHeading", .wrap = true}));
    QWidget* tiles = kpi_row(content, {{"TOTAL TO PAY", m(view.sums.total), TEAL},
                                       {"VAT", m(view.sums.vat), DARK},
                                       {"PAYE + NSSF", m(view.sums.paye_nssf), GREEN},
                                       {"Income tax", m(view.sums.income_tax), DARK}});
    tiles->layout()->setContentsMargins(0, 4, 0, 4);  // the column has the page margin
    // Four figures of millions share the row: smaller figures keep each whole on the
    // smallest window, and the row never widens the page past the window.
    tiles->layout()->setSpacing(8);
    for (QFrame* card : tiles->findChildren<QFrame*>("kpiTile"))
        card->layout()->setContentsMargins(10, 10, 6, 12);
    for (QLabel* value : tiles->findChildren<QLabel*>("kpiValue")) {
        value->setFont(ui_font(14, true));
        // The tooltip repeats the full figure for when the tile is too narrow to show it.
        value->setToolTip(value->text());
    }
    // A label normally insists on the width of its text; a minimum of 1 lets the four tiles shrink
    // with the window.
    for (QLabel* l : tiles->findChildren<QLabel*>()) l->setMinimumWidth(1);

    v->addWidget(role_label(content, TextRole::Heading,
                            "Each tax for your business  (✅ applies to you · select a row for "
                            "the rule · double-click to edit)",
                            {.name = "taxListHeading", .wrap = true}));
    using R = TaxWorkbookRow;
    // Each column gives its caption, its text, an optional sort key and a width.
    model_ = new TaxRowsModel(
        {{"Tax", [](const R& r) { return qs(r.name); }, {}, 160},
         {"Applies?", [](const R& r) { return qs(r.applies_text); }, {}, 120},
         {"Basis", [](const R& r) { return qs(r.basis); }, {}, 160},
         {"Rate / amount", [](const R& r) { return qs(r.rate_text); }, {}, 145},
         {"Accrued now", [](const R& r) { return qs(r.accrued_text); },
          [](const R& r) -> SortKey {
              // A tax that does not apply has no number to sort by, which keeps it distinct from
              // one that applies with 0 accrued. The others sort by the amount and not by its
              // formatted text, where "900" would come after "1,000".
              if (!r.applies) return std::monostate{};
              return r.accrued;
          },
          105}},
        content);
    model_->set_rows(view.rows);
    list_ = table_view(content, model_, 11);
    list_->setObjectName("taxList");
    // Names, statuses and bases give way on a small window; figures stay whole.
    new FitColumns(list_, {{160, true}, {120, true}, {160, true}, {145, false}, {125, false}});
    v->addWidget(list_);
    // The selection model exists once the view has its model, so this connection has to follow
    // table_view.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { show_note(); });
    connect(list_, &QTreeView::doubleClicked, this, [this] { edit_selected(); });

    note_ = new QLabel(content);
    note_->setObjectName("taxNoteLine");
    note_->setWordWrap(true);
    set_role(note_, TextRole::Muted);
    v->addWidget(note_);

    // The total on a line of its own under the figures: beside the buttons a sum of
    // millions would be cut on a small window.
    auto* total = new QLabel("Total tax to pay: " + m(view.sums.total), content);
    total->setObjectName("taxTotalLine");
    total->setFont(ui_font(11, true));
    v->addWidget(total, 0, Qt::AlignRight);

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    edit_ = push_button(content, bar, "✏️  Edit", "taxEditButton");
    delete_ = push_button(content, bar, "🗑  Delete", "taxDeleteButton");
    defaults_ = push_button(content, bar, "↻  Load Uganda defaults", "taxDefaultsButton");
    connect(edit_, &QPushButton::clicked, this, [this] { edit_selected(); });
    connect(delete_, &QPushButton::clicked, this, [this] { delete_selected(); });
    connect(defaults_, &QPushButton::clicked, this, [this] { load_uganda_defaults(); });
    bar->addStretch(1);

    auto* panel = new QFrame(content);
    panel->setObjectName("taxFiguresPanel");
    panel->setStyleSheet(
        QString("QFrame#taxFiguresPanel { background: white; border: 1px solid %1; }")
            .arg(TILE_BORDER));
    auto* pv = new QVBoxLayout(panel);
    pv->setContentsMargins(14, 10, 14, 10);
    // The figures arrive as ready-made text; the fixed-width font keeps any alignment by spaces,
    // and the mouse can select it for copying.
    auto* figures = new QLabel(qs(view.figures_text), panel);
    figures->setObjectName("taxFiguresText");
    figures->setFont(mono_font(10));
    figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures->setStyleSheet("background: white;");
    pv->addWidget(figures);
    v->addWidget(panel);

    // Called last, when the new widgets and members are all in place, so the callback may use this
    // area.
    if (shown_) shown_(view);
}

void TaxWorkbookArea::show_failure_here(std::exception_ptr failure) {
    // A failed reading never reaches show_view, so the height held by recompute is released here
    // as well.
    setMinimumHeight(0);
    LaterViewWidget::show_failure_here(failure);
}

const TaxWorkbookRow* TaxWorkbookArea::picked() const {
    // Null before the first view has been built as well as when nothing is selected; callers test
    // the one result for both.
    return model_ ? selected_row(list_, model_) : nullptr;
}

void TaxWorkbookArea::show_note() {
    const TaxWorkbookRow* row = picked();
    if (!row) {
        note_->clear();
        return;
    }
    // Copied out of the row first, so nothing below depends on the model still holding it.
    const std::int64_t id = row->id;
    const std::string label = row->label, reason = row->reason;
    auto entry = guarded_value(this, [id] { return tax_entry(id); });
    if (!entry || !*entry) return;
    // Name and notes come from the entry just read, while label and reason come from the computed
    // row.
    note_->setText(qs(tax_note_line((*entry)->name, label, reason, (*entry)->notes)));
}

std::string TaxWorkbookArea::acting() const {
    // Empty when nobody is signed in.
    return ctx_.session.user ? ctx_.session.user->username : "";
}

void TaxWorkbookArea::edit_selected() {
    const TaxWorkbookRow* row = picked();
    if (!row) {
        dialogs().info(this, "Select a tax first.");
        return;
    }
    const std::int64_t id = row->id;
    auto entry = guarded_value(this, [id] { return tax_entry(id); });
    if (!entry || !*entry) return;  // gone since the list was read: nothing to edit
    // The window gets its own copy of the entry and deletes itself on closing, so no pointer to it
    // is kept.
    auto* window = new TaxEditWindow(this, std::move(**entry), acting());
    // Accepted follows a successful save, so closing the window without saving triggers no new
    // computation.
    connect(window, &QDialog::accepted, this, [this] { recompute(); });
    // Returns at once, with the dialog still on screen; the work after saving therefore sits in
    // the connection above.
    window->open();
}

void TaxWorkbookArea::delete_selected() {
    const TaxWorkbookRow* row = picked();
    if (!row) {
        dialogs().info(this, "Select a tax first.");
        return;
    }
    const std::int64_t id = row->id;
    // Taken before the question, so the button stays busy while the user is being asked and until
    // the deletion ends.
    WhileBusy busy(delete_);
    if (!dialogs().ask_yes_no(this, "Delete this tax?")) return;
    const std::string user = acting();
    // After a failed deletion the list stays as it is.
    if (!guarded(this, [&] { delete_tax(id, user); })) return;
    recompute();
}

void TaxWorkbookArea::load_uganda_defaults() {
    WhileBusy busy(defaults_);
    if (!dialogs().ask_yes_no(this, UGANDA_DEFAULTS_QUESTION)) return;
    // Needs no selected row, since it works on the whole list. The result is a pair: taxes added,
    // then taxes updated.
    auto counts = guarded_value(this, [] { return apply_default_taxes(); });
    if (!counts) return;
    dialogs().info(this, QString("Done \u2014 %1 tax(es) added, %2 updated.")
                             .arg(counts->first)
                             .arg(counts->second));
    // Runs once the message has been closed, and also when both counts are 0.
    recompute();
}

}  // namespace duvarin::ui
