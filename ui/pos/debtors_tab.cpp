/*
 * Lists the credit sales still owing and records payments against them. show_view builds the
 * banner, table and buttons from a DebtorsView and keeps its currency for the later dialogs.
 * record_payment asks for the amount, then for the method, and writes only after both are
 * answered; it then reports the write through tab_wrote, tells the new balance and reloads. Each
 * rebuild also renews the count of open debts in the tab's caption.
 */
#include "ui/pos/debtors_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/pos/debt_history_window.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/app_title.h"
#include "ui/widgets/form_parts.h"
#include "ui/pos/ledger_rules.h"
#include "ui/pos/pos_tabs.h"
#include "core/store/money.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/session.h"
#include "ui/widgets/stale_tabs.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

DebtorsTab::DebtorsTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "debtorsTab", parent) {
    reload();
}

DebtorsView DebtorsTab::load() {
    return load_debtors_view();
}

void DebtorsTab::show_view(const DebtorsView& view) {
    currency_ = view.currency;
    // Holds its own copy of the currency: the column functions below keep this formatter in the
    // model, while view is only a reference.
    auto money_of = [c = view.currency](double x) { return QString::fromStdString(money_in(c, x)); };

    auto* banner = new QLabel(QString::fromStdString(debtors_banner(
                                  view.total.count, money_in(view.currency, view.total.total))),
                              this);
    banner->setObjectName("debtorsBanner");
    banner->setFont(ui_font(12, true));
    banner->setStyleSheet(QString("color: white; background: %1; padding: 10px 6px;").arg(TEAL));
    body()->addWidget(banner);

    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();
    model_ = new TableModel<Debtor>(
        {{"Customer", [](const Debtor& d) { return QString::fromStdString(d.customer_name); }, {}, 145},
         {"Receipt", [](const Debtor& d) { return QString::fromStdString(d.sale_ref); },
          [](const Debtor& d) { return reference_key(d.sale_ref); }, 125},
         {"Date", [](const Debtor& d) { return QString::fromStdString(d.sale_date); }, {}, 90},
         {"Sale total", [=](const Debtor& d) { return money_of(d.total); },
          [](const Debtor& d) -> SortKey { return d.total; }, 105},
         {"Paid so far", [=](const Debtor& d) { return money_of(d.paid); },
          [](const Debtor& d) -> SortKey { return d.paid; }, 110},
         {"Still owes", [=](const Debtor& d) { return money_of(d.owed); },
          [](const Debtor& d) -> SortKey { return d.owed; }, 120}},
        column);
    list_ = table_view(column, model_, 13);
    list_->setObjectName("debtorsList");
    // The date and the money stay whole; the customer and the receipt give way.
    new FitColumns(list_, {{145, true}, {125, true}, {90, false}, {105, false}, {110, false},
                           {120, false}});
    model_->set_rows(view.rows);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    pay_ = push_button(column, row, "💵  Record payment", "debtorsPayButton", true);
    connect(pay_, &QPushButton::clicked, this, [this] { record_payment(); });
    connect(push_button(column, row, "🕒  Payment history", "debtorsHistoryButton"),
            &QPushButton::clicked, this, [this] { show_history(); });
    connect(push_button(column, row, "⟳  Refresh", "debtorsRefreshButton"), &QPushButton::clicked,
            this, [this] { reload(); });
    row->addStretch(1);

    auto* tip = new QLabel(
        "Tip: sell on credit from the Sell tab — payment method 'Credit / Account' with the "
        "customer's name.",
        column);
    tip->setObjectName("debtorsTip");
    tip->setWordWrap(true);
    set_role(tip, TextRole::Hint);
    v->addWidget(tip);
    v->addStretch(1);
    // Uses the same count as the banner, so the caption and the banner agree after every rebuild.
    recount_caption(view.total.count);
}

void DebtorsTab::recount_caption(int open_debts) {
    // A QTabWidget keeps its pages inside an inner stack and is not their direct parent, hence the
    // climb. It ends at the nearest tab widget.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(w);
        if (!tabs) continue;
        // indexOf gives -1 while this tab has not been added yet, as can happen on the first load
        // from the constructor; the caption is then left alone.
        if (int at = tabs->indexOf(this); at >= 0)
            tabs->setTabText(at, "  " + QString::fromStdString(pos_tab_caption(PosTab::Debtors, open_debts)) + "  ");
        return;
    }
}

void DebtorsTab::record_payment() {
    const Debtor* picked = selected_row(list_, model_);
    if (!picked) {
        dialogs().info(this, "Select a debt in the list first.");
        return;
    }
    // A copy, because picked points into the model's rows and several dialogs follow during which
    // those may be replaced. The amount, name and receipt then all belong to the debt that was
    // chosen.
    const Debtor debt = *picked;
    WhileBusy busy(pay_);
    auto typed =
        dialogs().ask_text(this, APP_TITLE,
                           QString::fromStdString(debt_payment_prompt(
                               debt.customer_name, money_in(currency_, debt.owed), debt.sale_ref)),
                           QString::fromStdString(amount_entry_text(debt.owed)));
    if (!typed) return;
    AmountEntry amount = read_amount_entry(typed->toStdString());
    // A refused amount gets a warning, while an entry with neither a refusal nor an amount ends
    // quietly below. Neither gets as far as the question about the method.
    if (amount.refusal) {
        dialogs().warning(this, QString::fromStdString(*amount.refusal));
        return;
    }
    if (!amount.amount) return;
    // Closing the question is no answer: nothing is recorded, not even as cash.
    auto answer = dialogs().ask_yes_no_cancel(this, MOBILE_MONEY_QUESTION);
    if (answer == DialogService::Answer::Cancelled) return;
    // Cancelled has already returned, so Yes means mobile money and the other answer cash.
    const char* method = answer == DialogService::Answer::Yes ? label_of(PaymentMethod::MobileMoney)
                                                              : label_of(PaymentMethod::Cash);
    // Without a signed-in user the payment is recorded under an empty name.
    std::string username = ctx_.session.user ? ctx_.session.user->username : "";
    auto balance = guarded_value(this, [&] {
        return record_debt_payment(debt.id, *amount.amount, method, username);
    });
    // Tests whether the write succeeded, not what is left to pay: a debt of 5000 paid in full
    // gives a balance of 0 and still goes on to the message.
    if (!balance) return;
    tab_wrote(this);
    dialogs().info(this, QString::fromStdString(debt_payment_result(
                             money_in(currency_, *amount.amount), debt.customer_name, *balance,
                             money_in(currency_, *balance))));
    // Last, because it replaces the rows; the message above needs only the copied debt.
    reload();
}

void DebtorsTab::show_history() {
    // Passes the currency of the last view loaded, so the history shows amounts in the same
    // currency as the table.
    open_debt_history(this, QString::fromStdString(currency_));
}

}  // namespace duvarin::ui
