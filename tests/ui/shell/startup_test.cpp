// Start-up: the stored display size, the window's frame, and a database that cannot open.
#include <QTest>
#include <fstream>

#include "core/network/net_config.h"
#include "ui/shell/app.h"
#include "ui/shell/toolkit_scale.h"
#include "core/store/db.h"
#include "core/store/paths.h"
#include "tests/ui/support/ui_world.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// Covers start-up around the main window: turning the stored ui_scale text into a factor, handing
// that factor to Qt through QT_SCALE_FACTOR, and failing when the database cannot be read. The
// variable belongs to the whole process, so apply_display_scale() is followed by
// restore_toolkit_scale() wherever it has set something. The two declarations let QTest carry
// optional values in its data columns.
Q_DECLARE_METATYPE(std::optional<std::string>)
Q_DECLARE_METATYPE(std::optional<double>)

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void scale_factor_of_stored_text_data() {
        QTest::addColumn<std::optional<std::string>>("stored");
        QTest::addColumn<std::optional<double>>("factor");
        using S = std::optional<std::string>;
        using F = std::optional<double>;
        QTest::newRow("absent") << S{} << F{};
        QTest::newRow("empty") << S{""} << F{};
        // A factor of 1 counts as no factor, just like a missing or unusable value.
        QTest::newRow("normal size") << S{"1.0"} << F{};
        QTest::newRow("larger") << S{"1.15"} << F{1.15};
        QTest::newRow("smaller") << S{"0.9"} << F{0.9};
        QTest::newRow("blanks around") << S{" 1.3 "} << F{1.3};
        QTest::newRow("not a number") << S{"big"} << F{};
        QTest::newRow("zero would hide everything") << S{"0"} << F{};
        QTest::newRow("negative") << S{"-1.3"} << F{};
    }
    void scale_factor_of_stored_text() {
        QFETCH(std::optional<std::string>, stored);
        QFETCH(std::optional<double>, factor);
        QCOMPARE(scale_factor(stored), factor);
    }

    void stored_scale_multiplies_the_toolkit_factor_until_it_has_read_it() {
        UiWorld world;
        set_setting("ui_scale", "1.3");
        qputenv("QT_SCALE_FACTOR", "2");
        apply_display_scale();
        // The stored size builds on the factor already there: 1.3 times 2 gives 2.6.
        QCOMPARE(qgetenv("QT_SCALE_FACTOR").toDouble(), 2.6);
        restore_toolkit_scale();
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
        // Second round, with no factor beforehand: restoring must then remove the variable, not
        // leave it set to something.
        qunsetenv("QT_SCALE_FACTOR");
        apply_display_scale();
        QCOMPARE(qgetenv("QT_SCALE_FACTOR").toDouble(), 1.3);
        restore_toolkit_scale();
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    }

    void a_client_till_reads_its_own_display_size() {
        UiWorld world;
        // Stored before the switch to client, so it lands in this till's own database.
        set_setting("ui_scale", "1.3");
        set_net_config("client", "127.0.0.1", 1, "pw");  // the Main till is not reachable
        qunsetenv("QT_SCALE_FACTOR");
        apply_display_scale();
        QCOMPARE(qgetenv("QT_SCALE_FACTOR").toDouble(), 1.3);
        restore_toolkit_scale();
        set_net_config("standalone");
    }

    void no_file_of_its_own_means_the_normal_size_and_no_file() {
        UiWorld world;
        std::filesystem::remove(db_path());
        qunsetenv("QT_SCALE_FACTOR");
        apply_display_scale();
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
        // Looking for a stored size must not create the database as a side effect.
        QVERIFY(!std::filesystem::exists(db_path()));
    }

    void an_unreadable_database_stops_the_start() {
        UiWorld world;
        std::filesystem::path bad = world.dir() / "not_a_database.db";
        // The temporary stream closes at the end of this statement, so all 4096 bytes are on disk
        // before the App opens the file.
        std::ofstream(bad) << std::string(4096, 'x');
        // Comes after UiWorld has been set up, so that this path is the one in force when the App
        // starts.
        duvarin::testing_hooks::set_db_path(bad);
        bool threw = false;
        try {
            App app;
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
