/*
 * Shows the balance sheet statement and lets the owner add to or remove from the fixed-asset, loan
 * and capital ledgers behind it. reader() supplies the read, and show_view() builds the whole page
 * from its result: statement, entry lines, then the list of recorded entries. Adding and removing
 * follow one path: take the input, ask with the exact words of what will change, store under
 * guarded(), and call reload() on success, which brings a new view and new widgets. currency_ and
 * statement_ are kept from the last view for the questions and the export.
 */
#include "ui/reports/balance_sheet_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "ui/reports/balance_sheet_rules.h"
#include "core/store/money.h"
#include "ui/widgets/column_fit.h"
#include "ui/widgets/csv_export.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// The first is the least height of the statement list in rows, which grows past it; the second is
// the greatest height of the ledger list, which scrolls beyond it.
constexpr int kStatementRows = 17;
constexpr int kMostLedgerRows = 8;

}  // namespace

BalanceSheetTab::BalanceSheetTab(const PageContext& ctx, QWidget* parent)
    : LaterViewWidget(ctx, "balanceSheetTab", parent) {}

// The function captures nothing, so it can run on another thread without touching the tab.
std::function<BalanceSheetView()> BalanceSheetTab::reader() {
    return [] { return balance_sheet_view(); };
}

void BalanceSheetTab::show_view(const BalanceSheetView& view) {
    // Copied out of the view because the buttons use them later, after this call has returned.
    currency_ = view.currency;
    statement_ = view.statement;
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    auto* model = new TableModel<StatementLine>(
        {{"Item", [](const StatementLine& l) { return qs(l.item); }, {}, 300},
         {"Amount", [](const StatementLine& l) { return qs(l.amount); }, {}, 260}},
        column);
    model->set_rows(view.statement);
    // Every row shows, at least 17: each ledger entry adds a row, and a list scrolled
    // inside the scrolled page would hide the balance check at its foot.
    const int rows = std::max(kStatementRows, static_cast<int>(view.statement.size()));
    QTreeView* list = table_view(column, model, rows);
    list->setObjectName("balanceStatementList");
    // Equal minimum and maximum heights pin the list to `rows`: a statement of 12 lines gets 17
    // rows, one of 25 gets 25.
    list->setMaximumHeight(list->minimumHeight());
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The statement reads top to bottom; sorting it would scramble its sections.
    list->setSortingEnabled(false);
    list->setMaximumWidth(620);
    fit_list_columns(list, {0});  // the item gives way; the amount stays whole

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    connect(push_button(column, bar, "⬇  Export (CSV)", "balanceExportButton"),
            &QPushButton::clicked, this, [this] { export_statement(); });
    bar->addStretch(1);

    add_entry_lines(v);
    add_ledger_list(v, view);
    v->addStretch(1);
}

// Builds three lines in one grid: caption, first field, amount and button in columns 0 to 3. Enter
// in the amount field does the same as the Add button, as both call add_entry() with the line's
// ledger.
void BalanceSheetTab::add_entry_lines(QVBoxLayout* v) {
    QWidget* column = v->parentWidget();
    WhiteBox form = white_box(column, "Record for the balance sheet", "balanceEntryBox");
    v->addWidget(form.box);
    QGridLayout* g = form.grid;
    auto entry = [&](const QString& name, const QString& placeholder) {
        auto* e = new QLineEdit(form.box);
        e->setObjectName(name);
        e->setPlaceholderText(placeholder);
        return e;
    };
    auto line = [&](int row, const QString& caption, const QString& prefix, QWidget* first,
                    const QString& amount_hint, EntryLine& out, Ledger ledger) {
        g->addWidget(new QLabel(caption, form.box), row, 0);
        g->addWidget(first, row, 1);
        out.amount = entry(prefix + "AmountEntry", amount_hint);
        g->addWidget(out.amount, row, 2);
        auto* buttons = new QHBoxLayout;
        g->addLayout(buttons, row, 3);
        out.add = push_button(form.box, buttons, "Add", prefix + "AddButton", true);
        // The handlers capture the ledger by value and neither `out` nor a local, as those
        // references end with this function. add_entry() finds the fields again through line_of().
        connect(out.add, &QPushButton::clicked, this, [this, ledger] { add_entry(ledger); });
        connect(out.amount, &QLineEdit::returnPressed, this, [this, ledger] { add_entry(ledger); });
    };

    // Each line is cleared first, since its pointers may still be those of the previous view's
    // widgets. A line then has either a name or a kind, the other staying null, and add_entry()
    // relies on that to know which field to read.
    fixed_ = {};
    fixed_.name = entry("fixedAssetNameEntry", "Name");
    line(0, "Fixed asset:", "fixedAsset", fixed_.name, "Cost", fixed_, Ledger::FixedAsset);
    loan_ = {};
    loan_.name = entry("loanNameEntry", "Name");
    line(1, "Loan / creditor:", "loan", loan_.name, "Amount", loan_, Ledger::Liability);
    capital_ = {};
    capital_.kind = new QComboBox(form.box);
    capital_.kind->setObjectName("capitalKindCombo");
    // The texts in the box are the stored kinds themselves: add_entry() hands the current text to
    // check_capital_txn(), so a reworded caption here would no longer match.
    for (const char* k : CAPITAL_KINDS) capital_.kind->addItem(k);
    line(2, "Capital / drawing:", "capital", capital_.kind, "Amount", capital_, Ledger::Capital);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 2);

    auto* tip = new QLabel(BALANCE_TIP, form.box);
    tip->setObjectName("balanceTip");
    tip->setWordWrap(true);
    set_role(tip, TextRole::Hint);
    g->addWidget(tip, 3, 0, 1, 4);
}

void BalanceSheetTab::add_ledger_list(QVBoxLayout* v, const BalanceSheetView& view) {
    QWidget* column = v->parentWidget();
    v->addWidget(role_label(column, TextRole::Heading, "Entries recorded",
                            {.name = "balanceLedgerHeading"}));
    // A copy, because the Amount column's function goes on using it after `view` is gone.
    const std::string currency = view.currency;
    // Amount has a sort key of its own, the number. Sorted as text, "UGX 1,000,000" would come
    // before "UGX 50,000".
    ledger_ = new TableModel<LedgerLine>(
        {{"Entry", [](const LedgerLine& l) { return qs(l.entry); }, {}, 120},
         {"Name", [](const LedgerLine& l) { return qs(l.name); }, {}, 220},
         {"Date", [](const LedgerLine& l) { return qs(l.date); }, {}, 100},
         {"Amount", [currency](const LedgerLine& l) { return qs(money_in(currency, l.amount)); },
          [](const LedgerLine& l) -> SortKey { return l.amount; }, 140}},
        column);
    ledger_->set_rows(view.ledger);
    // No entries still give 3 rows, 5 give 5, and 20 give 8 with the rest reached by scrolling.
    const int rows = std::clamp(static_cast<int>(view.ledger.size()), 3, kMostLedgerRows);
    ledger_list_ = table_view(column, ledger_, rows);
    ledger_list_->setObjectName("balanceLedgerList");
    ledger_list_->setMaximumWidth(620);
    fit_list_columns(ledger_list_, {0, 1});  // dates and sums stay whole

    auto* bar = new QHBoxLayout;
    v->addLayout(bar);
    remove_ = push_button(column, bar, "Remove", "balanceRemoveButton");
    connect(remove_, &QPushButton::clicked, this, [this] { remove_selected(); });
    bar->addStretch(1);
}

// Capital leaves the switch and takes the last return, so the function returns a line on each
// path.
BalanceSheetTab::EntryLine& BalanceSheetTab::line_of(Ledger ledger) {
    switch (ledger) {
        case Ledger::FixedAsset: return fixed_;
        case Ledger::Liability: return loan_;
        case Ledger::Capital: break;
    }
    return capital_;
}

void BalanceSheetTab::add_entry(Ledger ledger) {
    EntryLine& line = line_of(ledger);
    // The button is null until the first view has been built; a call before that does nothing.
    if (!line.add) return;
    WhileBusy busy(line.add);
    // The amount goes on as typed. The check functions below turn it into the number that the
    // question shows and the ledger stores.
    const Value amount = line.amount->text().toStdString();
    const std::string first = line.name ? line.name->text().toStdString()
                                        : line.kind->currentText().toStdString();
    // Checked before asking, so the question names what will really be stored.
    std::optional<LedgerEntry> entry = guarded_value(this, [&] {
        switch (ledger) {
            case Ledger::FixedAsset: return check_fixed_asset(first, amount);
            case Ledger::Liability: return check_liability(first, amount);
            case Ledger::Capital: break;
        }
        return check_capital_txn(first, amount);
    });
    if (!entry) return;
    if (!dialogs().ask_yes_no(this, qs(add_question(ledger, *entry, currency_)))) return;
    // What is stored comes from the checked entry, not from the fields, so it equals what the
    // question named.
    const bool stored = guarded(this, [&] {
        switch (ledger) {
            case Ledger::FixedAsset: add_fixed_asset(entry->name, entry->amount); break;
            case Ledger::Liability: add_liability(entry->name, entry->amount, entry->kind); break;
            case Ledger::Capital: add_capital_txn(entry->kind, entry->amount); break;
        }
    });
    // reload() brings a page with empty entry lines. After a refusal or a "no" it is not called,
    // and what was typed stays for correcting.
    if (stored) reload();
}

void BalanceSheetTab::remove_selected() {
    const LedgerLine* picked = selected_row(ledger_list_, ledger_);
    if (!picked) {
        dialogs().info(this, SELECT_ENTRY_FIRST);
        return;
    }
    // A copy, so the question and the removal speak of the same entry even if the list changes
    // while the dialog is open.
    const LedgerLine line = *picked;
    WhileBusy busy(remove_);
    if (!dialogs().ask_yes_no(this, qs(remove_question(line, currency_)))) return;
    // With nobody signed in, the removal is passed an empty name.
    const std::string username = ctx_.session.user ? ctx_.session.user->username : "";
    if (guarded(this, [&] { remove_ledger_entry(line.ledger, line.id, username); })) reload();
}

// Writes the lines kept from the last view, with their amounts as the formatted texts on screen;
// nothing is read again.
void BalanceSheetTab::export_statement() {
    std::vector<QStringList> rows;
    rows.reserve(statement_.size());
    for (const StatementLine& l : statement_) rows.push_back({qs(l.item), qs(l.amount)});
    export_csv(this, {"Item", "Amount"}, rows, "balance_sheet.csv");
}

}  // namespace duvarin::ui
