/*
 * Builds the day's page from one DayView and acts on it: a date bar on top, then the Z report, the
 * cash-up form and the list of sales that can be voided. Showing another day stores the typed date
 * and reloads, and show_view then makes the widgets and points the members at them. The two
 * actions depend on that: a cash-up is booked on the day that was loaded, and a void works on the
 * row selected in the list. A void ends in a reload, while a cash-up only changes its own result
 * line and button.
 */
#include "ui/reports/day_cashup_tab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/reports/cashup_rules.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/money.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

namespace {

QGroupBox* framed(QWidget* parent, const QString& caption, const QString& object_name) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(object_name);
    box->setFont(ui_font(10, true));
    return box;
}

// Group boxes pass their bold caption font on; their contents use the plain one.
template <class W>
W* plain(W* w) {
    w->setFont(ui_font(10));
    return w;
}
}  // namespace

// day_ has to be set before the reload, because load() reads it. Reloading from this constructor's
// body also means the overrides here are the ones reached; from the base's constructor they would
// not be.
DayCashupTab::DayCashupTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "dayCashupTab", parent), day_(clock::today()) {
    reload();
}

DayView DayCashupTab::load() {
    return load_day_view(day_);
}

void DayCashupTab::show_view(const DayView& view) {
    // Kept apart from day_ and from the date field: typing another date without showing it leaves
    // the cash-up on the day whose figures are on screen.
    shown_day_ = view.day;
    currency_ = view.currency;
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    auto* bar_box = new QWidget(column);
    v->addWidget(bar_box);
    auto* bar = new QHBoxLayout(bar_box);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(new QLabel("Business date", bar_box));
    date_ = date_field(bar_box).entry;  // joins the bar
    date_->setObjectName("dayDateEntry");
    date_->setText(qs(view.day));
    QPushButton* show = push_button(bar_box, bar, "Show", "dayShowButton");
    bar->addStretch(1);
    connect(show, &QPushButton::clicked, this, [this] { show_day(); });
    connect(date_, &QLineEdit::returnPressed, this, [this] { show_day(); });

    add_zreport(v, view);
    add_cashup(v);
    add_voids(v, view);
    // The sections append themselves in call order, so this stretch must come last to take the
    // spare height below them.
    v->addStretch(1);
}

void DayCashupTab::add_zreport(QVBoxLayout* v, const DayView& view) {
    QWidget* column = v->parentWidget();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    v->addLayout(grid);
    const auto pairs = zreport_pairs(view.z, view.currency);
    for (int i = 0; i < static_cast<int>(pairs.size()); ++i) {
        // Two pairs share a row and each pair takes two columns: i = 3 gives row 1 and col 2, so
        // its label is in column 2 and its value in column 3.
        const int row = i / 2, col = (i % 2) * 2;
        auto* label = new QLabel(qs(pairs[static_cast<std::size_t>(i)].first), column);
        label->setObjectName(QString("zLabel%1").arg(i));
        auto* value = new QLabel(qs(pairs[static_cast<std::size_t>(i)].second), column);
        value->setObjectName(QString("zValue%1").arg(i));
        value->setFont(ui_font(10, true));
        grid->addWidget(label, row, col);
        grid->addWidget(value, row, col + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // A day without cashier figures gets neither heading nor table.
    if (view.z.by_cashier.empty()) return;
    auto* heading = new QLabel("By cashier", column);
    heading->setObjectName("byCashierHeading");
    heading->setFont(ui_font(11, true));
    v->addWidget(heading);
    // The column functions live on in the model after this call, so they hold a copy of the
    // currency and not a reference into view.
    const std::string currency = view.currency;
    auto* model = new TableModel<CashierFigure>(
        {{"Cashier", [](const CashierFigure& c) { return qs(c.cashier); }, {}, 200},
         {"Sales", [](const CashierFigure& c) { return QString::number(c.n); },
          [](const CashierFigure& c) -> SortKey { return static_cast<double>(c.n); }, 100},
         {"Total", [currency](const CashierFigure& c) { return qs(money_in(currency, c.total)); },
          [](const CashierFigure& c) -> SortKey { return c.total; }, 140}},
        column);
    // The table asks for as many rows as there are cashiers, up to six: three cashiers give 3,
    // nine give 6.
    const int rows = std::min(6, static_cast<int>(view.z.by_cashier.size()));
    QTreeView* list = table_view(column, model, rows);
    list->setObjectName("byCashierList");
    fit_list_columns(list, {0});  // the name gives way; the figures stay whole
    model->set_rows(view.z.by_cashier);
}

void DayCashupTab::add_cashup(QVBoxLayout* column) {
    QGroupBox* box = framed(column->parentWidget(), " End-of-day cash-up ", "cashupGroup");
    column->addWidget(box);
    auto* g = new QGridLayout(box);
    g->addWidget(plain(new QLabel("Opening float", box)), 0, 0);
    float_ = plain(new QLineEdit(box));
    float_->setObjectName("cashupFloatEntry");
    g->addWidget(float_, 0, 1);
    g->addWidget(plain(new QLabel("Counted cash in drawer", box)), 0, 2);
    counted_ = plain(new QLineEdit(box));
    counted_->setObjectName("cashupCountedEntry");
    g->addWidget(counted_, 0, 3);
    result_ = plain(new QLabel(CASHUP_HINT, box));
    result_->setObjectName("cashupResultLabel");
    result_->setStyleSheet(QString("color: %1;").arg(MUTED));
    // The result spans the first three columns, which leaves the fourth to the button on the same
    // row.
    g->addWidget(result_, 1, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    g->addLayout(buttons, 1, 3);
    buttons->addStretch(1);
    record_ = plain(push_button(box, buttons, "💾  Record cash-up", "cashupRecordButton", true));
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    connect(record_, &QPushButton::clicked, this, [this] { record_cashup(); });
}

void DayCashupTab::add_voids(QVBoxLayout* column, const DayView& view) {
    QGroupBox* box = framed(column->parentWidget(), " Void a sale (returns stock; needs manager) ",
                            "voidGroup");
    column->addWidget(box);
    auto* v = new QVBoxLayout(box);
    const std::string currency = view.currency;
    // Both the model and its list are kept as members, since void_selected needs the pair to find
    // the picked row.
    sales_ = new TableModel<VoidableSale>(
        {{"Receipt", [](const VoidableSale& s) { return qs(s.sale_ref); },
          [](const VoidableSale& s) { return reference_key(s.sale_ref); }, 170},
         {"Total", [currency](const VoidableSale& s) { return qs(money_in(currency, s.total)); },
          [](const VoidableSale& s) -> SortKey { return s.total; }, 130},
         {"Method", [](const VoidableSale& s) { return qs(s.payment_method); }, {}, 150},
         {"Cashier", [](const VoidableSale& s) { return qs(s.served_by); }, {}, 150}},
        box);
    sales_list_ = plain(table_view(box, sales_, 8));
    sales_list_->setObjectName("voidSalesList");
    fit_list_columns(sales_list_, {2, 3});  // receipts and sums stay whole
    sales_->set_rows(view.sales);
    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    void_ = plain(push_button(box, buttons, "🗑  Void selected", "voidButton"));
    buttons->addStretch(1);
    connect(void_, &QPushButton::clicked, this, [this] { void_selected(); });
}

void DayCashupTab::show_day() {
    // The text is passed on as typed, apart from outer blanks; show_view later writes the loaded
    // day back into the field.
    day_ = date_->text().trimmed().toStdString();
    reload();
}

void DayCashupTab::record_cashup() {
    // Both texts are parsed before anything is stored, so one bad amount ends in the warning and
    // no cash-up.
    std::optional<CashupEntries> typed =
        read_cashup_entries(float_->text().toStdString(), counted_->text().toStdString());
    if (!typed) {
        dialogs().warning(this, CASHUP_NOT_NUMBERS);
        return;
    }
    const std::optional<SessionUser>& user = ctx_.session.user;
    // With nobody signed in, both the cashier's name and the username are recorded as empty texts.
    const std::string cashier = user ? display_name(*user) : "";
    const std::string username = user ? user->username : "";
    std::optional<CashUpResult> r;
    {
        // The inner block ends the busy state before the button is disabled further down, so the
        // disabling has the last word.
        WhileBusy busy(record_);
        r = guarded_value(this, [&] {
            // The qualified name picks the store's function; a bare record_cashup would find this
            // method instead.
            return duvarin::record_cashup(shown_day_, cashier, typed->opening_float,
                                          typed->counted, "", username);
        });
    }
    // Without a result the button is not disabled, so the same count can be tried again. After a
    // success it stays off until show_view builds a new form.
    if (!r) return;
    // One count is one row: a second click must not store it again.
    record_->setEnabled(false);
    CashupLine line = cashup_line(*r, currency_);
    result_->setText(qs(line.text));
    result_->setStyleSheet(QString("color: %1;").arg(line.colour));
}

void DayCashupTab::void_selected() {
    const VoidableSale* picked = selected_row(sales_list_, sales_);
    if (!picked) {
        dialogs().info(this, "Select a sale to void.");
        return;
    }
    // The id is copied before any dialog opens, so the steps after them do not lean on a pointer
    // to a row of the list.
    const std::int64_t id = picked->id;
    WhileBusy busy(void_);
    // The reason comes first, then the manager, then the void: leaving either dialog returns
    // before anything is changed. A reason of blanks alone counts as none.
    std::optional<QString> reason =
        dialogs().ask_text(this, "Void sale", "Reason for voiding this sale?", "");
    if (!reason || reason->trimmed().isEmpty()) return;
    std::optional<ManagerLogin> manager =
        dialogs().manager_approval(this, "Approve void of this sale");
    if (!manager) return;
    const std::string why = reason->trimmed().toStdString();
    const std::string asked_by = ctx_.session.user ? ctx_.session.user->username : "";
    // Voided meanwhile on another till: the sentence shows and the list stays as it was.
    if (!guarded(this, Refusal::Error,
                 [&] { duvarin::void_sale(id, why, manager->approval, asked_by); }))
        return;
    dialogs().info(this, "Sale voided and stock returned.");
    // Reads the same day again, so the Z report and the list of sales both reflect the void.
    reload();
}

}  // namespace duvarin::ui
