/*
 * Creates user accounts and manages the one selected in the list. The actions on an existing
 * account take its name from picked(), pass it with the name of the signed-in user to a core
 * function, and report a refusal through guarded(). Those that change what the list shows end in
 * refill(), which reads the accounts again, restores the typed texts and ends the session if the
 * change affected the user's own account.
 */
#include "ui/users/user_accounts_tab.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/accounts/sign_in_lock.h"
#include "core/store/role.h"
#include "core/store/text.h"
#include "ui/users/users_rules.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/session.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

namespace {

// Serves both the new account's role and the role to set. It starts on Cashier whatever the order
// of ROLE_TABLE, so a role with more rights has to be chosen on purpose.
QComboBox* role_combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const RoleEntry& r : ROLE_TABLE) c->addItem(r.label);
    c->setCurrentText(label_of(Role::Cashier));
    return c;
}
}  // namespace

UserAccountsTab::UserAccountsTab(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "userAccountsTab", parent) {
    reload();
}

UserAccountsView UserAccountsTab::load() {
    return load_user_accounts_view();
}

void UserAccountsTab::show_view(const UserAccountsView& view) {
    // Kept beyond this call because refill() compares the signed-in user with the list just read.
    users_ = view.users;
    QVBoxLayout* v = form_column(this, body());
    QWidget* column = v->parentWidget();

    WhiteBox form = white_box(column, "Create a staff account", "usersCreateForm");
    v->addWidget(form.box);
    QGridLayout* g = form.grid;
    // Each caption above its field: side by side they squeezed the fields to a few
    // letters on a small window.
    auto field = [&](const QString& caption, QWidget* w, int col) {
        g->addWidget(new QLabel(caption, form.box), 0, col);
        g->addWidget(w, 1, col);
        g->setColumnStretch(col, 1);
    };
    auto entry = [&](const QString& caption, const char* name, int col) {
        auto* e = new QLineEdit(form.box);
        e->setObjectName(name);
        field(caption, e, col);
        return e;
    };
    username_ = entry("Username", "usersUsernameEntry", 0);
    full_name_ = entry("Full name", "usersFullNameEntry", 1);
    role_ = role_combo(form.box, "usersRoleCombo");
    field("Role", role_, 2);
    password_ = entry("Password", "usersPasswordEntry", 3);
    password_->setEchoMode(QLineEdit::Password);
    auto* create_row = new QHBoxLayout;
    g->addLayout(create_row, 1, 4);
    create_ = push_button(form.box, create_row, "Create", "usersCreateButton", true);
    connect(create_, &QPushButton::clicked, this, [this] { create(); });
    // Return in the password field does the same as the Create button.
    connect(password_, &QLineEdit::returnPressed, this, [this] { create(); });

    // The status tests run in order, so an account both inactive and locked reads as Inactive;
    // Locked appears only for an active one.
    model_ = new TableModel<UserAccount>(
        {{"Username", [](const UserAccount& u) { return qs(u.username); }, {}, 160},
         {"Full name", [](const UserAccount& u) { return qs(u.full_name); }, {}, 220},
         {"Role", [](const UserAccount& u) { return qs(u.role); }, {}, 120},
         {"Status",
          [](const UserAccount& u) {
              return QString(!u.active ? "Inactive" : u.locked ? "Locked" : "Active");
          },
          {},
          100}},
        column);
    list_ = table_view(column, model_, 10);
    list_->setObjectName("usersList");
    model_->set_rows(view.users);
    fit_list(list_, {true, true, false, false});

    WhiteBox manage = white_box(column, "Manage selected user", "usersManageForm");
    v->addWidget(manage.box);
    auto* row1 = new QHBoxLayout;
    row1->setSpacing(8);
    manage.grid->addLayout(row1, 0, 0);
    row1->addWidget(new QLabel("Set role", manage.box));
    // This box does not follow the selected row: it keeps its own choice until someone changes it,
    // and refill() carries that choice over a reload.
    set_role_ = role_combo(manage.box, "usersSetRoleCombo");
    row1->addWidget(set_role_);
    update_role_ = push_button(manage.box, row1, "Update role", "usersUpdateRoleButton");
    row1->addStretch(1);
    // A row of its own: beside the role it is wider than a small window.
    auto* row_password = new QHBoxLayout;
    row_password->setSpacing(8);
    manage.grid->addLayout(row_password, 1, 0);
    row_password->addWidget(new QLabel("Reset password", manage.box));
    new_password_ = new QLineEdit(manage.box);
    new_password_->setObjectName("usersNewPasswordEntry");
    new_password_->setEchoMode(QLineEdit::Password);
    new_password_->setMaximumWidth(220);
    row_password->addWidget(new_password_, 1);
    set_password_ =
        push_button(manage.box, row_password, "Set password", "usersSetPasswordButton");
    row_password->addStretch(1);
    auto* row2 = new QHBoxLayout;
    row2->setSpacing(8);
    manage.grid->addLayout(row2, 2, 0);
    toggle_ = push_button(manage.box, row2, "Toggle active", "usersToggleButton");
    pin_ = push_button(manage.box, row2, "🔢 Set PIN", "usersSetPinButton");
    unlock_ = push_button(manage.box, row2, "🔓 Unlock", "usersUnlockButton");
    unlock_->setToolTip("Lets a user locked after wrong passwords or PINs try again now");
    delete_ = push_button(manage.box, row2, "🗑 Delete user", "usersDeleteButton");
    row2->addStretch(1);
    // Every button acts on the row selected at the time of the click, so nothing needs connecting
    // again when the selection changes.
    connect(update_role_, &QPushButton::clicked, this, [this] { update_role(); });
    connect(set_password_, &QPushButton::clicked, this, [this] { set_password(); });
    connect(toggle_, &QPushButton::clicked, this, [this] { toggle_active(); });
    connect(pin_, &QPushButton::clicked, this, [this] { set_pin(); });
    connect(unlock_, &QPushButton::clicked, this, [this] { unlock(); });
    connect(delete_, &QPushButton::clicked, this, [this] { delete_user(); });

    auto* hint = new QLabel(
        "Select a user in the table above, then use these actions. Admin = full access · "
        "Manager = day-to-day · Cashier = POS only.",
        column);
    hint->setObjectName("usersHint");
    hint->setWordWrap(true);
    set_role(hint, TextRole::Hint);
    v->addWidget(hint);
    v->addStretch(1);
}

// The order of the four texts is the one refill() writes them back in; the two lists must be
// changed together.
UserAccountsTab::Typed UserAccountsTab::typed() const {
    return {{username_->text(), full_name_->text(), password_->text(), new_password_->text()},
            role_->currentIndex(),
            set_role_->currentIndex()};
}

// The typed values are taken before reload(), which replaces the widgets; if it fails the method
// stops without restoring or checking anything. Passwords typed but not yet used are carried over
// too.
void UserAccountsTab::refill() {
    Typed kept = typed();
    if (!reload()) return;
    QLineEdit* entries[] = {username_, full_name_, password_, new_password_};
    for (int i = 0; i < kept.entries.size(); ++i) entries[i]->setText(kept.entries[i]);
    role_->setCurrentIndex(kept.role);
    set_role_->setCurrentIndex(kept.set_role);
    // By now users_ holds the new list. An admin who changes or deletes the account they are
    // signed in with is caught here. The check is skipped when nobody is signed in or the page was
    // given no sign_out. The message comes first, while this tab is still there to show it over.
    const auto& me = ctx_.session.user;
    if (me && session_outlived(users_, *me) && ctx_.sign_out) {
        dialogs().info(this, SIGN_IN_AGAIN);
        ctx_.sign_out();
    }
}

// Returns a copy of the name and not the row, so callers can go on using it after a dialog or
// after refill() has replaced the list. With nothing selected it tells the user and returns no
// value, and the caller just leaves.
std::optional<std::string> UserAccountsTab::picked() {
    const UserAccount* u = selected_row(list_, model_);
    if (!u) {
        dialogs().info(this, "Select a user in the table first.");
        return std::nullopt;
    }
    return u->username;
}

namespace {
// The name of whoever acts, handed to the core functions with each change; empty when nobody is
// signed in.
std::string me_of(const PageContext& ctx) {
    return ctx.session.user ? ctx.session.user->username : std::string();
}
}  // namespace

// The account is gathered into a value of its own, so its name is still there for the message once
// the fields are cleared. A refusal leaves the form as typed.
void UserAccountsTab::create() {
    WhileBusy busy(create_);
    NewAccount a{username_->text().toStdString(), full_name_->text().toStdString(),
                 role_->currentText().toStdString(), password_->text().toStdString()};
    if (!guarded_value(this, [&] { return create_account(a, me_of(ctx_)); })) return;
    // Cleared before refill(), which would otherwise put the old texts back into the new form. The
    // chosen role is not cleared and stays for the next account.
    username_->clear();
    full_name_->clear();
    password_->clear();
    refill();
    dialogs().info(this, qs("Account created: " + trimmed(a.username)));
}

void UserAccountsTab::update_role() {
    auto user = picked();
    if (!user) return;
    WhileBusy busy(update_role_);
    // The label shown in the box is what change_role receives, not an index into ROLE_TABLE.
    const std::string role = set_role_->currentText().toStdString();
    if (guarded(this, Refusal::Error, [&] { change_role(*user, role, me_of(ctx_)); })) refill();
}

// The new password is cleared only after it was set, so a refused one can be corrected. The list
// has no column for it and is not read again.
void UserAccountsTab::set_password() {
    auto user = picked();
    if (!user) return;
    WhileBusy busy(set_password_);
    const std::string pw = new_password_->text().toStdString();
    if (!guarded(this, Refusal::Error, [&] { reset_password(*user, pw, me_of(ctx_)); })) return;
    new_password_->clear();
    dialogs().info(this, qs("Password reset for " + *user + "."));
}

void UserAccountsTab::toggle_active() {
    auto user = picked();
    if (!user) return;
    WhileBusy busy(toggle_);
    // The namespace is needed: inside the class the bare name finds this method, which hides the
    // core function and takes no arguments.
    if (guarded(this, Refusal::Error, [&] { duvarin::toggle_active(*user, me_of(ctx_)); })) refill();
}

void UserAccountsTab::set_pin() {
    auto user = picked();
    if (!user) return;
    WhileBusy busy(pin_);
    auto pin = dialogs().ask_secret(this, qs(PIN_PROMPT_TITLE), qs(pin_prompt(*user)));
    // A cancelled prompt gives no value and an empty entry counts the same: the PIN stays as it
    // was, and no message appears.
    if (!pin || pin->isEmpty()) return;
    const std::string digits = pin->toStdString();
    // Qualified because this method has the core function's name.
    if (!guarded(this, [&] { duvarin::set_pin(*user, Value(digits), me_of(ctx_)); })) return;
    dialogs().info(this, qs("PIN set for " + *user + "."));
}

// Not limited to accounts shown as Locked; refill() then reads the status again, so the list shows
// the result.
void UserAccountsTab::unlock() {
    auto user = picked();
    if (!user) return;
    WhileBusy busy(unlock_);
    if (guarded(this, Refusal::Error, [&] { unlock_account(*user, me_of(ctx_)); })) refill();
}

// Asks check_delete first, so that a deletion refused on principle is reported before the user is
// asked to confirm it. The acting name is taken once and used for both the check and the deletion.
void UserAccountsTab::delete_user() {
    auto user = picked();
    if (!user) return;
    WhileBusy busy(delete_);
    const std::string me = me_of(ctx_);
    if (!guarded(this, Refusal::Error, [&] { check_delete(*user, me); })) return;
    if (!dialogs().ask_yes_no(this, qs("Delete user '" + *user + "'?"))) return;
    if (guarded(this, Refusal::Error, [&] { delete_account(*user, me); })) refill();
}

}  // namespace duvarin::ui
