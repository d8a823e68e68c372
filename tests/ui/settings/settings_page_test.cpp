// The settings page: what each section stores or refuses, and how a restore, an erase or
// a new network mode ends the session.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "core/accounts/users.h"
#include "core/inventory/write_off_limit.h"
#include "core/maintenance/backup.h"
#include "core/sales/sale_return.h"
#include "core/maintenance/erase.h"
#include "core/maintenance/restore.h"
#include "core/network/net_config.h"
#include "core/network/online_config.h"
#include "core/store/db.h"
#include "core/store/sale_totals.h"
#include "tests/support/shop.h"
#include "tests/ui/support/fit_check.h"
#include "tests/ui/support/page_fit.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/settings/erase_dialog.h"
#include "ui/settings/settings_rules.h"
#include "ui/shell/app.h"
#include "ui/shell/sign_in_screen.h"
#include "ui/widgets/background_work.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {
// Counts the rows of the sales table in the app's own store. The erase and restore tests read it
// before and after a click, to tell a refusal that left the sale alone from a run that removed it.
int sales_count() { return static_cast<int>(q1("SELECT COUNT(*) AS n FROM sales")->integer("n")); }
// Inserts one cash sale of 1000 by plain SQL, without going through the app. The report-totals
// test depends on this insert alone giving a row in sale_day_totals, because it then shifts that
// row by 500 and expects one difference.
void add_sale() {
    ex("INSERT INTO sales(sale_date, total, payment_method) VALUES('2026-01-05', 1000, 'Cash')");
}

// The Main till's database as a client till reaches it: every statement runs on another
// file, and the writes sent there are counted.
struct MainTillFile : RemoteStore {
    // Opens a connection of its own on path, apart from the app's store, so a test can compare
    // what the two files hold after the same click.
    explicit MainTillFile(const std::filesystem::path& path) : conn(Connection::open(path)) {}
    // Reads are passed on but not counted, since the page may read from the Main till freely; the
    // test is about writes.
    Rows query(std::string_view sql, const Params& params) override {
        std::lock_guard lock(m);
        return conn.query(sql, params);
    }
    // The count goes up before the statement runs, so a write that throws still shows as one that
    // was sent.
    std::optional<std::int64_t> execute(std::string_view sql, const Params& params) override {
        std::lock_guard lock(m);
        ++writes;
        return conn.execute(sql, params);
    }
    // Throws rather than returning an empty object, so a caller cannot take an operation that was
    // not carried out for one that worked.
    nlohmann::ordered_json call(std::string_view, const nlohmann::ordered_json&) override {
        throw std::runtime_error("no whole operation expected here");
    }
    // Looks a setting up in the Main till's file, with nullopt when there is no such row. It uses
    // conn directly because query() would lock the same mutex again, and std::mutex is not
    // recursive.
    std::optional<std::string> setting(const char* key) {
        std::lock_guard lock(m);
        auto rows = conn.query("SELECT value FROM settings WHERE key=?", {key});
        if (rows.empty()) return std::nullopt;
        return rows.front().text("value");
    }
    // Taken by query, execute and setting before they touch conn, so calls from different threads
    // run one after another.
    std::mutex m;
    Connection conn;
    // Raised under the lock. A test that prepares the file through execute() must set it back to 0
    // before it counts the page's own writes.
    int writes = 0;
};

// A Main till on loopback that answers one ping, but only once released: the page must
// keep running its window while it waits.
class HeldMainTill {
  public:
    // Sets up a listening socket before the thread exists. A client that connects before serve()
    // reaches accept is held in the listen backlog instead of being refused, so the test needs no
    // wait after construction.
    HeldMainTill() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so sin_port stays 0 and the system picks a free port. Runs side by side
        // therefore do not fight over a fixed number.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        // The order matters: bind gets the port, listen opens it, and getsockname then writes the
        // chosen port back into a. The chain stops at the first failure, and qFatal ends the
        // process because no test could go on without the socket.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), n) != 0 ||
            ::listen(fd_, 1) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            qFatal("no loopback socket");
        // The address holds the port in network byte order; ntohs turns it into the number the
        // port field expects.
        port_ = ntohs(a.sin_port);
        // Started last, because serve() uses fd_ from its first line.
        thread_ = std::thread([this] { serve(); });
    }
    // Ends the thread from whichever wait it is in: release() frees the loop that holds the reply
    // back, and the shutdown wakes accept when no client ever came. The listening socket is closed
    // after the join, so its number cannot be reused while the thread may still be using it.
    ~HeldMainTill() {
        release();
        ::shutdown(fd_, SHUT_RDWR);  // an accept still waiting returns
        // A std::thread destroyed while still joinable ends the whole process, so the join has to
        // come before the members go.
        thread_.join();
        ::close(fd_);
    }
    QString port() const { return QString::number(port_); }
    // May be called more than once: the progress watcher calls it on every report and the
    // destructor calls it again. Setting the flag twice changes nothing.
    void release() { released_ = true; }

  private:
    // Handles a single connection and then ends the thread. It reads the request to its end, waits
    // for release(), sends the fixed reply and closes.
    void serve() {
        // A negative result means the listening socket was shut down before a client connected, so
        // there is nobody to answer.
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        std::string got;
        char buf[2048];
        // A request may arrive in several pieces, so the end is worked out again after each one.
        // With the blank line at offset 100 and a Content-Length of 12, the loop goes on until 100
        // + 4 + 12 = 116 bytes are in.
        for (;;) {  // the whole request, so closing does not reset the connection
            auto head = got.find("\r\n\r\n");
            if (head != std::string::npos) {
                auto cl = got.find("Content-Length: ");
                // The 16 skips the characters of "Content-Length: ", and stoul stops at the line
                // end after the digits. A request without that header counts as having no body.
                std::size_t body = cl == std::string::npos ? 0 : std::stoul(got.substr(cl + 16));
                if (got.size() >= head + 4 + body) break;
            }
            // Zero means the client closed its side and a negative value means an error; both end
            // the reading, since no more bytes will come.
            ssize_t r = ::recv(c, buf, sizeof buf, 0);
            if (r <= 0) break;
            got.append(buf, static_cast<std::size_t>(r));
        }
        while (!released_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The name in this reply is what the connection test later expects to read in the page's
        // message.
        const std::string body = R"({"ok":true,"name":"Front counter"})";
        // The length is taken from the body, here 34 bytes, so the two stay in step if the name is
        // changed. MSG_NOSIGNAL on the send matters when the client has already gone, as after a
        // cancel: the send then fails instead of raising SIGPIPE and killing the test.
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Connection: close\r\nContent-Length: " +
                                  std::to_string(body.size()) + "\r\n\r\n" + body;
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(c);
    }
    // -1 stands for no socket yet, the same value a failed socket() call gives.
    int fd_ = -1;
    int port_ = 0;
    // Set on the test's thread and read on the server's, so it must be atomic for the waiting loop
    // to see the change.
    std::atomic<bool> released_{false};
    std::thread thread_;
};
}  // namespace

// Runs the whole app on its settings page and works it through widgets found by object name. A
// test first puts its settings in the store, then calls open_settings(), queues the files, answers
// or logins that the dialogs will take from shown(), and clicks. Afterwards it reads the boxes
// shown, the stored settings and the session. The queues must be filled before the click, because
// the dialogs use them while the click is being handled. The two expect_ helpers decide between a
// session that ended and one left untouched.
class SettingsPageTest : public ScreenHost {
    Q_OBJECT

    // Signed in as the Admin on the settings page, with a cart and a parked sale in hand.
    void open_settings() {
        // The page is built here, so settings it should show must be stored before this call. The
        // cart, the parked sale and the receipt below give the session something to lose; without
        // them, an ended session and an untouched one would look alike in those fields.
        start_app("admin", "first-pass", Page::Settings);
        app->session.cart.push_back(CartLine{});
        app->session.held.push_back(ParkedSale{"Walk-in", {CartLine{}}, "10:00 · 1 item(s)"});
        app->session.last_receipt = LastReceipt{"receipt", "S-1"};
    }
    // Settles first, so work the click left pending is done before the look. It then checks that
    // nothing of the old user remains, neither sales in hand nor receipt nor open tab, and that
    // the sign-in screen fills the window.
    void expect_session_ended() {
        settle();
        QVERIFY(!app->session.user);
        QVERIFY(app->session.cart.empty());
        QVERIFY(app->session.held.empty());
        QVERIFY(!app->session.last_receipt);
        QVERIFY(!app->session.active_tab_id);
        QVERIFY(qobject_cast<SignInScreen*>(app->centralWidget()));
    }
    // Needs open_settings() to have run first: the single parked sale it looks for was put there.
    // A session that was ended and started again would have lost that sale.
    void expect_still_signed_in() {
        settle();
        QVERIFY(app->session.user);
        QCOMPARE(app->session.held.size(), std::size_t(1));
        QVERIFY(find<QWidget>(app.get(), "settingsPage"));
    }

  private slots:
    // Qt Test runs this before each test function and again for each data row, so a row does not
    // build on what the one before it stored.
    void init() {
        // The main window is the screen here; the host window stays unseen.
        open({.show = false});
        // start_app signs in with this name and password, so the account has to exist before a
        // test opens the page.
        world().add_account("admin", "first-pass", "Admin");
    }
    // Runs after each row, also when a check failed midway. The watcher goes first because two
    // tests give it a lambda that refers to their local variables, which are gone by now. The app
    // is destroyed while its store is still open, and the network mode is put back so a saved
    // client or server mode does not reach the next test.
    void cleanup() {
        set_progress_watcher({});
        app.reset();
        set_net_config("standalone");
        testing_hooks::forget_net_config();
        close();
    }

    // The rows try both ends of the range and what is not a number. Zero is allowed and 1 is not;
    // 18 is the likely slip of typing a percentage, and a blank field is refused instead of being
    // read as 0.
    void rates_are_refused_naming_their_field_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentence");
        const QString tail = " must be a number from 0 up to (not including) 1, e.g. 0.18 for 18%.";
        QTest::newRow("VAT as percent") << "setting_vat_rate" << "18" << "VAT rate" + tail;
        QTest::newRow("VAT of one") << "setting_vat_rate" << "1" << "VAT rate" + tail;
        QTest::newRow("employee letters")
            << "setting_nssf_employee_rate" << "five" << "NSSF employee rate" + tail;
        QTest::newRow("employer negative")
            << "setting_nssf_employer_rate" << "-0.1" << "NSSF employer rate" + tail;
        QTest::newRow("employer blank") << "setting_nssf_employer_rate" << "" << "NSSF employer rate" + tail;
    }
    // Valid rates are stored first, so the one field a row changes is the only reason for the
    // refusal, and the exact list of warnings can be compared.
    void rates_are_refused_naming_their_field() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        set_setting("vat_rate", "0.18");
        set_setting("nssf_employee_rate", "0.05");
        set_setting("nssf_employer_rate", "0.1");
        open_settings();
        // A good change in another field goes along with the bad rate. The old name must still be
        // stored afterwards, which shows that a refused save writes none of the fields.
        at<QLineEdit>(app.get(), "setting_company_name")->setText("Renamed Shop");
        at<QLineEdit>(app.get(), field.toUtf8().constData())->setText(typed);
        click(app.get(), "saveSettingsButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{sentence});
        QVERIFY(shown().of(Box::Info).isEmpty());
        QCOMPARE(get_setting("company_name"), std::optional<std::string>("Kampala Corner Shop"));
        QCOMPARE(get_setting("vat_rate"), std::optional<std::string>("0.18"));
        QCOMPARE(get_setting("nssf_employer_rate"), std::optional<std::string>("0.1"));
    }

    void business_details_save_every_field_unchecked() {
        set_setting("ui_scale", "1.2");  // not a choice: Normal is shown
        open_settings();
        QCOMPARE(at<QComboBox>(app.get(), "displaySizeCombo")->currentText(),
                 QString("Normal (100%)"));
        QCOMPARE(at<QComboBox>(app.get(), "setting_receipt_printer")->currentText(),
                 QString("System default"));
        // Text fields are stored as typed, without a check of their form. The rate on the next
        // line is checked, and loses its blanks: " 0.16 " is stored as "0.16".
        at<QLineEdit>(app.get(), "setting_company_email")->setText("not an email");
        at<QLineEdit>(app.get(), "setting_vat_rate")->setText(" 0.16 ");
        click(app.get(), "saveSettingsButton");
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Settings saved. Some changes apply on the next screen."});
        QCOMPARE(get_setting("company_email"), std::optional<std::string>("not an email"));
        QCOMPARE(get_setting("vat_rate"), std::optional<std::string>("0.16"));
        // The printer was not touched, yet its shown choice is stored too, because the button
        // saves the whole section.
        QCOMPARE(get_setting("receipt_printer"), std::optional<std::string>("System default"));
    }

    // Tries two words in the same dialog. A wrong one has to leave the dialog, the sale and the
    // session as they were, so the user can correct it; a right one then erases, reports and signs
    // out.
    void erase_needs_the_word_in_any_case_but_nothing_more() {
        add_sale();
        open_settings();
        click(app.get(), "eraseButton");
        // The click returns while the dialog is open, so the test can find it as a child of the
        // app and go on working in it.
        auto* erase = app->findChild<EraseDialog*>("eraseDialog");
        QVERIFY(erase && erase->isVisible());
        auto* word = find<QLineEdit>(erase, "eraseConfirmEntry");
        // One character too many is refused: the word has to match as a whole, not just at its
        // start.
        word->setText("ERASE!");
        QTest::mouseClick(find<QPushButton>(erase, "eraseNowButton"), Qt::LeftButton);
        QCOMPARE(shown().of(Box::Warning), QStringList{"Type ERASE to confirm."});
        QVERIFY(erase->isVisible());
        QCOMPARE(sales_count(), 1);
        expect_still_signed_in();

        // Blanks around the word and its case do not count, so this passes as ERASE.
        word->setText("  erase ");
        QTest::mouseClick(find<QPushButton>(erase, "eraseNowButton"), Qt::LeftButton);
        settle();
        QCOMPARE(sales_count(), 0);
        const QStringList infos = shown().of(Box::Info);
        QCOMPARE(infos.size(), 1);
        QVERIFY(infos[0].startsWith(
            "Data erased. The system is fresh.\n\nSafety backup saved:\n"));
        // Split at line breaks, the message has the first sentence as part 0, an empty part 1, the
        // backup caption as part 2 and the path as part 3. Taking everything from part 3 on gives
        // the path, and the file must really be there.
        QVERIFY(std::filesystem::exists(infos[0].section('\n', 3).toStdString()));
        // The dialog object itself must be gone, not merely hidden.
        QVERIFY(!app->findChild<EraseDialog*>("eraseDialog"));
        expect_session_ended();
    }

    // The yes is queued beforehand, so it is the content of the file that stops the restore and
    // not a declined warning.
    void restoring_an_invalid_file_changes_nothing() {
        const auto junk = world().dir() / "junk.db";
        std::ofstream(junk) << "not a database";
        open_settings();
        shown().files.push_back(QString::fromStdString(junk.string()));
        shown().answers.push_back(true);
        click(app.get(), "restoreButton");
        QCOMPARE(shown().of(Box::Error),
                 QStringList{"That file is not a valid Duvarin backup. Nothing changed."});
        QCOMPARE(get_setting("company_name"), std::optional<std::string>("Kampala Corner Shop"));
        expect_still_signed_in();
    }

    void restoring_a_good_backup_ends_the_session() {
        const auto copy = world().dir() / "copy.db";
        // Copied before the sale and the new name are stored. A restore must therefore bring back
        // 0 sales and the old company name, two changes that can be told apart from the present
        // data.
        backup_to(copy);
        add_sale();
        set_setting("company_name", "Changed Since");
        open_settings();

        // Answering no to the warning restores nothing.
        shown().files.push_back(QString::fromStdString(copy.string()));
        shown().answers.push_back(false);
        click(app.get(), "restoreButton");
        QCOMPARE(sales_count(), 1);
        expect_still_signed_in();

        // The declined round used up its file and its answer, so both are queued again for the
        // second click.
        shown().files.push_back(QString::fromStdString(copy.string()));
        shown().answers.push_back(true);
        click(app.get(), "restoreButton");
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Data restored. The app will return to sign-in."});
        // Both changes made after the copy are undone, so the data now comes from the backup and
        // the user who signed in on the old data is signed out.
        QCOMPARE(sales_count(), 0);
        QCOMPARE(get_setting("company_name"), std::optional<std::string>("Kampala Corner Shop"));
        expect_session_ended();
    }

    // The report totals counted again: all agree; one drifted is found, and rebuilt when
    // the owner says yes (only then).
    void the_report_totals_are_checked_and_rebuilt_on_request() {
        // With one sale there is one day to compare, which makes the count in the later question
        // exactly 1.
        add_sale();
        open_settings();
        click(app.get(), "checkTotalsButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"The report totals agree with every sale."});

        // The day's total becomes 1500 while its sale still says 1000, so the recount finds one
        // row that differs.
        ex("UPDATE sale_day_totals SET total = total + 500");
        shown().answers.push_back(false);
        click(app.get(), "checkTotalsButton");
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"1 report total differs from the sales recorded.\n\nBuild them "
                             "again from the sales now?"});
        // Counted again from the store: answering no has to leave the wrong total as it was.
        QCOMPARE(sale_totals_differences().size(), std::size_t(1));

        shown().answers.push_back(true);
        click(app.get(), "checkTotalsButton");
        // The list still holds the message of the first check that found no difference, so the
        // newest one is taken from its end.
        QCOMPARE(shown().of(Box::Info).back(),
                 QString("The report totals were built again from the sales."));
        QVERIFY(sale_totals_differences().empty());
        // The button must be usable again once the check is over, or a second check would need the
        // page reopened.
        QVERIFY(find<QPushButton>(app.get(), "checkTotalsButton")->isEnabled());
    }

    // The chosen name already ends in .db, so the message must show that very path, and the file
    // there must pass the same test that a restore relies on.
    void backup_saves_where_chosen() {
        open_settings();
        const auto dest = world().dir() / "mine.db";
        shown().files.push_back(QString::fromStdString(dest.string()));
        click(app.get(), "backupButton");
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Backup saved:\n" + QString::fromStdString(dest.string())});
        QVERIFY(is_valid_backup(dest));
    }

    // A name typed without ".db" is saved with it, so Restore offers it; replacing a file
    // the dialog did not ask about is asked first; Restore also offers every file.
    void a_backup_is_saved_as_db_and_restore_offers_every_file() {
        open_settings();
        const QString typed = QString::fromStdString((world().dir() / "friday").string());
        const QString saved = typed + ".db";
        shown().files.push_back(typed);
        click(app.get(), "backupButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Backup saved:\n" + saved});
        QVERIFY(is_valid_backup(saved.toStdString()));
        // The backup must exist under the one name with .db, with no second file left at the name
        // as typed.
        QVERIFY(!QFileInfo::exists(typed));

        // The picker returned "friday", so it could not have asked about "friday.db". The plain
        // text put there is not a database, which lets the later validity check prove that the
        // file was really replaced.
        std::ofstream(saved.toStdString()) << "an older file";
        // Empties the record, so the exact lists compared below hold what the next click caused
        // and nothing older.
        shown().clear();
        shown().files.push_back(typed);
        shown().answers.push_back(false);
        click(app.get(), "backupButton");
        QCOMPARE(shown().of(Box::Question), QStringList{"friday.db already exists. Replace it?"});
        QCOMPARE(shown().of(Box::Info), QStringList{});
        // Declining leaves the older file as it was, down to its text.
        QCOMPARE(file_text(saved), QString("an older file"));

        shown().clear();
        shown().files.push_back(typed);
        shown().answers.push_back(true);
        click(app.get(), "backupButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Backup saved:\n" + saved});
        QVERIFY(is_valid_backup(saved.toStdString()));

        shown().clear();
        click(app.get(), "restoreButton");  // no file chosen: nothing more happens
        QCOMPARE(shown().of(Box::Open), QStringList{"Database (*.db);;All files (*)"});
        // The picker itself is the one thing recorded: closing it without a choice brings up
        // neither a warning nor an error.
        QCOMPARE(shown().all().size(), 1);
        expect_still_signed_in();
    }

    // The network password and the push token show as dots until "Show" is ticked.
    void secrets_show_as_dots_until_shown_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("show");
        QTest::newRow("network password") << "netTokenEntry" << "netTokenShow";
        QTest::newRow("push token") << "onlineTokenEntry" << "onlineTokenShow";
    }
    void secrets_show_as_dots_until_shown() {
        QFETCH(QString, entry);
        QFETCH(QString, show);
        // Both secrets are stored before the page is built, and have the same text so one set of
        // checks serves both rows.
        set_net_config("standalone", "", DEFAULT_PORT, "s3cret pw");
        set_online_config(false, "", "", "s3cret pw");
        open_settings();
        QLineEdit* secret = at<QLineEdit>(app.get(), entry);
        QCOMPARE(secret->text(), QString("s3cret pw"));
        // The echo mode changes how the text is drawn and not the text, so the field still holds
        // the full secret while it shows dots.
        QCOMPARE(secret->echoMode(), QLineEdit::Password);
        QCheckBox* box = at<QCheckBox>(app.get(), show);
        QCOMPARE(box->text(), QString("Show"));
        QVERIFY(!box->isChecked());
        box->click();
        QCOMPARE(secret->echoMode(), QLineEdit::Normal);
        box->click();
        QCOMPARE(secret->echoMode(), QLineEdit::Password);
        QCOMPARE(secret->text(), QString("s3cret pw"));
        // Put back here because cleanup() resets the network settings but not the online ones.
        set_online_config(false, "", "", "");
    }

    // One row for each button that works on the data file as a whole. The sentences come from the
    // constants in the code under test, so a change of wording does not break the rows.
    void a_client_till_refuses_before_any_file_dialog_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("backup") << "backupButton" << QString(CLIENT_BACKUP_REFUSAL);
        QTest::newRow("restore") << "restoreButton" << QString(CLIENT_RESTORE_REFUSAL);
        QTest::newRow("erase") << "eraseButton" << QString(CLIENT_ERASE_REFUSAL);
        QTest::newRow("check totals") << "checkTotalsButton" << QString(CLIENT_TOTALS_CHECK_REFUSAL);
    }
    void a_client_till_refuses_before_any_file_dialog() {
        QFETCH(QString, button);
        QFETCH(QString, sentence);
        open_settings();
        // Switched after the page was built. The refusal therefore has to come from the mode at
        // the moment of the click, not from one remembered when the page opened.
        set_net_config("client", "127.0.0.1", 1, "pw");
        // A bait for the picker: if the page asked for a file, this entry would be used up and the
        // size check below would find 0.
        shown().files.push_back("/tmp/never-used.db");
        click(app.get(), button.toUtf8().constData());
        QCOMPARE(shown().of(Box::Warning), QStringList{sentence});
        QCOMPARE(shown().files.size(), std::size_t(1));  // no picker asked
        // Matters for the erase row, where the dialog would otherwise open without any file being
        // asked for.
        QVERIFY(!app->findChild<EraseDialog*>("eraseDialog"));
    }

    // The unreachable row uses port 1 on this computer, so the connection itself fails. The others
    // are refused for what was typed: a client needs an address, a password of blanks counts as
    // none, and a port must be a whole number from 1 to 65535.
    void network_saves_are_refused_with_a_reason_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("password");
        // Stored as an int, because a data column of an enum type would first have to be
        // registered with Qt's meta-type system. The test turns it back into a Box.
        QTest::addColumn<int>("box");
        // Compared as a beginning, since the connection error ends with a reason in brackets that
        // may differ between systems.
        QTest::addColumn<QString>("starts");
        // clang-format off
        QTest::newRow("client unreachable") << "netModeClient" << "127.0.0.1" << "1" << "pw"
            << int(Box::Error) << "Not saved — Could not reach 127.0.0.1:1 (";
        QTest::newRow("client no address") << "netModeClient" << "" << "8770" << "pw"
            << int(Box::Warning) << "Enter the Main till's address first.";
        QTest::newRow("server no password") << "netModeServer" << "" << "8770" << "  "
            << int(Box::Warning) << "A Main till needs a network password";
        QTest::newRow("port zero") << "netModeServer" << "" << "0" << "pw"
            << int(Box::Warning) << PORT_REFUSAL;
        QTest::newRow("port too big") << "netModeServer" << "" << "65536" << "pw"
            << int(Box::Warning) << PORT_REFUSAL;
        QTest::newRow("port letters") << "netModeServer" << "" << "80a" << "pw"
            << int(Box::Warning) << PORT_REFUSAL;
        // clang-format on
    }
    void network_saves_are_refused_with_a_reason() {
        QFETCH(QString, mode);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, password);
        QFETCH(int, box);
        QFETCH(QString, starts);
        open_settings();
        at<QRadioButton>(app.get(), mode.toUtf8().constData())->setChecked(true);
        at<QLineEdit>(app.get(), "netHostEntry")->setText(host);
        at<QLineEdit>(app.get(), "netPortEntry")->setText(port);
        at<QLineEdit>(app.get(), "netTokenEntry")->setText(password);
        click(app.get(), "netSaveButton");
        const QStringList boxes = shown().all();
        // Counted before the kind is checked, so a refusal followed by a second message fails as
        // well.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(shown().of(Box(box)).size(), 1);
        QVERIFY2(boxes[0].startsWith(starts), qPrintable(boxes[0]));
        // The mode stored is the one from before the click: a refused save must not leave the till
        // half switched.
        QCOMPARE(net_config().mode, std::string("standalone"));
        QVERIFY(world().restarts.empty());
        expect_still_signed_in();
    }

    void a_new_network_mode_offers_a_restart_or_ends_the_session() {
        open_settings();
        at<QRadioButton>(app.get(), "netModeServer")->setChecked(true);
        // The line follows the mode button at once, before anything is saved.
        QVERIFY(at<QLabel>(app.get(), "netStatusLine")
                    ->text()
                    .startsWith("Other tills connect to:   "));
        // An empty port is accepted and stored as DEFAULT_PORT, unlike the port 0 refused above.
        // The password on the next line loses its outer blanks, so " secret " is stored as
        // "secret".
        at<QLineEdit>(app.get(), "netPortEntry")->setText("");
        at<QLineEdit>(app.get(), "netTokenEntry")->setText(" secret ");
        shown().answers.push_back(false);  // restart later
        click(app.get(), "netSaveButton");
        QCOMPARE(net_config().mode, std::string("server"));
        QCOMPARE(net_config().port, DEFAULT_PORT);
        QCOMPARE(net_config().token, std::string("secret"));
        QVERIFY(world().restarts.empty());
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Network settings saved.\n\nPlease CLOSE and REOPEN the app on this "
                             "device for the change to take effect."});
        // The session ends although the restart was put off, so nobody goes on selling under the
        // mode that was just replaced.
        expect_session_ended();
    }

    void a_restart_is_offered_for_a_new_display_size() {
        open_settings();
        at<QComboBox>(app.get(), "displaySizeCombo")->setCurrentText("Large (115%)");
        shown().answers.push_back(true);
        click(app.get(), "displaySizeApplyButton");
        // The label shows a percentage while the setting holds the factor: 115% is stored as 1.15.
        QCOMPARE(get_setting("ui_scale"), std::optional<std::string>("1.15"));
        QCOMPARE(world().restarts, std::vector<bool>{false});
        // Accepting the restart takes the place of the message that asks the user to reopen the
        // app.
        QVERIFY(shown().of(Box::Info).isEmpty());
    }

    void a_declined_restart_keeps_the_message() {
        open_settings();
        at<QComboBox>(app.get(), "displaySizeCombo")->setCurrentText("Small (90%)");
        // No answer is queued here, and the offer then counts as declined.
        click(app.get(), "displaySizeApplyButton");
        QCOMPARE(get_setting("ui_scale"), std::optional<std::string>("0.9"));
        QVERIFY(world().restarts.empty());
        QCOMPARE(
            shown().of(Box::Info),
            QStringList{"Display size saved.\n\nClose and reopen the app to see the new size."});
        expect_still_signed_in();
    }

    void a_client_till_keeps_its_display_size_on_this_computer() {
        set_setting("ui_scale", "1.3");  // this computer's choice, in its own file
        const auto main_file = world().dir() / "main_till.db";
        // The copy starts out with the same 1.3 as this computer. It is then set to 0.9, so that
        // whichever file the page reads shows in the combo box.
        backup_to(main_file);
        auto main_till = std::make_shared<MainTillFile>(main_file);
        main_till->execute("UPDATE settings SET value='0.9' WHERE key='ui_scale'", {});
        // The line above was a write too; from here on the count belongs to the page.
        main_till->writes = 0;
        open_settings();
        set_net_config("client", "127.0.0.1", 1, "pw");
        set_remote_store(main_till);  // statements now reach the Main till's file
        // The page was built before the mode changed. Selecting it again builds it anew, so the
        // combo box is filled under client mode.
        app->select("", Page::Settings);
        settle();
        // 1.3 from this computer's file, not the 0.9 that an ordinary read through the Main till
        // would give.
        QCOMPARE(at<QComboBox>(app.get(), "displaySizeCombo")->currentText(),
                 QString("Extra large (130%)"));

        at<QComboBox>(app.get(), "displaySizeCombo")->setCurrentText("Large (115%)");
        click(app.get(), "displaySizeApplyButton");
        QCOMPARE(
            shown().of(Box::Info),
            QStringList{"Display size saved.\n\nClose and reopen the app to see the new size."});
        // Checks both the count and the value: no statement was sent, and the Main till kept its
        // own size.
        QCOMPARE(main_till->writes, 0);
        QCOMPARE(main_till->setting("ui_scale"), std::optional<std::string>("0.9"));
        // Without this scope get_setting would read from the Main till's file, since the remote
        // store is still in place.
        LocalStoreScope local;
        QCOMPARE(get_setting("ui_scale"), std::optional<std::string>("1.15"));
    }

    // Page and server wait on each other by design. The server answers once the watcher has run,
    // and the watcher runs while the progress box is being served. A page that blocked its window
    // during the wait would therefore get no answer to its ping.
    void testing_the_connection_keeps_the_window_live() {
        HeldMainTill main_till;
        QString waited_under;
        set_progress_watcher([&](QProgressDialog& box, const Progress&) {
            // Keeps the caption only if the box is really visible, so a wait that stayed hidden
            // leaves the text empty and fails the comparison below.
            if (box.isVisible()) waited_under = box.labelText();
            main_till.release();  // answers only while the window runs
        });
        open_settings();
        // The blanks around the address must be dropped before connecting, or the ping would not
        // reach the server.
        at<QLineEdit>(app.get(), "netHostEntry")->setText(" 127.0.0.1 ");
        at<QLineEdit>(app.get(), "netPortEntry")->setText(main_till.port());
        at<QLineEdit>(app.get(), "netTokenEntry")->setText("pw");
        click(app.get(), "netTestButton");
        QCOMPARE(waited_under, QString("Testing the connection to the Main till…"));
        QCOMPARE(shown().all(), QStringList{"Connected to: Front counter"});
        QCOMPARE(shown().of(Box::Info).size(), 1);
        // Testing is only a question: the address and mode in the fields are not saved by it.
        QCOMPARE(net_config().mode, std::string("standalone"));
    }

    void cancelling_the_wait_saves_no_client_mode() {
        HeldMainTill main_till;
        set_progress_watcher([&](QProgressDialog& box, const Progress&) {
            // Cancelled before the server is released, so the answer cannot arrive first and turn
            // the cancel into a successful save.
            box.cancel();  // as a click on Cancel, before the Main till answers
            main_till.release();
        });
        open_settings();
        at<QRadioButton>(app.get(), "netModeClient")->setChecked(true);
        at<QLineEdit>(app.get(), "netHostEntry")->setText("127.0.0.1");
        at<QLineEdit>(app.get(), "netPortEntry")->setText(main_till.port());
        at<QLineEdit>(app.get(), "netTokenEntry")->setText("pw");
        click(app.get(), "netSaveButton");
        // A cancel is the user's own wish, so not even an error is shown. If a box does appear,
        // its text is printed with the failure.
        QVERIFY2(shown().all().isEmpty(), qPrintable(shown().all().join(" | ")));
        QCOMPARE(net_config().mode, std::string("standalone"));
        QVERIFY(world().restarts.empty());
        expect_still_signed_in();
        // The button is usable again, so the user can try once more without leaving the page.
        QVERIFY(at<QPushButton>(app.get(), "netSaveButton")->isEnabled());
    }

    // The push button stores the fields first and then stops, because the dashboard is off.
    // Trailing slashes are cut from the address and an interval that is not a number becomes 5,
    // neither with a message.
    void dashboard_off_saves_and_pushes_nothing() {
        open_settings();
        at<QLineEdit>(app.get(), "onlineServerEntry")->setText("https://example.invalid//");
        at<QLineEdit>(app.get(), "onlineIntervalEntry")->setText("abc");
        click(app.get(), "onlinePushButton");
        QCOMPARE(at<QLabel>(app.get(), "onlineStatus")->text(), QString("saved — Online is OFF"));
        QCOMPARE(online_config().server, std::string("https://example.invalid"));
        QCOMPARE(online_config().interval, 5);
        QVERIFY(shown().all().isEmpty());
    }

    // Five and six characters sit on either side of the shortest length allowed. An empty error
    // marks the row in which the change goes through.
    void own_password_change_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("error");
        QTest::newRow("five") << "abcde" << "abcde" << "Password must be at least 6 characters.";
        QTest::newRow("differ") << "abcdef" << "abcdeg" << "Passwords do not match.";
        QTest::newRow("six") << "abcdef" << "abcdef" << "";
    }
    void own_password_change() {
        QFETCH(QString, typed);
        QFETCH(QString, confirm);
        QFETCH(QString, error);
        open_settings();
        at<QLineEdit>(app.get(), "newPasswordEntry")->setText(typed);
        at<QLineEdit>(app.get(), "confirmPasswordEntry")->setText(confirm);
        click(app.get(), "updatePasswordButton");
        const bool changed = error.isEmpty();
        QCOMPARE(shown().of(Box::Error), changed ? QStringList{} : QStringList{error});
        // One of the two passwords must work and the other must not: the typed one after a change,
        // the old one after a refusal. Checking both catches a page that reports an error but has
        // stored the new password anyway.
        QCOMPARE(bool(verify_login("admin", typed.toStdString())), changed);
        QCOMPARE(bool(verify_login("admin", "first-pass")), !changed);
        // Emptied after success, so the new password does not stay in the field.
        if (changed) QVERIFY(at<QLineEdit>(app.get(), "newPasswordEntry")->text().isEmpty());
    }

    // Each limit of the "Manager approval" section, saved only once a manager approves.
    void each_limit_is_saved_only_with_a_managers_approval_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("saved");
        // Besides naming the setting, the key tells the test which of the two limit functions to
        // read.
        QTest::addColumn<QString>("key");
        QTest::newRow("write-offs") << "writeOffLimitEntry" << "writeOffLimitSaveButton"
                                    << "Approve the write-off limit" << "Write-off limit saved."
                                    << WRITE_OFF_LIMIT_KEY;
        QTest::newRow("refunds") << "returnLimitEntry" << "returnLimitSaveButton"
                                 << "Approve the refund limit" << "Refund limit saved."
                                 << RETURN_LIMIT_KEY;
    }
    void each_limit_is_saved_only_with_a_managers_approval() {
        QFETCH(QString, entry);
        QFETCH(QString, button);
        QFETCH(QString, reason);
        QFETCH(QString, saved);
        QFETCH(QString, key);
        const bool write_off = key == WRITE_OFF_LIMIT_KEY;
        // One lambda reads the limit of this row and the next one reads the other limit, which
        // must stay unset. A button wired to the wrong setting would fail on one of them.
        auto limit_of = [&] { return write_off ? write_off_limit() : return_limit(); };
        auto other = [&] { return write_off ? return_limit() : write_off_limit(); };
        open_settings();
        auto* limit = at<QLineEdit>(app.get(), entry);
        QCOMPARE(limit->text(), QString());
        limit->setText("50,000");
        // No login is queued, so the approval is asked for and not given; the limit must then stay
        // unset rather than become 50000.
        click(app.get(), button);  // nobody approves
        QCOMPARE(shown().of(Box::Approval), QStringList{reason});
        QCOMPARE(limit_of(), std::nullopt);

        // Adds the manager whose login is queued two lines below; the name must match there and in
        // the audit check.
        duvarin::testing::manager_approval("boss");
        shown().clear();
        shown().logins = {{"boss", "approve-boss"}};
        click(app.get(), button);
        QCOMPARE(shown().of(Box::Info), QStringList{saved});
        // The comma is a thousands separator, so "50,000" is stored as the number 50000.
        QCOMPARE(limit_of(), std::optional<double>(50000));
        QCOMPARE(other(), std::nullopt);
        // The audit row must name both people, admin who changed the setting and boss who approved
        // it. Exactly one is expected, so the refused attempt before it must not have left such a
        // row.
        QCOMPARE(duvarin::testing::count_rows("audit_log", "action='Setting changed' AND "
                                                           "username='admin' AND "
                                                           "approved_by='boss'"),
                 1);
        QVERIFY(at<QPushButton>(app.get(), button)->isEnabled());

        // Shown again, the page offers what was saved.
        open_settings();
        // Read back from the store into a new page, with the separator put in again.
        QCOMPARE(at<QLineEdit>(app.get(), entry)->text(), QString("50,000"));
    }

    // Every section on every display size a counter gives the window: each field, button
    // and caption shows whole, and the page scrolls only downwards.
    void every_section_fits_the_counters_display_data() {
        QTest::addColumn<QSize>("size");
        // The sizes come from a shared list, so a display added there gets a row here without a
        // change to this test.
        for (const FitSize& s : fit_sizes()) QTest::newRow(s.name) << s.size;
    }
    void every_section_fits_the_counters_display() {
        QFETCH(QSize, size);
        // Starts the app directly, because open_settings() takes no size and the page has to be
        // laid out for this display.
        start_app("admin", "first-pass", Page::Settings, size);
        fit_window(app.get(), size);
        const QStringList faults = page_fit_faults(app->content_area(), size);
        // Prints the whole list of faults at once, so one run shows everything that does not fit
        // at this size.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

// Supplies main() with the application object that widgets need. The .moc file has to be included
// here because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(SettingsPageTest)
#include "settings_page_test.moc"
