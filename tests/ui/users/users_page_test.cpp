// The users page driven as an administrator would: the account guards with their boxes,
// creating and resetting accounts with slow-hashed passwords, PINs, the session ending
// after a change to one's own account, the staff list, and payroll runs saved, refused,
// deleted and saved again.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/accounts/users.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/tax/employees.h"
#include "tests/ui/support/fit_check.h"
#include "tests/ui/support/focus_order.h"
#include "tests/ui/support/page_fit.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "core/accounts/sign_in_lock.h"
#include "ui/users/users_page.h"
#include "ui/users/users_rules.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// Every user, as text: a refusal must leave it as it was.
QString users_table() {
    // Values are joined in id order with a "|" after each, so two snapshots are equal as long as
    // these six columns are. A column left out of the SELECT, such as created_at, is not compared.
    QString out;
    for (const Row& r : q("SELECT username, password_hash, full_name, role, active, pin "
                          "FROM users ORDER BY id"))
        for (const Value& v : r.values()) out += QString::fromStdString(v.text("null")) + "|";
    return out;
}

// The argument is pasted straight after FROM, so it may carry a condition too, as in "payroll
// WHERE period = '2026-06' AND lst = 0". COUNT(*) gives one row even for an empty table, so the
// result can be dereferenced.
std::int64_t count(const std::string& what) {
    return q1("SELECT COUNT(*) AS n FROM " + what)->integer("n");
}

}  // namespace

// Drives one UsersPage at a time against a store set up afresh by init(). Actions on the page can
// call build() through the page's context, which replaces the page, so widgets are looked up by
// name again after an action and not kept in variables across it.
class UsersPageTest : public ScreenHost {
    Q_OBJECT
    UsersPage* page = nullptr;
    // Counts calls of the page's sign-out callback. Nothing really signs out here, so a test can
    // tell "not called" from "called once".
    int sign_outs = 0;

    // The page as the shell builds it; a refresh builds it again the same way.
    void build() {
        // The refresh can be called from inside a click handler of the page being replaced.
        // Deleting it there would destroy an object whose code is still running, so it is hidden
        // now and deleted later from the event loop.
        if (page) {
            page->hide();
            page->deleteLater();
        }
        // The third member is the refresh and the last is the sign-out. Both capture this, so
        // after a refresh `page` already points to the new page when the test looks for its next
        // widget.
        PageContext ctx{session, {}, [this] { build(); }, {}, {}, [this] { ++sign_outs; }};
        page = new UsersPage(ctx, window());
        page->resize(1100, 720);
        page->show();
    }
    // Searches the current page on every call. A pointer kept from before a refresh belongs to the
    // hidden old page and shows its old rows until that page is deleted.
    QTreeView* list(const char* name) { return at<QTreeView>(page, name); }
    void pick(const QString& username) { select_row(list("usersList"), username); }
    // The one box shown since the last clear, then clears.
    Shown only_box() {
        // Both no box and two boxes end the run. qFatal is used because QVERIFY returns without a
        // value, which does not compile in a function that returns Shown. The qWarning before it
        // prints what was shown.
        settle();
        if (shown().shown.size() != 1) {
            qWarning() << shown().all();
            qFatal("expected one box, got %d", int(shown().shown.size()));
        }
        // Copied before clear(), since a reference to the front element would be left dangling by
        // it.
        Shown s = shown().shown.front();
        shown().clear();
        return s;
    }

  private slots:
    // Qt Test calls this before every test function and every data row, so no test depends on rows
    // left by another.
    void init() {
        // The moment is fixed because later checks rely on it: created_at must equal it to the
        // second, and the payroll period must start out as its month, 2026-06.
        open({.user = SessionUser{"admin", "Administrator", "Admin"},
              .moment = "2026-06-30T14:05:09"});
        // "admin" signs in; an inactive second Admin, a Manager and a Cashier.
        ex("INSERT INTO users(username, password_hash, full_name, role, active) VALUES "
           "('boss', 'x', 'Second admin', 'Admin', 0), ('mary', 'x', 'Mary K', 'Manager', 1), "
           "('tom', 'x', NULL, 'Cashier', 1)");
        // The count and the pointer outlive a test, as the same object runs them all. With page
        // null, build() skips the hide and delete step for the page of the test before.
        sign_outs = 0;
        page = nullptr;
        build();
    }

    void accounts_are_listed_by_role_then_name() {
        QTreeView* users = list("usersList");
        // Roles sort by their text, so Cashier tom comes before Manager mary, and the two Admins
        // come first.
        QCOMPARE(column_texts(users, 0), (QStringList{"admin", "boss", "tom", "mary"}));
        // tom was inserted with a NULL full name, which must show as an empty cell.
        QCOMPARE(column_texts(users, 1), (QStringList{"Administrator", "Second admin", "", "Mary K"}));
        QCOMPARE(column_texts(users, 3), (QStringList{"Active", "Inactive", "Active", "Active"}));
        QCOMPARE(at<QComboBox>(page, "usersRoleCombo")->currentText(), QString("Cashier"));
        QCOMPARE(at<QComboBox>(page, "usersSetRoleCombo")->currentText(), QString("Cashier"));
        QCOMPARE(at<QLineEdit>(page, "usersPasswordEntry")->echoMode(), QLineEdit::Password);
        QCOMPARE(sub_tab_captions(at<QTabWidget>(page, "usersTabs")),
                 (QStringList{"User Accounts", "Staff & Payroll"}));
        QCOMPARE(sub_tab_captions(at<QTabWidget>(page, "payrollTabs")),
                 (QStringList{"Staff", "Run Payroll", "History"}));
    }

    // The guard table, in order, on one shop: each step's box, and whether it changed
    // anything.
    void guards_keep_an_active_admin_and_the_own_account() {
        // One row of the guard table. An empty text means that the action must succeed without a
        // box, and the box field is then ignored. An empty role leaves the role combo alone.
        struct Step {
            const char* what;
            QString user;
            const char* button;
            QString role;  // for "Update role"
            std::deque<bool> answers;
            Box box;
            QString text;
            bool changes;
        };
        const QString demote = "Cannot demote the last active Admin.";
        // The order matters, as each step acts on what the earlier ones left. At first admin is
        // the one active Admin, so changes to either Admin are refused, even to inactive boss.
        // Activating boss makes two, so the refusals for admin now come from the own-account rule.
        // Demoting boss to Manager brings the count back to one, and the last step meets the first
        // rule again.
        const std::vector<Step> steps = {
            {"demote the only active admin", "admin", "usersUpdateRoleButton", "Manager", {},
             Box::Error, demote, false},
            {"deactivate the only active admin", "admin", "usersToggleButton", "", {}, Box::Error,
             "Cannot deactivate the last active Admin.", false},
            {"delete the only active admin", "admin", "usersDeleteButton", "", {true}, Box::Error,
             "Cannot delete the last active Admin.", false},
            {"demote the inactive admin", "boss", "usersUpdateRoleButton", "Cashier", {},
             Box::Error, demote, false},
            {"delete the inactive admin", "boss", "usersDeleteButton", "", {true}, Box::Error,
             "Cannot delete the last active Admin.", false},
            {"activate the inactive admin", "boss", "usersToggleButton", "", {}, Box::Info, "",
             true},
            {"deactivate oneself", "admin", "usersToggleButton", "", {}, Box::Error,
             "You cannot deactivate your own account while signed in.", false},
            {"delete oneself", "admin", "usersDeleteButton", "", {true}, Box::Error,
             "You cannot delete your own account while signed in.", false},
            {"delete the other admin, answering no", "boss", "usersDeleteButton", "", {false},
             Box::Question, "Delete user 'boss'?", false},
            {"demote the other admin", "boss", "usersUpdateRoleButton", "Manager", {}, Box::Info,
             "", true},
            {"now the last one again", "admin", "usersUpdateRoleButton", "Cashier", {},
             Box::Error, demote, false},
        };
        for (const Step& s : steps) {
            qInfo() << s.what;
            shown().clear();
            // Assigned anew at each step, so an unused answer cannot leak into the next one. The
            // refused deletes have a yes ready but must show just the error box, which proves that
            // the guard runs before the question is asked.
            shown().answers = s.answers;
            pick(s.user);
            if (!s.role.isEmpty()) at<QComboBox>(page, "usersSetRoleCombo")->setCurrentText(s.role);
            // Taken after the row and role are chosen and right before the click, so a difference
            // can come from the button alone.
            const QString before = users_table();
            click(page, s.button);
            settle();
            if (s.text.isEmpty()) {
                QVERIFY2(shown().all().isEmpty(), s.what);
            } else {
                Shown b = only_box();
                QVERIFY2(b.box == s.box, s.what);
                QCOMPARE(b.text, s.text);
            }
            // Checks both directions: a refusal must leave the table alone, and an accepted action
            // must really change it. The second half matters for the steps that show no box.
            QCOMPARE(users_table() != before, s.changes);
        }
        // boss is now a Manager and stands before mary. Their full names, "Second admin" and "Mary
        // K", would sort the other way, so within a role the username decides.
        QCOMPARE(column_texts(list("usersList"), 0), (QStringList{"admin", "tom", "boss", "mary"}));
        QCOMPARE(column_texts(list("usersList"), 2),
                 (QStringList{"Admin", "Cashier", "Manager", "Manager"}));
        // Refused attempts on one's own account and accepted changes to another's must both leave
        // the session running.
        QCOMPARE(sign_outs, 0);
    }

    void changing_ones_own_role_ends_the_session() {
        // A second active Admin is needed, or the demotion below would be refused as that of the
        // last one. The row is changed behind the page's back, so build() is called to show it.
        ex("UPDATE users SET active = 1 WHERE username = 'boss'");
        build();
        pick("admin");
        at<QComboBox>(page, "usersSetRoleCombo")->setCurrentText("Manager");
        click(page, "usersUpdateRoleButton");
        // The role is read from the store, so the change must have been saved as well as
        // announced.
        QCOMPARE(q1("SELECT role FROM users WHERE username='admin'")->text("role"), "Manager");
        Shown b = only_box();
        QVERIFY(b.box == Box::Info);
        QCOMPARE(b.text, QString(SIGN_IN_AGAIN));
        QCOMPARE(sign_outs, 1);
    }

    void every_action_needs_a_selected_user() {
        // Nothing is picked after init(). The password button is clicked with no new password
        // typed and must still ask for a user, so the selection is checked before the password's
        // length.
        const QString before = users_table();
        for (const char* button : {"usersUpdateRoleButton", "usersSetPasswordButton",
                                   "usersToggleButton", "usersSetPinButton", "usersUnlockButton",
                                   "usersDeleteButton"}) {
            click(page, button);
            Shown b = only_box();
            QVERIFY(b.box == Box::Info);
            QCOMPARE(b.text, QString("Select a user in the table first."));
        }
        QCOMPARE(users_table(), before);
    }

    void create_refuses_then_stores_a_slow_hash() {
        struct Case {
            QString name, password, sentence;
        };
        const QString before = users_table();
        // Each case breaks one rule. "12345" is one character short of the minimum of six. " TOM "
        // is trimmed and then matched to the existing tom regardless of case, and the message
        // quotes the trimmed text as it was typed.
        for (const Case& c : std::vector<Case>{
                 {"", "secret99", "Username and password are required."},
                 {"jane", "12345", "Password must be at least 6 characters."},
                 {" TOM ", "secret99", "Username 'TOM' is already taken."}}) {
            type(page, "usersUsernameEntry", c.name);
            type(page, "usersPasswordEntry", c.password);
            click(page, "usersCreateButton");
            Shown b = only_box();
            QVERIFY(b.box == Box::Warning);
            QCOMPARE(b.text, c.sentence);
            QCOMPARE(at<QLineEdit>(page, "usersPasswordEntry")->text(), c.password);  // form kept
        }
        // One check after the loop covers all three refusals, since a row added by any of them
        // would still be there.
        QCOMPARE(users_table(), before);

        // The spaces around the username must be dropped, because the row is looked up below as
        // exactly 'jane'.
        type(page, "usersUsernameEntry", " jane ");
        type(page, "usersFullNameEntry", "Jane N");
        at<QComboBox>(page, "usersRoleCombo")->setCurrentText("Manager");
        type(page, "usersPasswordEntry", "secret 99");
        click(page, "usersCreateButton");
        Shown b = only_box();
        QVERIFY(b.box == Box::Info);
        QCOMPARE(b.text, QString("Account created: jane"));
        const Row jane = *q1("SELECT * FROM users WHERE username='jane'");
        // rfind with position 0 can match only at the start, so this tests for a prefix. The rest
        // of the hash is not compared; verify_login below shows that it fits the password.
        QVERIFY(jane.text("password_hash").rfind("$argon2id$", 0) == 0);
        QCOMPARE(jane.text("role"), "Manager");
        QCOMPARE(jane.text("created_at"), "2026-06-30T14:05:09");
        QVERIFY(verify_login("jane", "secret 99"));
        for (const char* e : {"usersUsernameEntry", "usersFullNameEntry", "usersPasswordEntry"})
            QCOMPARE(at<QLineEdit>(page, e)->text(), QString());
        // The text fields are emptied but the role stays. A newly built page would show Cashier,
        // so Manager here means that the choice was kept.
        QCOMPARE(at<QComboBox>(page, "usersRoleCombo")->currentText(), QString("Manager"));
        // jane lands among the Managers, before mary, and not at the end where her new id would
        // put her.
        QCOMPARE(column_texts(list("usersList"), 0),
                 (QStringList{"admin", "boss", "tom", "jane", "mary"}));
    }

    void reset_password_and_set_pin() {
        pick("tom");
        // The same length rule as for a new account, but here it is reported in an Error box where
        // creating uses a Warning.
        type(page, "usersNewPasswordEntry", "12345");
        const QString before = users_table();
        click(page, "usersSetPasswordButton");
        Shown b = only_box();
        QVERIFY(b.box == Box::Error);
        QCOMPARE(b.text, QString("Password must be at least 6 characters."));
        QCOMPARE(users_table(), before);

        // The spaces belong to the password: the login below succeeds with them included.
        // Usernames and PINs, by contrast, are trimmed.
        type(page, "usersNewPasswordEntry", " tom-pass ");
        click(page, "usersSetPasswordButton");
        b = only_box();
        QVERIFY(b.box == Box::Info);
        QCOMPARE(b.text, QString("Password reset for tom."));
        QCOMPARE(at<QLineEdit>(page, "usersNewPasswordEntry")->text(), QString());
        QVERIFY(q1("SELECT password_hash FROM users WHERE username='tom'")
                    ->text("password_hash")
                    .rfind("$argon2id$", 0) == 0);
        QVERIFY(verify_login("tom", " tom-pass "));

        const QString prompt = "4-6 digit PIN for tom\n(used for the fast 'Switch user' on the till):";
        // A new snapshot, as the reset has changed the stored hash and the earlier one no longer
        // fits.
        const QString after_reset = users_table();
        // No answer and an empty answer must both end quietly. only_box() proves it, because a
        // warning after the prompt would make two boxes. tom is not picked again, so the prompt
        // naming him also shows that the selection outlived the reset.
        for (std::optional<QString> answer : {std::optional<QString>(), std::optional<QString>("")}) {
            shown().texts = {answer};
            click(page, "usersSetPinButton");
            Shown p = only_box();
            QVERIFY(p.box == Box::Secret);  // the PIN shows as dots
            QCOMPARE(p.title, QString("Set PIN"));
            QCOMPARE(p.text, prompt);
        }
        // Four characters, so the length is right and the letter alone causes the refusal.
        shown().texts = {QString("12a4")};
        click(page, "usersSetPinButton");
        settle();
        // The prompt and the warning are both on record now, so only_box() would abort. The boxes
        // are filtered by kind instead.
        QCOMPARE(shown().of(Box::Warning), QStringList{"PIN must be 4-6 digits."});
        QCOMPARE(users_table(), after_reset);
        shown().clear();
        // Trimmed before it is checked and stored: " 4321 " is six characters long, but the PIN
        // that works is 4321.
        shown().texts = {QString(" 4321 ")};
        click(page, "usersSetPinButton");
        settle();
        QCOMPARE(shown().of(Box::Info), QStringList{"PIN set for tom."});
        QVERIFY(verify_pin("tom", Value("4321")));
    }

    // A user locked after wrong tries shows as such; the Admin's Unlock lets them in again
    // and a second Unlock is refused with nothing changed.
    void a_locked_user_shows_and_is_unlocked() {
        set_pin("tom", Value("2468"));
        // Exactly MAX_SIGN_IN_FAILURES wrong tries, so the last permitted failure must itself set
        // the lock.
        for (int i = 0; i < MAX_SIGN_IN_FAILURES; ++i) verify_pin("tom", Value("1111"));
        // The lock came about without the page taking part, so the list has to be built again to
        // show it.
        build();
        // The third row is tom. His account is still active, but Locked is shown in place of
        // Active.
        QCOMPARE(column_texts(list("usersList"), 3),
                 (QStringList{"Active", "Inactive", "Locked", "Active"}));
        pick("tom");
        click(page, "usersUnlockButton");
        settle();
        QVERIFY(shown().all().isEmpty());
        QCOMPARE(column_texts(list("usersList"), 3),
                 (QStringList{"Active", "Inactive", "Active", "Active"}));
        // Unlocking leaves the PIN as it was, so the one set at the start works again.
        QVERIFY(verify_pin("tom", Value("2468")));
        // The newest entry comes first, and q1 reads that row. It names admin, who did the
        // unlocking, and not tom, whose account was unlocked.
        QCOMPARE(q1("SELECT username || ' | ' || action AS a FROM audit_log ORDER BY id DESC")
                     ->text("a"),
                 std::string("admin | Account unlocked"));
        pick("tom");
        click(page, "usersUnlockButton");
        QCOMPARE(only_box().text, QString("tom is not locked. Nothing changed."));
    }

    void staff_are_added_toggled_and_deleted() {
        // Fills in just the name and salary, so text already typed in the other fields goes into
        // the same save. It reads `page` at each call and therefore still works after a refresh.
        auto save = [&](const QString& name, const QString& salary) {
            type(page, "staffNameEntry", name);
            type(page, "staffSalaryEntry", salary);
            click(page, "staffSaveButton");
        };
        // The name is valid each time, so the salary is what gets refused: not a number, missing,
        // zero and negative all lead to the same sentence.
        for (const QString& salary : {QString("abc"), QString(""), QString("0"), QString("-5")}) {
            save("Grace", salary);
            Shown b = only_box();
            QVERIFY(b.box == Box::Warning);
            QCOMPARE(b.text, QString("Enter a name and a gross salary."));
        }
        QCOMPARE(count("employees"), 0);

        type(page, "staffPositionEntry", "Cook");
        type(page, "staffBankEntry", "MTN 0772");
        // The name is trimmed and the commas in the salary are accepted: the list shows Grace and
        // UGX 1,200,000.
        save(" Grace ", "1,200,000");
        QVERIFY(shown().all().isEmpty());
        for (const char* e : {"staffNameEntry", "staffPositionEntry", "staffSalaryEntry",
                              "staffBankEntry"})
            QCOMPARE(at<QLineEdit>(page, e)->text(), QString());
        save("Abel", "300000");
        // The salary is acceptable, so the refusal comes from the name, which is compared without
        // regard to case.
        save("GRACE", "5");
        QCOMPARE(only_box().text, QString("An employee named 'GRACE' already exists."));

        QTreeView* staff = list("staffList");
        // Sorted by name, as Grace was saved before Abel. Abel's empty position in the next check
        // shows that Cook did not carry over from the form.
        QCOMPARE(column_texts(staff, 0), (QStringList{"Abel", "Grace"}));
        QCOMPARE(column_texts(staff, 1), (QStringList{"", "Cook"}));
        QCOMPARE(column_texts(staff, 3), (QStringList{"UGX 300,000", "UGX 1,200,000"}));
        QCOMPARE(column_texts(staff, 4), (QStringList{"✅ Active", "✅ Active"}));

        for (const char* b : {"staffToggleButton", "staffDeleteButton"}) {
            click(page, b);
            QCOMPARE(only_box().text, QString("Select an employee first."));
        }
        select_row(staff, "Abel");
        click(page, "staffToggleButton");
        staff = list("staffList");
        // Inactive staff go below active ones, so Abel drops under Grace although his name sorts
        // first.
        QCOMPARE(column_texts(staff, 0), (QStringList{"Grace", "Abel"}));
        QCOMPARE(column_texts(staff, 4), (QStringList{"✅ Active", "❌ Inactive"}));

        select_row(staff, "Abel");
        shown().answers = {false};
        click(page, "staffDeleteButton");
        QCOMPARE(only_box().text, QString("Delete this employee?"));
        QCOMPARE(count("employees"), 2);
        // Abel is not selected again: answering no must leave the row selected, or this click
        // would ask for an employee instead.
        shown().answers = {true};
        click(page, "staffDeleteButton");
        // The box itself is not examined, but the call still insists that there was exactly one
        // and clears it for what follows.
        only_box();
        QCOMPARE(column_texts(list("staffList"), 0), QStringList{"Grace"});
    }

    // Adding, deactivating and deleting staff shows in the payroll preview at once, with
    // the LST typed there kept.
    void staff_changes_show_in_the_payroll_preview() {
        ex("INSERT INTO employees(name, gross_salary, active) VALUES ('Bob', 500000, 1)");
        // Put in before build(), as the summary line checked at the end names the authority: "PAYE
        // to URA".
        set_setting("tax_authority", "URA");
        build();
        QCOMPARE(column_texts(list("payrollPreviewList"), 0), QStringList{"Bob"});
        // Typed without pressing Preview. The refresh after the next save has to carry the text
        // over and apply it, which is why both rows show 5,000 below.
        type(page, "payrollLstEntry", "5,000");

        type(page, "staffNameEntry", "Alice");
        type(page, "staffSalaryEntry", "300000");
        click(page, "staffSaveButton");
        QVERIFY(shown().all().isEmpty());
        QTreeView* preview = list("payrollPreviewList");
        QCOMPARE(column_texts(preview, 0), (QStringList{"Alice", "Bob"}));
        QCOMPARE(column_texts(preview, 4), (QStringList{"5,000", "5,000"}));
        QCOMPARE(at<QLineEdit>(page, "payrollLstEntry")->text(), QString("5,000"));

        select_row(list("staffList"), "Bob");
        click(page, "staffToggleButton");
        QCOMPARE(column_texts(list("payrollPreviewList"), 0), QStringList{"Alice"});

        select_row(list("staffList"), "Alice");
        shown().answers = {true};
        click(page, "staffDeleteButton");
        QCOMPARE(only_box().text, QString("Delete this employee?"));
        // Bob is inactive and Alice is gone, so nobody is left to pay. The preview must be empty
        // and the summary must show zeros, not the last totals.
        QCOMPARE(list("payrollPreviewList")->model()->rowCount(), 0);
        QCOMPARE(at<QLabel>(page, "payrollSummaryLabel")->text(),
                 QString("Net wages: UGX 0   ·   PAYE to URA: UGX 0   ·   Social security: UGX 0"));
    }

    void payroll_is_saved_refused_deleted_and_saved_again() {
        ex("INSERT INTO employees(name, gross_salary, active) VALUES ('Bob', 500000, 1), "
           "('Alice', 300000, 1), ('Carol', 900000, 0)");
        set_setting("tax_authority", "URA");
        build();
        // The month of the fixed clock, offered without anything being typed.
        QCOMPARE(at<QLineEdit>(page, "payrollPeriodEntry")->text(), QString("2026-06"));
        QCOMPARE(at<QLineEdit>(page, "payrollLstEntry")->text(), QString("0"));
        QTreeView* preview = list("payrollPreviewList");
        // Carol is inactive and must not be paid. With an LST of 0, Alice's net is 300,000 - 6,500
        // - 15,000 = 278,500.
        QCOMPARE(column_texts(preview, 0), (QStringList{"Alice", "Bob"}));
        QCOMPARE(column_texts(preview, 5), (QStringList{"278,500", "423,000"}));

        type(page, "payrollLstEntry", "5,000");
        click(page, "payrollPreviewButton");
        preview = list("payrollPreviewList");
        QCOMPARE(column_texts(preview, 1), (QStringList{"300,000", "500,000"}));
        QCOMPARE(column_texts(preview, 2), (QStringList{"6,500", "52,000"}));
        QCOMPARE(column_texts(preview, 3), (QStringList{"15,000", "25,000"}));
        QCOMPARE(column_texts(preview, 4), (QStringList{"5,000", "5,000"}));
        // The LST is taken once from each person: 300,000 - 6,500 - 15,000 - 5,000 = 273,500 for
        // Alice and 500,000 - 52,000 - 25,000 - 5,000 = 418,000 for Bob. The amounts in column 6
        // do not reduce the net.
        QCOMPARE(column_texts(preview, 5), (QStringList{"273,500", "418,000"}));
        QCOMPARE(column_texts(preview, 6), (QStringList{"30,000", "50,000"}));
        // The totals add up both rows: net 273,500 + 418,000 = 691,500 and PAYE 6,500 + 52,000 =
        // 58,500. Social security joins columns 3 and 6: 15,000 + 25,000 + 30,000 + 50,000 =
        // 120,000.
        QCOMPARE(at<QLabel>(page, "payrollSummaryLabel")->text(),
                 QString("Net wages: UGX 691,500   ·   PAYE to URA: UGX 58,500   ·   "
                         "Social security: UGX 120,000"));

        // The month needs two digits, so "2026-6" is refused and nothing is stored.
        type(page, "payrollPeriodEntry", "2026-6");
        click(page, "payrollSaveButton");
        QCOMPARE(only_box().text, QString("The pay period must be a month written like 2026-03."));
        QCOMPARE(count("payroll"), 0);

        // Spaces around the period are dropped, both in the message and in the stored rows.
        type(page, "payrollPeriodEntry", " 2026-06 ");
        click(page, "payrollSaveButton");
        Shown b = only_box();
        QVERIFY(b.box == Box::Info);
        QCOMPARE(b.text, QString("Payroll for 2026-06 saved."));
        QCOMPARE(count("payroll WHERE period = '2026-06' AND lst = 5000"), 2);
        QCOMPARE(q1("SELECT net FROM payroll WHERE employee_name = 'Alice'")->real("net"), 273500.0);
        // The history lists the saved run at once, without the page being built again.
        QTreeView* saved = list("payrollHistoryList");
        QCOMPARE(column_texts(saved, 0), (QStringList{"2026-06", "2026-06"}));
        QCOMPARE(column_texts(saved, 1), (QStringList{"Alice", "Bob"}));
        // The history starts with the period, so its columns sit one to the right of the
        // preview's: LST is column 5 here and 4 there, and net is 6 instead of 5.
        QCOMPARE(column_texts(saved, 5), (QStringList{"5,000", "5,000"}));

        // The form still holds the same period. A period can be saved once, and the two rows
        // already there must stay as they are.
        click(page, "payrollSaveButton");
        b = only_box();
        QVERIFY(b.box == Box::Warning);
        QCOMPARE(b.text, QString("Payroll for 2026-06 is already saved. Delete it in History to re-run."));
        QCOMPARE(count("payroll"), 2);

        // A new page has nothing but the store to read from, so these rows prove that the run was
        // really saved.
        build();
        QTreeView* history = list("payrollHistoryList");
        QCOMPARE(column_texts(history, 0), (QStringList{"2026-06", "2026-06"}));
        QCOMPARE(column_texts(history, 1), (QStringList{"Alice", "Bob"}));
        QCOMPARE(column_texts(history, 6), (QStringList{"273,500", "418,000"}));

        type(page, "payrollDeletePeriodEntry", " 2026-06 ");
        shown().answers = {false};
        click(page, "payrollDeletePeriodButton");
        QCOMPARE(only_box().text, QString("Delete all payroll records for 2026-06?"));
        QCOMPARE(count("payroll"), 2);
        shown().answers = {true};
        click(page, "payrollDeletePeriodButton");
        only_box();
        QCOMPARE(count("payroll"), 0);
        QCOMPARE(list("payrollHistoryList")->model()->rowCount(), 0);  // the page was rebuilt
        QCOMPARE(at<QTabWidget>(page, "usersTabs")->currentIndex(), 0);

        // The rebuilt page offers 2026-06 again, so just the LST is set. With the old run deleted
        // the same month can be saved, and lst = 0 tells the new rows from the first run's.
        type(page, "payrollLstEntry", "0");
        click(page, "payrollSaveButton");
        QCOMPARE(only_box().text, QString("Payroll for 2026-06 saved."));
        QCOMPARE(count("payroll WHERE period = '2026-06' AND lst = 0"), 2);
    }

    // Every tab on every display size a counter gives the window: each field, button,
    // caption and list column shows whole, and the page scrolls only downwards.
    void every_tab_fits_the_counters_display_data() {
        // Makes one row for each pair of tab path and display size. A path lists the outer tab's
        // caption first and then the inner one's, if there is one.
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QSize>("size");
        const QList<QStringList> tabs = {{"User Accounts"},
                                         {"Staff & Payroll", "Staff"},
                                         {"Staff & Payroll", "Run Payroll"},
                                         {"Staff & Payroll", "History"}};
        for (const QStringList& path : tabs)
            for (const FitSize& s : fit_sizes())
                QTest::newRow(qPrintable(path.join(" / ") + ", " + s.name)) << path << s.size;
    }
    void every_tab_fits_the_counters_display() {
        QFETCH(QStringList, tabs);
        QFETCH(QSize, size);
        // This test runs the whole application window instead of the page from build(), so it
        // needs an account that can sign in with a real password. The staff are added before the
        // app starts.
        world().add_account("grace", "secret-1", "Admin", "Grace Akello");
        const NewEmployee staff[] = {
            {"Sarah Namata", "Store manager", "Administration", "1,200,000", "1009876543",
             "NS-0003", "Stanbic 9030"},
            {"Peter Okot", "Store keeper", "Stores", "380,000", "", "NS-0002", ""}};
        for (const NewEmployee& e : staff) add_employee(e);
        start_app("grace", "secret-1", Page::Users, size);
        fit_window(app.get(), size);
        QVERIFY(open_tabs(app->content_area(), tabs));
        // Faults are collected as a list and joined into the failure message, so one run names
        // them all.
        const QStringList faults = page_fit_faults(app->content_area(), size);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // Tab goes through each tab as it reads: left to right, then the next row down.
    void tab_follows_reading_order_data() {
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("order");
        // Rows give the path of a tab and its widgets by name in the order that Tab should reach
        // them.
        QTest::newRow("user accounts")
            << QStringList{"User Accounts"}
            << QStringList{"usersUsernameEntry",    "usersFullNameEntry",    "usersRoleCombo",
                           "usersPasswordEntry",    "usersCreateButton",     "usersList",
                           "usersSetRoleCombo",     "usersUpdateRoleButton", "usersNewPasswordEntry",
                           "usersSetPasswordButton", "usersToggleButton",    "usersSetPinButton",
                           "usersDeleteButton"};
        QTest::newRow("staff")
            << QStringList{"Staff & Payroll", "Staff"}
            << QStringList{"staffNameEntry", "staffPositionEntry", "staffDepartmentEntry",
                           "staffSalaryEntry", "staffTinEntry", "staffNssfEntry",
                           "staffBankEntry", "staffSaveButton", "staffList",
                           "staffToggleButton", "staffDeleteButton"};
        QTest::newRow("run payroll")
            << QStringList{"Staff & Payroll", "Run Payroll"}
            << QStringList{"payrollPeriodEntry", "payrollLstEntry", "payrollPreviewButton",
                           "payrollSaveButton", "payrollPreviewList"};
    }
    void tab_follows_reading_order() {
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, order);
        // The tab must be opened first, because Qt does not give keyboard focus to widgets on a
        // hidden tab.
        QVERIFY(open_tabs(page, tabs));
        QCOMPARE(focus_order(page, order), order);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(UsersPageTest)
#include "users_page_test.moc"
