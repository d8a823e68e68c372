/*
 * Shows the day's transactions from the page view as a table, built once in the constructor. Each
 * column pairs a function that formats a row with a width and, for the two money columns, a
 * numeric sort key. The rows are set after the view exists and before the columns are fitted.
 */
#include "ui/agency/todays_transactions_panel.h"

#include <QTreeView>
#include <QVBoxLayout>

#include "core/store/money.h"
#include "ui/agency/agency_rules.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/table_model.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

TodaysTransactionsPanel::TodaysTransactionsPanel(const PageContext& ctx,
                                                 const FloatPageView& view, QWidget* parent)
    : PageWidget(ctx, "todaysTransactionsPanel", parent) {
    QVBoxLayout* v = body();
    v->setSpacing(6);
    v->addWidget(role_label(this, TextRole::Heading, "Today's transactions",
                            {.name = "floatTodayTitle"}));
    // Money sorts by value: as text, 1000 would come before 200. The lambda keeps the bare
    // pointer, so the column name must outlive the table, as a literal does.
    auto money_key = [](const char* col) {
        return [col](const Row& r) { return SortKey(r.real(col)); };
    };
    auto* today = new TableModel<Row>(
        {{"Time", [](const Row& r) { return qs(txn_time(r.text("ts"))); }, {}, 58},
         {"Account", [](const Row& r) { return qs(r.text("account_name")); }, {}, 96},
         {"Type", [](const Row& r) { return qs(short_txn_type(r.text("txn_type"))); }, {}, 140},
         {"Amount", [](const Row& r) { return qs(money(r.real("amount"))); }, money_key("amount"),
          108, kRight},
         {"Comm.",
          [](const Row& r) {
              // A commission of 0 is shown blank, while its sort key remains 0.
              double c = r.real("commission");
              return c == 0 ? QString() : qs(money(c));
          },
          money_key("commission"), 86, kRight},
         {"Ref", [](const Row& r) { return qs(r.text("ref")); }, {}, 100}},
        this);
    list_ = table_view(this, today, 12);
    list_->setObjectName("floatTodayList");
    // The rows must be in place before the fitting below, which goes by their texts.
    today->set_rows(view.today);
    // Every column shows its longest text of the day whole.
    fit_list(list_, {false, true, true, false, false, true});
    v->addWidget(list_);
}

}  // namespace duvarin::ui
