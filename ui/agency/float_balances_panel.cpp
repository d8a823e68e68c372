#include "ui/agency/float_balances_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/agency/agency_rules.h"
#include "ui/widgets/app_title.h"
#include "ui/widgets/column_fit.h"
#include "core/store/money.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

}  // namespace

FloatBalancesPanel::FloatBalancesPanel(const PageContext& ctx, const FloatPageView& view,
                                       QWidget* parent)
    : PageWidget(ctx, "floatBalancesPanel", parent) {
    QVBoxLayout* v = body();
    v->setSpacing(6);
    v->addWidget(role_label(this, TextRole::Heading,
                            "Float balances  (select a line to rename / remove)",
                            {.name = "floatBalancesTitle", .wrap = true}));
    auto balance_key = [](const FloatAccount& a) { return SortKey(a.balance); };
    balances_ = new TableModel<FloatAccount>(
        {{"Account", [](const FloatAccount& a) { return qs(a.name); }, {}, 170},
         {"Kind", [](const FloatAccount& a) { return qs(account_kind_text(a)); }, {}, 70},
         {"Balance", [](const FloatAccount& a) { return qs(money(a.balance)); }, balance_key,
          120, kRight}},
        this);
    balances_list_ = table_view(this, balances_, 5);
    balances_list_->setObjectName("floatBalancesList");
    new FitColumns(balances_list_, {{170, true}, {60, false}, {100, false}});
    balances_->set_rows(view.summary.accounts);
    v->addWidget(balances_list_);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    rename_ = push_button(this, buttons, "✏  Rename", "floatRenameButton");
    remove_ = push_button(this, buttons, "🗑  Remove", "floatRemoveButton");
    buttons->addStretch(1);
    connect(rename_, &QPushButton::clicked, this, [this] { rename_selected(); });
    connect(remove_, &QPushButton::clicked, this, [this] { remove_selected(); });

    v->addSpacing(6);
    v->addWidget(role_label(this, TextRole::Heading, "Today's transactions",
                            {.name = "floatTodayTitle", .wrap = true}));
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
              double c = r.real("commission");
              return c == 0 ? QString() : qs(money(c));
          },
          money_key("commission"), 86, kRight},
         {"Ref", [](const Row& r) { return qs(r.text("ref")); }, {}, 100}},
        this);
    auto* today_list = table_view(this, today, 12);
    today_list->setObjectName("floatTodayList");
    // On the smallest window the account, type and reference give way; times and amounts
    // are always whole.
    new FitColumns(today_list, {{58, false}, {90, true}, {130, true}, {80, false},
                                {60, false}, {60, true}});
    today->set_rows(view.today);
    v->addWidget(today_list);
    v->addStretch(1);
}

const FloatAccount* FloatBalancesPanel::picked() {
    const FloatAccount* a = selected_row(balances_list_, balances_);
    if (!a) dialogs().info(this, "Select an account line first.");
    return a;
}

void FloatBalancesPanel::rename_selected() {
    const FloatAccount* a = picked();
    if (!a) return;
    const std::int64_t id = a->id;
    WhileBusy busy(rename_);
    auto name = dialogs().ask_text(this, APP_TITLE, "New name for this account:", qs(a->name));
    if (!name || name->trimmed().isEmpty()) return;
    if (!guarded(this, [&] { rename_float_account(id, name->toStdString()); })) return;
    ctx_.refresh();
}

void FloatBalancesPanel::remove_selected() {
    const FloatAccount* a = picked();
    if (!a) return;
    const std::int64_t id = a->id;
    WhileBusy busy(remove_);
    auto acc = guarded_value(this, [&] { return find_float_account(id); });
    if (!acc) return;
    const FloatAccount& now = acc->value_or(*a);
    const QString question =
        now.balance != 0
            ? qs("'" + now.name + "' still shows a balance of " + money(now.balance) +
                 ".\n\nRemove it anyway? (Its history stays in the records.)")
            : QString("Remove this account line?");
    if (!dialogs().ask_yes_no(this, question)) return;
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    if (!guarded(this, [&] { remove_float_account(id, user); })) return;
    ctx_.refresh();
}

}  // namespace duvarin::ui
