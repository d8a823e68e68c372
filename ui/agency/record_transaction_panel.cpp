/*
 * Builds the form that records a float transaction, with the float tools under it. The constructor
 * copies the accounts and the currency out of the page view, lays out the fields and ties the
 * buttons to the methods. A change of amount, account or type runs update_hint(), which previews a
 * commission and stores nothing; record() works the commission out again from its own field.
 * record(), add_account() and set_opening_cash() write inside guarded() and call ctx_.refresh
 * after success, as accounts_ is not updated in place. The transfer and day close windows are
 * handed the same refresh to call themselves.
 */
#include "ui/agency/record_transaction_panel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/agency/agency_rules.h"
#include "core/agency/commission_bands.h"
#include "ui/agency/commission_rates_window.h"
#include "ui/agency/day_close_window.h"
#include "core/agency/float_txns.h"
#include "core/agency/float_types.h"
#include "ui/agency/transfer_window.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "ui/widgets/app_title.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

namespace {

// With no colour given, the label keeps the white background that the box's stylesheet sets for
// labels. Word wrap lets a long caption, such as the commission one, break instead of widening the
// panel.
QLabel* caption(QWidget* parent, const QString& text, const char* colour = nullptr) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (colour) l->setStyleSheet(QString("color: %1; background: white;").arg(colour));
    return l;
}

// The command is moved into the button, so the click needs no connect() of its own. The caller
// still has to add the returned button to a layout.
FlatButton* wide_button(QWidget* parent, const QString& text, const char* name, const char* bg,
                        int point_size, bool bold, std::function<void()> command) {
    auto* b = new FlatButton(text, std::move(command), FlatStyle{bg, "white", {}, point_size, bold},
                             parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

RecordTransactionPanel::RecordTransactionPanel(const PageContext& ctx, const FloatPageView& view,
                                               QWidget* parent)
    : PageWidget(ctx, "recordTransactionPanel", parent),
      accounts_(view.summary.accounts),
      currency_(view.currency) {
    auto* box = new QFrame(this);
    box->setObjectName("recordTransactionBox");
    // The border rule names the box itself because QLabel is a QFrame too: a plain QFrame selector
    // would draw a border round the captions inside.
    box->setStyleSheet(
        "QFrame#recordTransactionBox { background: white; border: 1px solid #e3e3e0; }"
        "QLabel { background: white; }");
    body()->addWidget(box);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(14, 10, 14, 12);
    v->setSpacing(4);

    auto* heading = new QLabel("Record transaction", box);
    heading->setObjectName("recordTransactionTitle");
    heading->setFont(ui_font(12, true));
    v->addWidget(heading);

    v->addWidget(caption(box, "Float account"));
    account_ = new QComboBox(box);
    account_->setObjectName("floatAccountCombo");
    // Items go in with the order of accounts_, so an index into the vector is also an index into
    // the combo. The preset below depends on that.
    for (const FloatAccount& a : accounts_) account_->addItem(qs(a.name));
    account_->setCurrentIndex(preset_account(accounts_));
    v->addWidget(account_);

    v->addWidget(caption(box, "Transaction type"));
    type_ = new QComboBox(box);
    type_->setObjectName("floatTypeCombo");
    for (const char* t : FLOAT_TXN_TYPES) type_->addItem(t);
    v->addWidget(type_);

    auto* amount_caption = caption(box, qs(money_caption("Amount", currency_)));
    amount_caption->setObjectName("floatAmountCaption");
    v->addWidget(amount_caption);
    amount_ = new QLineEdit(box);
    amount_->setObjectName("floatAmountEntry");
    amount_->setFont(ui_font(14, true));
    v->addWidget(amount_);

    v->addWidget(caption(
        box, "Commission  (blank = auto from MTN/Airtel table · '2%' = percent · number = amount)"));
    commission_ = new QLineEdit(box);
    commission_->setObjectName("floatCommissionEntry");
    v->addWidget(commission_);
    // The hint starts blank and is first filled when the amount, the account or the type changes.
    hint_ = caption(box, "", TEAL);
    hint_->setObjectName("floatCommissionHint");
    v->addWidget(hint_);

    v->addWidget(caption(box, "Customer phone / reference"));
    ref_ = new QLineEdit(box);
    ref_->setObjectName("floatRefEntry");
    v->addWidget(ref_);

    v->addSpacing(6);
    record_ = wide_button(box, "✅  Record", "floatRecordButton", GREEN, 13, true,
                          [this] { record(); });
    v->addWidget(record_);
    transfer_ = wide_button(box, "⇄  Transfer between accounts", "floatTransferButton", TEAL, 10,
                            false, [this] { transfer(); });
    v->addWidget(transfer_);
    close_ = wide_button(box, "🔒  Day close — float check", "floatDayCloseButton", DARK, 10,
                         false, [this] { day_close(); });
    v->addWidget(close_);

    v->addSpacing(8);
    v->addWidget(caption(box, "Add float account"));
    // Two short rows: the panel is narrow.
    auto* add_row = new QHBoxLayout;
    v->addLayout(add_row);
    new_name_ = new QLineEdit(box);
    new_name_->setObjectName("floatNewNameEntry");
    new_name_->setPlaceholderText("Name");
    // The stretch of 3 to 2 gives the name about three fifths of the row and the provider the
    // rest.
    add_row->addWidget(new_name_, 3);
    provider_ = new QComboBox(box);
    provider_->setObjectName("floatProviderCombo");
    for (const char* p : FLOAT_PROVIDERS) provider_->addItem(p);
    add_row->addWidget(provider_, 2);
    auto* add_row2 = new QHBoxLayout;
    v->addLayout(add_row2);
    opening_ = new QLineEdit(box);
    opening_->setObjectName("floatOpeningEntry");
    opening_->setPlaceholderText("Opening balance");
    add_row2->addWidget(opening_, 3);
    add_ = push_button(box, add_row2, "Add", "floatAddAccountButton");
    v->addWidget(caption(box, "Name · provider (sets auto-commission) · opening balance", HINT));

    // One above the other: side by side they are wider than the panel on a small window.
    v->addSpacing(4);
    auto* tools = new QHBoxLayout;
    v->addLayout(tools);
    opening_cash_ = push_button(box, tools, "💵  Set opening cash", "floatOpeningCashButton");
    auto* tools2 = new QHBoxLayout;
    v->addLayout(tools2);
    rates_ = push_button(box, tools2, "📋  Commission rates", "floatRatesButton");

    // The connections come last on purpose. Filling and presetting the combos above changes their
    // index, and update_hint() running then would reach amount_ and hint_ while they are still
    // null.
    connect(add_, &QPushButton::clicked, this, [this] { add_account(); });
    connect(opening_cash_, &QPushButton::clicked, this, [this] { set_opening_cash(); });
    connect(rates_, &QPushButton::clicked, this, [this] { commission_rates(); });
    connect(amount_, &QLineEdit::textChanged, this, [this] { update_hint(); });
    // Enter in the amount field records at once, by the same path as the Record button.
    connect(amount_, &QLineEdit::returnPressed, this, [this] { record(); });
    connect(account_, &QComboBox::currentIndexChanged, this, [this] { update_hint(); });
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { update_hint(); });
}

// Gives an empty name when the session has no user, so callers need no check before passing it on.
std::string RecordTransactionPanel::username() const {
    return ctx_.session.user ? ctx_.session.user->username : "";
}

// Looks up the provider of the chosen account in the copy held since the page was built, then asks
// for the suggested commission. What is typed in the commission field plays no part here.
void RecordTransactionPanel::update_hint() {
    const FloatAccount* a = account_named(accounts_, account_->currentText().toStdString());
    const std::string provider = a ? a->provider : "";
    // An amount that yields no number is previewed as 0, without a warning while the user is still
    // typing; record() refuses it instead.
    const double amount = amount_typed(amount_->text().toStdString()).value_or(0);
    const std::string type = type_->currentText().toStdString();
    // The suggestion may be absent, so money is formatted only when there is one. If the guarded
    // call gives no text, the hint is cleared rather than left showing an older figure.
    auto text = guarded_value(this, [&] {
        auto s = suggest_commission(provider, type, amount);
        return commission_hint(s, s ? money_in(currency_, *s) : "");
    });
    hint_->setText(qs(text.value_or("")));
}

// Copies the form into locals first, so the approval and the write work from the same values. The
// order is: read the form, get approval if needed, read the accounts, check the amount, work out
// the commission, write, refresh. A failure in the guarded part leaves the form as typed.
void RecordTransactionPanel::record() {
    WhileBusy busy(record_);
    const std::string name = account_->currentText().toStdString();
    const std::string type = type_->currentText().toStdString();
    const std::string commission = commission_->text().toStdString();
    const std::string ref = ref_->text().toStdString();
    const std::optional<double> amount = amount_typed(amount_->text().toStdString());
    // An adjustment changes the book without money moving: a manager approves it.
    const std::optional<Approval> approval = approval_when(
        this, amount && float_move(type) == FloatMove::Adjustment, "Approve this adjustment");
    if (!approval) return;
    const bool done = guarded(this, [&] {
        // The accounts are read again: another till may have renamed or removed one.
        const std::vector<FloatAccount> now = list_float_accounts();
        // The account is matched by the name shown in the combo, against the fresh list. If that
        // name is gone, the pointer is null, and the calls below get an empty provider and no
        // account id.
        const FloatAccount* a = account_named(now, name);
        // This has to stand before the two uses of *amount below. Throwing inside guarded() sends
        // a bad number down the same path as an error from the store, and done stays false.
        if (!amount) throw UserError(NUMBERS_WARNING);
        const double comm = parse_commission(commission, *amount, a ? a->provider : "", type);
        // *approval can be read here because the method has already returned when it is empty.
        record_float_txn(a ? std::optional(a->id) : std::nullopt, type, *amount, comm, ref, "",
                         username(), *approval);
    });
    if (done) ctx_.refresh();
}

// Reads the accounts now instead of using accounts_, since the window takes the ids it sends from
// this list. The window opens without blocking, so busy ends while it is still on screen, and the
// refresh runs after a completed transfer.
void RecordTransactionPanel::transfer() {
    WhileBusy busy(transfer_);
    auto accounts = guarded_value(this, [] { return list_float_accounts(); });
    if (!accounts) return;
    open_transfer_window(this, *accounts, currency_, username(), ctx_.refresh);
}

// Works from a fresh read like transfer(); when the read gives nothing, no window opens.
void RecordTransactionPanel::day_close() {
    WhileBusy busy(close_);
    auto accounts = guarded_value(this, [] { return list_float_accounts(); });
    if (!accounts) return;
    open_day_close_window(this, *accounts, username(), ctx_.refresh);
}

void RecordTransactionPanel::add_account() {
    WhileBusy busy(add_);
    // Trimming comes before the check, so a name of spaces counts as empty, and "  MTN Float " is
    // added as "MTN Float".
    const QString name = new_name_->text().trimmed();
    if (name.isEmpty()) {
        dialogs().warning(this, "Enter the account name (e.g. MTN Float).");
        return;
    }
    // The opening balance goes as typed: the logic layer refuses text that is not a
    // number or below 0 instead of opening the line at 0.
    const std::string opening = opening_->text().toStdString();
    const std::string provider = provider_->currentText().toStdString();
    const std::string user = username();
    // Value(opening) carries the text itself, not a parsed number. On failure the method returns
    // before the refresh, which keeps the name and the balance in their fields for correction.
    if (!guarded(this, [&] { add_float_account(name.toStdString(), Value(opening), provider, user); }))
        return;
    ctx_.refresh();
}

// Asks for the counted cash, checks it, has a manager approve that figure and then stores it. The
// store call is written with duvarin:: because the bare name would find this method instead.
void RecordTransactionPanel::set_opening_cash() {
    WhileBusy busy(opening_cash_);
    // The book figure is shown in the prompt and is not sent to the store. It stays 0 when no
    // account is of kind "cash"; with several, the first one in the list counts.
    double book = 0;
    for (const FloatAccount& a : accounts_)
        if (a.kind == "cash") {
            book = a.balance;
            break;
        }
    auto answer = dialogs().ask_text(
        this, APP_TITLE,
        qs(money_caption("Cash physically in the drawer right now", currency_) +
           ":\n(book currently shows " + money_in(currency_, book) + ")"),
        "");
    // A blank answer is treated like Cancel. It must be caught before the parsing below, where
    // blank reads as 0 and would go on to approval as an empty drawer. A typed 0 does pass.
    if (!answer || answer->trimmed().isEmpty()) return;
    const TypedAmount typed = read_typed_amount(answer->toStdString());
    if (typed.kind == TypedAmount::NotANumber) {
        dialogs().warning(this, "Enter a number.");
        return;
    }
    if (typed.kind == TypedAmount::Negative) {
        dialogs().warning(this, "The cash in the drawer cannot be below 0.");
        return;
    }
    // The prompt names the parsed amount, so the manager approves the same figure that is stored
    // below.
    auto manager = dialogs().manager_approval(
        this, "Approve opening cash of " + qs(money_in(currency_, typed.value)));
    if (!manager) return;
    const std::string user = username();
    // The book is read again where the data is: a sale meanwhile on another till counts.
    const bool done =
        guarded(this, [&] { duvarin::set_opening_cash(Value(typed.value), manager->approval, user); });
    if (done) ctx_.refresh();
}

// The bands are seeded before the window opens, and a failure there keeps it closed. Unlike the
// transfer and day close windows, this one is given no refresh to call.
void RecordTransactionPanel::commission_rates() {
    WhileBusy busy(rates_);
    if (!guarded(this, [] { seed_commission_bands(); })) return;
    open_commission_rates_window(this, currency_, username());
}

}  // namespace duvarin::ui
