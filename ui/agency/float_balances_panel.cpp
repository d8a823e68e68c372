/*
 * Lists the float accounts with their balances and lets the selected one be renamed or removed.
 * The rows come from the page view given at construction and are not changed here. After a
 * successful change the panel asks the context to refresh, which brings in the new figures. Both
 * actions start from picked() and stop quietly when a dialog is cancelled.
 */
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
    // The heading stays on one line; how to use the list is said under it, wrapped
    // to the column's width.
    v->addWidget(role_label(this, TextRole::Heading, "Float balances",
                            {.name = "floatBalancesTitle"}));
    v->addWidget(role_label(this, TextRole::Hint, "(select a line to rename / remove)",
                            {.name = "floatBalancesHint", .wrap = true}));
    // Sorts balances by amount and not by their formatted text; the other two columns give no key
    // of their own.
    auto balance_key = [](const FloatAccount& a) { return SortKey(a.balance); };
    balances_ = new TableModel<FloatAccount>(
        {{"Account", [](const FloatAccount& a) { return qs(a.name); }, {}, 170},
         {"Kind", [](const FloatAccount& a) { return qs(account_kind_text(a)); }, {}, 70},
         {"Balance", [](const FloatAccount& a) { return qs(money(a.balance)); }, balance_key,
          120, kRight}},
        this);
    balances_list_ = table_view(this, balances_, 5);
    balances_list_->setObjectName("floatBalancesList");
    balances_->set_rows(view.summary.accounts);
    fit_list(balances_list_, {true, false, false});
    v->addWidget(balances_list_);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    rename_ = push_button(this, buttons, "✏  Rename", "floatRenameButton");
    remove_ = push_button(this, buttons, "🗑  Remove", "floatRemoveButton");
    buttons->addStretch(1);
    connect(rename_, &QPushButton::clicked, this, [this] { rename_selected(); });
    connect(remove_, &QPushButton::clicked, this, [this] { remove_selected(); });

    v->addStretch(1);
}

// Returns nullptr after telling the user to select a line, so callers just return. The pointer
// leads into the model's rows and should not be kept across a refresh.
const FloatAccount* FloatBalancesPanel::picked() {
    const FloatAccount* a = selected_row(balances_list_, balances_);
    if (!a) dialogs().info(this, "Select an account line first.");
    return a;
}

void FloatBalancesPanel::rename_selected() {
    const FloatAccount* a = picked();
    if (!a) return;
    // Copied now, so that the save after the dialog does not need the row any more.
    const std::int64_t id = a->id;
    WhileBusy busy(rename_);
    auto name = dialogs().ask_text(this, APP_TITLE, "New name for this account:", qs(a->name));
    // A cancelled dialog and a name of spaces only both leave the account unchanged.
    if (!name || name->trimmed().isEmpty()) return;
    // With nobody signed in, the change is recorded under an empty name.
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    if (!guarded(this, [&] { rename_float_account(id, name->toStdString(), user); })) return;
    ctx_.refresh();
}

void FloatBalancesPanel::remove_selected() {
    const FloatAccount* a = picked();
    if (!a) return;
    const std::int64_t id = a->id;
    WhileBusy busy(remove_);
    // The account is read again because the balance in the list dates from when the page was
    // built. There are two layers: an empty outer value means the read failed and ends the
    // removal, an empty inner one means no account was found, and the listed row is used instead.
    auto acc = guarded_value(this, [&] { return find_float_account(id); });
    if (!acc) return;
    const FloatAccount& now = acc->value_or(*a);
    const QString question =
        now.balance != 0
            ? qs("'" + now.name + "' still shows a balance of " + money(now.balance) +
                 ".\n\nRemove it anyway? (Its history stays in the records.)")
            : QString("Remove this account line?");
    // The user confirms before a manager is asked to approve.
    if (!dialogs().ask_yes_no(this, question)) return;
    auto manager = dialogs().manager_approval(this, qs("Approve removing " + now.name));
    if (!manager) return;
    const std::string user = ctx_.session.user ? ctx_.session.user->username : "";
    if (!guarded(this, [&] { remove_float_account(id, manager->approval, user); })) return;
    // Reached only after the removal succeeded; a failed one leaves the page as it is.
    ctx_.refresh();
}

}  // namespace duvarin::ui
