// The settings page's rules: display choice, port, interval, the erase word, printers.
#include <QTest>

#include "core/maintenance/printers.h"
#include "core/network/net_config.h"
#include "ui/settings/settings_rules.h"

using namespace duvarin;
using namespace duvarin::ui;

// Checks the settings page's rules as plain functions, with no window, store or network. Most
// tests are tables in which a _data function lists what was typed or stored beside the expected
// result, and the function of the same name passes each row to the rule. The remaining ones
// compare a few fixed calls directly. Rows sit mostly on the edges, where a value stops being
// accepted or falls back to a default.
class SettingsRulesTest : public QObject {
    Q_OBJECT
  private slots:
    void display_choice_data() {
        QTest::addColumn<QString>("stored");
        // A QString column cannot say "no such setting", so this flag separates a missing value
        // from one stored as empty text. Both have to show Normal.
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << "" << true << "Normal (100%)";
        QTest::newRow("empty") << "" << false << "Normal (100%)";
        QTest::newRow("small") << "0.9" << false << "Small (90%)";
        QTest::newRow("extra large") << "1.3" << false << "Extra large (130%)";
        QTest::newRow("not a choice") << "1.2" << false << "Normal (100%)";
    }
    void display_choice() {
        QFETCH(QString, stored);
        QFETCH(bool, absent);
        QFETCH(QString, shown);
        // Stays nullopt for the absent row, which is what the rule gets when the setting was not
        // stored.
        std::optional<std::string> s;
        if (!absent) s = stored.toStdString();
        QCOMPARE(QString(DISPLAY_CHOICES[display_choice_index(s)].label), shown);
    }

    void port_data() {
        QTest::addColumn<QString>("typed");
        // Works as the mark for a refusal because 0 is itself a port that is refused, so it cannot
        // be mistaken for an accepted one.
        QTest::addColumn<int>("port");  // 0: refused
        QTest::newRow("empty") << "" << DEFAULT_PORT;
        QTest::newRow("blanks") << "  9000 " << 9000;
        QTest::newRow("lowest") << "1" << 1;
        QTest::newRow("highest") << "65535" << 65535;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("too big") << "65536" << 0;
        // Too large for an int, so the rule has to refuse it instead of letting it wrap round into
        // a valid port.
        QTest::newRow("huge") << "99999999999" << 0;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("decimal") << "80.5" << 0;
        QTest::newRow("letters") << "abc" << 0;
    }
    void port() {
        QFETCH(QString, typed);
        QFETCH(int, port);
        // value_or(0) turns a refusal into the table's 0. The empty row, in contrast, must give
        // DEFAULT_PORT.
        QCOMPARE(read_port(typed.toStdString()).value_or(0), port);
    }

    // Text that is not a whole number gives 5 minutes rather than an error: "2.5" is not cut down
    // to 2.
    void interval_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("minutes");
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("ten") << "10" << 10;
        QTest::newRow("letters") << "ten" << 5;
        QTest::newRow("decimal") << "2.5" << 5;
        QTest::newRow("zero") << "0" << 0;  // the settings file turns it into 5
    }
    void interval() {
        QFETCH(QString, typed);
        QFETCH(int, minutes);
        QCOMPARE(read_interval(typed.toStdString()), minutes);
    }

    void erase_word_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("capitals") << "ERASE" << true;
        QTest::newRow("lower case with blanks") << "  erase " << true;
        // This row and ERASER begin with the right word, so a rule that compared only the
        // beginning would let them through.
        QTest::newRow("exclamation") << "ERASE!" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other word") << "ERASER" << false;
    }
    void erase_word() {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QCOMPARE(erase_confirmed(typed.toStdString()), ok);
    }

    void printers() {
        PrinterList none;
        QCOMPARE(printer_choices(none), std::vector<std::string>{"System default"});
        // A saved printer that is no longer in the list is shown as the system default, while one
        // still present, like Epson below, is shown by its own name.
        QCOMPARE(printer_shown(none, "Gone Printer"), std::string("System default"));
        QVERIFY(printer_hint(none).starts_with("No system default printer detected.  Choose"));
        // The names found come first, then the one the system uses by default. The choices put
        // "System default" ahead of the names and keep their order.
        PrinterList two{{"Epson", "Star"}, "Star"};
        QCOMPARE(printer_choices(two), (std::vector<std::string>{"System default", "Epson", "Star"}));
        QCOMPARE(printer_shown(two, "Epson"), std::string("Epson"));
        QVERIFY(printer_hint(two).starts_with("Detected default printer: Star.  Choose"));
    }

    // The address and port appear in the line for a Main till; the other two modes ignore them and
    // give a fixed sentence.
    void status_line_and_data_source() {
        QCOMPARE(network_status_line("server", "192.168.1.5", "8770"),
                 std::string("Other tills connect to:   192.168.1.5 : 8770"));
        QCOMPARE(network_status_line("client", "x", "1"),
                 std::string("Enter the Main till's address below, then Test."));
        QCOMPARE(network_status_line("standalone", "x", "1"),
                 std::string("This device keeps its own separate data."));
        NetConfig client{"client", "10.0.0.2", 8770, "pw", ""};
        // Asks whether a save would make the till work on other data. The same address and port do
        // not, while another address or leaving client mode does.
        QVERIFY(!data_source_changes(client, "client", "10.0.0.2", 8770));
        QVERIFY(data_source_changes(client, "client", "10.0.0.3", 8770));
        QVERIFY(data_source_changes(client, "standalone", "", 8770));
        NetConfig server{"server", "", 8770, "pw", ""};
        // A Main till keeps its data in its own file, so moving from port 8770 to 9000 does not
        // change where the data comes from.
        QVERIFY(!data_source_changes(server, "server", "", 9000));
    }

    void password_rule() {
        QCOMPARE(password_refusal("abcde", "abcde").value_or(""),
                 std::string("Password must be at least 6 characters."));
        QCOMPARE(password_refusal("abcdef", "abcdeg").value_or(""),
                 std::string("Passwords do not match."));
        QVERIFY(!password_refusal("abcdef", "abcdef"));
        // Six letters that take two bytes each in UTF-8, 12 bytes in all, pass the rule just like
        // six plain ones.
        QVERIFY(!password_refusal("éééééé", "éééééé"));
        QCOMPARE(backup_file_name("20260105_0930"), std::string("duvarin_backup_20260105_0930.db"));
    }

    // The result ends in one .db in either case of letters. Another ending is kept and .db added
    // after it, so a date such as 16.12.2026 is not cut, and a final dot is not doubled.
    void backup_path_ends_in_db_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        // clang-format off
        QTest::newRow("no extension")          << "/media/usb/shop"            << "/media/usb/shop.db";
        QTest::newRow("already .db")           << "/media/usb/shop.db"         << "/media/usb/shop.db";
        QTest::newRow(".db in capitals")       << "D:\\Backups\\SHOP.DB"       << "D:\\Backups\\SHOP.DB";
        QTest::newRow("another extension")     << "/media/usb/shop.bak"        << "/media/usb/shop.bak.db";
        QTest::newRow("a date with dots")      << "/media/usb/shop 16.12.2026" << "/media/usb/shop 16.12.2026.db";
        QTest::newRow("ending in a dot")       << "/media/usb/shop."           << "/media/usb/shop.db";
        // The dot belongs to the folder, so the file itself has no extension and still gets one.
        QTest::newRow("dotted folder")         << "/media/my.usb/shop"         << "/media/my.usb/shop.db";
        QTest::newRow("Windows folder, no extension") << "D:\\Backups\\shop"   << "D:\\Backups\\shop.db";
        QTest::newRow(".db inside the name")   << "/media/usb/shop.db.old"     << "/media/usb/shop.db.old.db";
        // clang-format on
    }
    // The path is handled as text, so the Windows rows run on any system and no file has to exist.
    void backup_path_ends_in_db() {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(QString::fromStdString(backup_path(chosen.toStdString())), saved);
    }
};

// Supplies main() for this program. The .moc include after it is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(SettingsRulesTest)
#include "settings_rules_test.moc"
