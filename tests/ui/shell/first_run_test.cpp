// The first-run setup: when it appears, what it refuses, and what it stores.
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/store/db.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/shell/app.h"
#include "ui/shell/first_run_dialog.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {
// A missing row reads as "<absent>" and an empty stored value stays "", so a test can tell "not
// written" from "written blank".
std::string setting(const char* key) {
    return get_setting(key).value_or("<absent>");
}
}  // namespace

// Tests put any settings they need in place first, then call sign_in_and_check(), because the
// dialog picks up stored details when it opens. From there they work on the real widgets, found by
// object name, and compare what ends up in the settings table and which message boxes were shown.
class FirstRunTest : public ScreenHost {
    Q_OBJECT

    // Signs in as admin and runs the checks the 600 ms timer would run.
    FirstRunDialog* sign_in_and_check() {
        // Replaces the fixture's window, so pointers into an earlier one are dead after this call.
        // Null comes back both when the timer was not started and when the checks opened no
        // dialog.
        app = std::make_unique<App>();
        sign_in(*app, "admin", "first-pass");
        // Without this test the direct call below would hide a sign-in that had failed to start
        // the timer.
        if (!app->post_login_timer()->isActive()) return nullptr;
        // Calling the checks directly saves the wait. They have to return while the dialog is
        // still open and owned by the window, or findChild() would have nothing to find.
        app->post_login_checks();
        return app->findChild<FirstRunDialog*>();
    }
    // The type goes by position: 0 is the "select your business type" prompt and real types start
    // at 1, so reordering the list changes what the tests choose. The country goes by its text.
    void fill(FirstRunDialog* d, const QString& name, int type_index, const QString& country) {
        find<QLineEdit>(d, "businessName")->setText(name);
        find<QComboBox>(d, "businessType")->setCurrentIndex(type_index);
        find<QComboBox>(d, "country")->setCurrentText(country);
    }

  private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // settings left by another.
    void init() {
        // No business yet: the first run sets it up.
        open({.business = "", .user = std::nullopt, .show = false});
        // Name and password must stay the same as those used in sign_in_and_check().
        world().add_account("admin", "first-pass", "Admin");
    }

    void opens_on_a_fresh_database_and_cannot_be_closed() {
        FirstRunDialog* d = sign_in_and_check();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QString("Welcome — set up your business"));
        // A new QCloseEvent starts out accepted, so finding it not accepted afterwards proves that
        // the dialog refused it.
        QCloseEvent close;
        QApplication::sendEvent(d, &close);
        QVERIFY(!close.isAccepted());
        // Escape reaches a QDialog as reject(), a different way out from the close event, so it
        // has to be blocked separately.
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        const QString reminder =
            "Please finish the quick setup first — it takes under a minute and makes sure your "
            "money, taxes and receipts are right.";
        // One reminder for each refused attempt: the close event, then Escape. The extra
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(shown().of(Box::Info), (QStringList{reminder, reminder}));
        // No end-of-day question on the setup's sign-in.
        QVERIFY(shown().of(Box::Question).isEmpty());
    }

    void placeholder_names_need_the_setup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("fresh default") << "My Business" << true;
        QTest::newRow("old misspelling") << "My Bussiness" << true;
        QTest::newRow("empty") << "" << true;
        // A marker, not a name: the test deletes the company_name row for it instead of storing
        // the text.
        QTest::newRow("absent") << "<absent>" << true;
        QTest::newRow("named before the setup existed") << "Kato Hardware" << false;
    }
    void placeholder_names_need_the_setup() {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        if (name == "<absent>")
            ex("DELETE FROM settings WHERE key='company_name'");
        else
            set_setting("company_name", name.toStdString());
        FirstRunDialog* d = sign_in_and_check();
        QCOMPARE(d != nullptr, opens);
        // While the dialog is only open, setup_done must not exist yet. A shop that already has a
        // real name is marked done by the checks themselves: "Kato Hardware" gives no dialog and
        // setup_done "1".
        QCOMPARE(setting("setup_done"), std::string(opens ? "<absent>" : "1"));
    }

    void refusals_store_nothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("warning");
        // Each row has one thing wrong. The name rows use type 1, a real choice, and the type row
        // has a good name, so the warning can only come from the field under test.
        QTest::newRow("no name") << "" << 1 << "Enter your business name.";
        QTest::newRow("blanks only") << "   " << 1 << "Enter your business name.";
        QTest::newRow("type not chosen")
            << "Kato Hardware" << 0
            << "Choose your type of business — the app shapes itself around it.";
    }
    void refusals_store_nothing() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, warning);
        FirstRunDialog* d = sign_in_and_check();
        QVERIFY(d);
        fill(d, name, type, "Kenya");
        QTest::mouseClick(find<QPushButton>(d, "finishSetup"), Qt::LeftButton);
        // The whole list is compared, so a second warning for the same click would fail too.
        QCOMPARE(shown().of(Box::Warning), QStringList{warning});
        QVERIFY(d->isVisible());
        // These are the values a new database starts with. The form had Kenya chosen, so a
        // currency still at UGX shows that the refusal came before anything was written.
        QCOMPARE(setting("company_name"), std::string("My Business"));
        QCOMPARE(setting("business_type"), std::string("General Retail"));
        QCOMPARE(setting("currency"), std::string("UGX"));
        QCOMPARE(setting("setup_done"), std::string("<absent>"));
    }

    void finishing_stores_the_business_and_reshapes_the_window() {
        FirstRunDialog* d = sign_in_and_check();
        QVERIFY(d);
        // The blanks around the name and the phone number are there to be trimmed: "  Mama Rose
        // Pharmacy " must be stored as "Mama Rose Pharmacy".
        fill(d, "  Mama Rose Pharmacy ", 3, "Kenya");  // "Pharmacy / Clinic"
        find<QLineEdit>(d, "businessPhone")->setText(" 0772 123456 ");
        find<QLineEdit>(d, "businessAddress")->setText("   ");
        // Written after the dialog opened, while its address field holds only blanks. Saving must
        // treat the blank field as "no change" and leave this address alone.
        set_setting("company_address", "Plot 4, Main St");
        QTest::mouseClick(find<QPushButton>(d, "finishSetup"), Qt::LeftButton);
        settle();

        QCOMPARE(setting("company_name"), std::string("Mama Rose Pharmacy"));
        QCOMPARE(setting("business_type"), std::string("Pharmacy / Clinic"));
        QCOMPARE(setting("country"), std::string("Kenya"));
        QCOMPARE(setting("currency"), std::string("KES"));
        // The rate is kept as text and as a fraction, so 16 % is "0.16".
        QCOMPARE(setting("vat_rate"), std::string("0.16"));
        QCOMPARE(setting("company_phone"), std::string("0772 123456"));
        QCOMPARE(setting("company_address"), std::string("Plot 4, Main St"));  // blank kept out
        QCOMPARE(setting("setup_done"), std::string("1"));
        // Exactly one row: the Kenyan taxes were added, and not twice.
        QCOMPARE(
            q1("SELECT COUNT(*) AS n FROM taxes WHERE name='Turnover Tax (TOT)'")->integer("n"),
            std::int64_t(1));
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Done, Mama Rose Pharmacy!\n\nYour currency, taxes and receipts are "
                             "set for Kenya.\n\nNext: add your products under Inventory → Add "
                             "Product (or import a CSV), then start selling."});
        // findChild() would also find a dialog that was merely hidden, so this asks for it to be
        // gone from the window altogether.
        QVERIFY(!app->findChild<FirstRunDialog*>());
        // Read from the window that was already open, without a new sign-in, so the sidebar must
        // have been refreshed by finishing the setup.
        QCOMPARE(find<QLabel>(app.get(), "sidebarBusinessType")->text(),
                 QString("Pharmacy / Clinic"));
    }

    void country_hint_follows_the_choice_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Uganda") << "Uganda"
                                << "→ sets currency UGX · taxes for URA · you can edit every tax "
                                   "later";
        QTest::newRow("United States") << "United States"
                                       << "→ sets currency USD · taxes for IRS / State · you can "
                                          "edit every tax later";
        // With no preset, the hint falls back to "(keep current)" for the currency and "your
        // country" for the tax office.
        QTest::newRow("no preset values") << "Other / Custom"
                                          << "→ sets currency (keep current) · taxes for your "
                                             "country · you can edit every tax later";
    }
    void country_hint_follows_the_choice() {
        QFETCH(QString, country);
        QFETCH(QString, hint);
        FirstRunDialog* d = sign_in_and_check();
        QVERIFY(d);
        // Uganda is preselected, so in the Uganda row the next line changes nothing and no change
        // signal is sent. That row therefore checks the hint as first shown; the other two check
        // that it follows a change.
        QCOMPARE(find<QComboBox>(d, "country")->currentText(), QString("Uganda"));
        find<QComboBox>(d, "country")->setCurrentText(country);
        QCOMPARE(find<QLabel>(d, "countryHint")->text(), hint);
    }

    void starts_from_the_stored_details() {
        set_setting("country", "Rwanda");
        set_setting("company_phone", "0788 000111");
        FirstRunDialog* d = sign_in_and_check();
        QVERIFY(d);
        QCOMPARE(find<QComboBox>(d, "country")->currentText(), QString("Rwanda"));
        QCOMPARE(find<QLineEdit>(d, "businessPhone")->text(), QString("0788 000111"));
        // Unlike country and phone, the type is not prefilled, although business_type already
        // holds "General Retail" on a new database. The user has to choose it.
        QCOMPARE(find<QComboBox>(d, "businessType")->currentText(),
                 QString("— select your business type —"));
        // The prompt counts as an entry, so this means eight real types.
        QCOMPARE(find<QComboBox>(d, "businessType")->count(), 9);
    }
};

// The .moc include has to stay in this file, because a Q_OBJECT class defined in a .cpp needs its
// generated code compiled with it.
QTEST_MAIN(FirstRunTest)
#include "first_run_test.moc"
