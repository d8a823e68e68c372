/*
 * Builds the dashboard's first tab from a single DashboardOverview: a row of tiles, two lists and
 * the recent sales. reader() supplies the function that fetches the data, and show_view() creates
 * the widgets from its result after passing on the days since the last backup. left_panel() picks
 * its list by the kind of business, and top_panel() shows the best sellers. Both go through
 * list_panel(), which leaves the width it needs as a property on the panel; PanelsArrangement
 * reads that on resize to set the lists side by side or stacked. Reprinting works from the
 * selected row of recent_.
 */
#include "ui/dashboard/overview_tab.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/store/money.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/kpi_row.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/reprint.h"
#include "ui/widgets/scrollable.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// What a list's name column keeps at the least beside its figures, and the property of a
// panel that says how wide its list must be for that.
constexpr int kNameRoom = 120;
// list_panel() writes this property and PanelsArrangement reads it. A panel without it would read
// as needing 0, and so would not ask for stacking.
constexpr const char* kNeeds = "duvarinNeedsWidth";

// The switch has no default, so a compiler can warn when a new tone is left out; a value outside
// the enum falls through to INK.
const char* tone_colour(TileTone tone) {
    switch (tone) {
        case TileTone::Teal:
            return TEAL;
        case TileTone::Dark:
            return DARK;
        case TileTone::Green:
            return GREEN;
        case TileTone::Red:
            return RED;
        case TileTone::Grey:
            return HINT;
    }
    return INK;
}

// A column of money that sorts by its amount.
template <class Row>
TableColumn<Row> money_column(const QString& heading, const std::string& currency,
                              double Row::*field, int width) {
    // The text and the sort key read the same member, so the order follows the amount and not its
    // formatted text. The currency is captured by value because the column lives on after the view
    // it came from.
    return {heading, [currency, field](const Row& r) { return qs(money_in(currency, r.*field)); },
            [field](const Row& r) { return SortKey(r.*field); }, width};
}

// The counterpart of money_column() for quantities: formatted by qty_text(), sorted by the number
// itself.
template <class Row>
TableColumn<Row> qty_column(const QString& heading, double Row::*field, int width) {
    return {heading, [field](const Row& r) { return qs(qty_text(r.*field)); },
            [field](const Row& r) { return SortKey(r.*field); }, width};
}

// A panel: a bold heading over a list of `model`'s rows.
template <class Row>
QWidget* list_panel(QWidget* parent, const QString& title, const QString& name,
                    TableModel<Row>* model, std::vector<Row> rows) {
    // One name yields three object names: "lowStock" gives lowStockPanel, lowStockHeading and
    // lowStockList.
    auto* panel = new QWidget(parent);
    panel->setObjectName(name + "Panel");
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(role_label(panel, TextRole::Heading, title, {.name = name + "Heading"}));
    QTreeView* list = table_view(panel, model, 7);
    list->setObjectName(name + "List");
    model->set_rows(std::move(rows));
    // The product name gives way; figures stay whole.
    std::vector<WantedColumn> wanted;
    // Counts the first column at its least and the others at full width. For the low-stock list,
    // taking its declared widths, that is 120 + 24 + 70 + 85 + 50 = 349.
    int needs = kNameRoom + 24;  // the name's least, the frame and a scroll bar
    for (int i = 0; i < model->columnCount(); ++i) {
        // The flag marks column 0 as the one that gives way, so the name must be the first column
        // of any model passed in. Its own width is left out of the sum, as kNameRoom stands for
        // it.
        wanted.push_back({model->column_width(i), i == 0});
        if (i > 0) needs += model->column_width(i);
    }
    new FitColumns(list, std::move(wanted));
    panel->setProperty(kNeeds, needs);
    return panel;
}

// The two lists side by side where each keeps room for its names beside its figures, else
// one under the other (the page scrolls): a name cut to a few letters says nothing.
class PanelsArrangement : public QObject {
  public:
    // Being a child of inner, the object goes when inner goes, so the caller keeps no pointer to
    // it.
    PanelsArrangement(QWidget* inner, QBoxLayout* panels, QWidget* left, QWidget* right)
        : QObject(inner), panels_(panels), left_(left), right_(right) {
        inner->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Both returns are false, so inner still handles its events as usual; the filter merely
        // watches.
        if (e->type() != QEvent::Resize) return false;
        auto* inner = static_cast<QWidget*>(watched);
        const QMargins m = inner->layout()->contentsMargins();
        // Half of what is left after the margins and the gap. With margins of 20 and a gap of 14,
        // a width of 760 gives (760 - 40 - 14) / 2 = 353, enough for a need of 349, so the lists
        // stand side by side. A width of 740 gives 343, and they stack.
        const int each = (inner->width() - m.left() - m.right() - panels_->spacing()) / 2;
        // The two panels have equal stretch, so the more demanding one decides for both.
        const int needs = std::max(left_->property(kNeeds).toInt(), right_->property(kNeeds).toInt());
        const auto direction = each >= needs ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (panels_->direction() != direction) panels_->setDirection(direction);
        return false;
    }

  private:
    // These are borrowed: the layout and both panels belong under inner, which also owns this
    // object.
    QBoxLayout* panels_;
    QWidget* left_;
    QWidget* right_;
};

}  // namespace

OverviewTab::OverviewTab(const PageContext& ctx, QWidget* parent,
                         std::function<void(int)> on_backup_days)
    : LaterViewWidget(ctx, "overviewTab", parent), on_backup_days_(std::move(on_backup_days)) {}

// The function captures nothing, so it can run without touching this widget.
std::function<DashboardOverview()> OverviewTab::reader() {
    return [] { return dashboard_overview(); };
}

// Everything built here hangs under one new holder. recent_ and recent_model_ do too, so they are
// valid no longer than that holder, and each call sets them anew.
void OverviewTab::show_view(const DashboardOverview& view) {
    // This goes out before any widget is built. The callback may be empty, and calling an empty
    // std::function would throw.
    if (on_backup_days_) on_backup_days_(view.days_since_backup);

    auto* holder = new QWidget(this);
    body()->addWidget(holder, 1);
    QWidget* column = scrollable(holder);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 4, 0, 10);
    v->setSpacing(6);

    std::vector<Tile> tiles;
    for (const OverviewTile& t : view.tiles)
        tiles.push_back({qs(t.caption), qs(t.value), tone_colour(t.tone)});
    QWidget* row = kpi_row(column, tiles);
    // Five tiles of millions share the row: smaller figures and margins keep each whole on
    // the smallest window.
    row->layout()->setSpacing(6);
    // The object names here must match those that kpi_row() gives its parts; with another name the
    // search finds nothing and the sizes stay unchanged, without an error.
    for (QFrame* card : row->findChildren<QFrame*>("kpiTile"))
        card->layout()->setContentsMargins(8, 10, 4, 12);
    for (QLabel* value : row->findChildren<QLabel*>("kpiValue")) value->setFont(ui_font(11, true));
    // The row never widens the page past the window: the tiles wrap instead.
    for (QLabel* l : row->findChildren<QLabel*>()) l->setMinimumWidth(1);

    // The lists keep the page's side margins.
    auto* inner = new QWidget(column);
    v->addWidget(inner, 1);
    auto* iv = new QVBoxLayout(inner);
    iv->setContentsMargins(20, 4, 20, 0);
    iv->setSpacing(10);

    // Starts as a row; PanelsArrangement may later turn this same layout into a column, so code
    // here should not count on its direction.
    auto* panels = new QHBoxLayout;
    panels->setSpacing(14);
    iv->addLayout(panels);
    QWidget* left = left_panel(inner, view);
    QWidget* right = top_panel(inner, view);
    panels->addWidget(left, 1);
    panels->addWidget(right, 1);
    // Made after inner has its layout and both panels carry their needed width, because the filter
    // reads all of these at a resize.
    new PanelsArrangement(inner, panels, left, right);

    auto* recent = new QVBoxLayout;
    recent->setSpacing(4);
    iv->addLayout(recent);
    recent->addWidget(role_label(inner, TextRole::Heading,
                                 "Recent sales  (double-click a row to reprint its receipt)",
                                 {.name = "recentSalesHeading"}));
    const std::string currency = view.currency;
    recent_model_ = new TableModel<RecentSale>(
        {{"Receipt", [](const RecentSale& s) { return qs(s.ref); },
          [](const RecentSale& s) { return reference_key(s.ref); }, 150},
         {"Date", [](const RecentSale& s) { return qs(s.date); }, {}, 100},
         {"Customer", [](const RecentSale& s) { return qs(s.customer); }, {}, 170},
         money_column("Total", currency, &RecentSale::total, 120),
         {"Method", [](const RecentSale& s) { return qs(s.method); }, {}, 140},
         {"Note",
          [](const RecentSale& s) {
              // A return is tested first, so a row that is both a return and voided reads RETURN.
              return QString(s.is_return ? "RETURN" : s.voided ? "VOIDED" : "");
          },
          {}, 80}},
        inner);
    recent_ = table_view(inner, recent_model_, 8);
    recent_->setObjectName("recentSalesList");
    // Customer and method give way so the note stays in sight on a small window.
    new FitColumns(recent_, {{150, false}, {100, false}, {170, true}, {120, false}, {140, true},
                             {80, false}});
    recent->addWidget(recent_);
    recent_model_->set_rows(view.recent);
    // The clicked index is ignored: reprint_selected() asks the list for its selection, so the
    // double click and the button below share one path.
    connect(recent_, &QTreeView::doubleClicked, this, [this] { reprint_selected(); });

    auto* buttons = new QHBoxLayout;
    recent->addLayout(buttons);
    QPushButton* reprint =
        push_button(inner, buttons, "🖨  Reprint selected receipt", "recentReprintButton");
    buttons->addStretch(1);
    connect(reprint, &QPushButton::clicked, this, [this] { reprint_selected(); });
    v->addStretch(0);
}

// Each kind builds a model with its own columns and passes it to list_panel(). Stock leaves the
// switch with break and gets the low-stock list at the end, which also serves as the fallback for
// a value outside the enum.
QWidget* OverviewTab::left_panel(QWidget* parent, const DashboardOverview& view) {
    const std::string& currency = view.currency;
    switch (view.kind) {
        case OverviewKind::Agency: {
            // Just the kind "cash" reads as Cash; any other value is shown as E-float.
            auto* model = new TableModel<FloatAccount>(
                {{"Account", [](const FloatAccount& a) { return qs(a.name); }, {}, 150},
                 {"Kind",
                  [](const FloatAccount& a) { return QString(a.kind == "cash" ? "Cash" : "E-float"); },
                  {}, 80},
                 money_column("Balance", currency, &FloatAccount::balance, 120)});
            return list_panel(parent, "📱  Float balances", "floatBalances", model,
                              view.float_accounts);
        }
        case OverviewKind::Services: {
            // Clients is a count, turned into a double for its sort key so that 10 comes after 9,
            // which text order would reverse.
            auto* model = new TableModel<StaffToday>(
                {{"Staff", [](const StaffToday& s) { return qs(s.person); }, {}, 120},
                 {"Clients", [](const StaffToday& s) { return QString::number(s.clients); },
                  [](const StaffToday& s) { return SortKey(double(s.clients)); }, 70},
                 money_column("Sales", currency, &StaffToday::sales, 110),
                 money_column("Commission", currency, &StaffToday::commission, 100)});
            return list_panel(parent, "💈  Staff today", "staffToday", model, view.staff_today);
        }
        case OverviewKind::Stock:
            break;
    }
    auto* model = new TableModel<LowStockItem>(
        {{"Product", [](const LowStockItem& l) { return qs(l.name); }, {}, 150},
         qty_column("Stock", &LowStockItem::stock, 70),
         qty_column("Reorder", &LowStockItem::reorder, 85),
         {"Unit", [](const LowStockItem& l) { return qs(l.unit); }, {}, 50}});
    return list_panel(parent, "⚠️  Low-stock items", "lowStock", model, view.low_stock);
}

// The services flag changes the heading alone; the columns and the rows are built the same way in
// both cases.
QWidget* OverviewTab::top_panel(QWidget* parent, const DashboardOverview& view) {
    auto* model = new TableModel<TopItem>(
        {{"Product", [](const TopItem& t) { return qs(t.name); }, {}, 170},
         money_column("Revenue", view.currency, &TopItem::revenue, 120),
         qty_column("Units", &TopItem::qty, 60)});
    return list_panel(parent,
                      view.services ? "🏆  Top services & products" : "🏆  Top products by revenue",
                      "topItems", model, view.top);
}

// A return is reprinted as a credit note by its reference, a sale by its id. With no row selected,
// reprint_sale() is still called, with no id, and deals with that case itself.
void OverviewTab::reprint_selected() {
    const RecentSale* picked = selected_row(recent_, recent_model_);
    if (picked && picked->is_return)
        reprint_credit_note(this, picked->ref);
    else
        reprint_sale(this, picked ? std::optional<std::int64_t>(picked->id) : std::nullopt);
}

}  // namespace duvarin::ui
