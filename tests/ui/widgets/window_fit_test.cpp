// The main window opens within the screen it starts on, where this computer last had it
// when that still fits, and full screen when this computer is a kiosk.
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "core/store/device_settings.h"
#include "tests/ui/support/screen_host.h"
#include "ui/settings/full_screen_section.h"
#include "ui/widgets/window_fit.h"
#include "ui/widgets/window_place.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// Lets a WindowPlace be stored in a QVariant, which QTest needs for a column of this type. It has
// to stand at global scope and before the first use in addColumn.
Q_DECLARE_METATYPE(duvarin::ui::WindowPlace)

namespace {

// The expected places below state a minimum only where it differs from the usual 960 by 640.
WindowPlace normal(ScreenBox box, int min_w = 960, int min_h = 640) {
    return {box, WindowState::Normal, min_w, min_h};
}
WindowPlace maximized(ScreenBox box, int min_w = 960, int min_h = 640) {
    return {box, WindowState::Maximized, min_w, min_h};
}

}  // namespace

// The place rows test the calculation alone on made-up screens. The other tests open real windows
// and check what is stored between one start and the next.
class WindowFitTest : public ScreenHost {
    Q_OBJECT
  private slots:
    void place_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QString>("stored");  // "-" for nothing stored
        QTest::addColumn<bool>("full_screen");
        QTest::addColumn<WindowPlace>("expected");
        const QRect wide(0, 0, 1920, 1050), small(0, 0, 1024, 740);
        // Centred means half the spare room on each side: (1920 - 1100) / 2 = 410 and (1050 - 720)
        // / 2 = 165.
        QTest::newRow("a wide screen: the default size, centred")
            << wide << "-" << false << normal({410, 165, 1100, 720});
        // 1024 is narrower than the default 1100, so the window is maximized, but it still exceeds
        // 960 and 740 exceeds 640, so the minimum stays.
        QTest::newRow("1024x768 (a panel leaves 740): filling the screen")
            << small << "-" << false << maximized({0, 0, 1024, 740});
        // 1100 / 1.3 is about 846 and 720 / 1.3 about 554. Both are under the usual minimum, which
        // would otherwise force the window past the screen's edge.
        QTest::newRow("1100x720 at scale 1.3: the minimum shrinks to the screen")
            << QRect(0, 0, 846, 554) << "-" << false << maximized({0, 0, 846, 554}, 846, 554);
        // The screen's own origin counts: 64 + (1856 - 1100) / 2 = 442.
        QTest::newRow("a screen with a panel on the left")
            << QRect(64, 0, 1856, 1080) << "-" << false << normal({442, 180, 1100, 720});
        QTest::newRow("where it was closed")
            << wide << "20,30,1300,800" << false << normal({20, 30, 1300, 800});
        // The stored box is kept beside the maximized state, not replaced by the screen's size.
        QTest::newRow("closed maximized")
            << wide << "20,30,1300,800,max" << false << maximized({20, 30, 1300, 800});
        // 1300 by 800 does not fit in 1024 by 740, so the stored corner is dropped as well and the
        // box becomes the whole screen.
        QTest::newRow("closed on a larger screen: not past this one's edge")
            << small << "500,10,1300,800" << false << maximized({0, 0, 1024, 740});
        // The left edge at 2000 lies beyond the screen's 1920, so the result is the same as with
        // nothing stored.
        QTest::newRow("closed off this screen (another unplugged)")
            << wide << "2000,10,1100,720" << false << normal({410, 165, 1100, 720});
        QTest::newRow("a stored place under the minimum")
            << wide << "0,0,300,200" << false << normal({410, 165, 1100, 720});
        QTest::newRow("an unreadable place") << wide << "x,y" << false
                                             << normal({410, 165, 1100, 720});
        // Full screen changes only the state here: the stored 1000 by 700 fits the screen and the
        // minimum, and is returned as it was.
        QTest::newRow("a kiosk: full screen whatever was stored")
            << small << "0,0,1000,700" << true
            << WindowPlace{{0, 0, 1000, 700}, WindowState::FullScreen, 960, 640};
    }
    void place() {
        QFETCH(QRect, screen);
        QFETCH(QString, stored);
        QFETCH(bool, full_screen);
        QFETCH(WindowPlace, expected);
        std::optional<std::string> s;
        // Nothing stored reaches place_window() as an empty optional, which differs from stored
        // text that cannot be read.
        if (stored != "-") s = stored.toStdString();
        const WindowPlace got =
            place_window({screen.x(), screen.y(), screen.width(), screen.height()}, s, full_screen);
        // Compared field by field, so a failure names the value that is off.
        QCOMPARE(got.box.x, expected.box.x);
        QCOMPARE(got.box.y, expected.box.y);
        QCOMPARE(got.box.w, expected.box.w);
        QCOMPARE(got.box.h, expected.box.h);
        QCOMPARE(int(got.state), int(expected.state));
        QCOMPARE(got.min_w, expected.min_w);
        QCOMPARE(got.min_h, expected.min_h);
    }

    // Shown on the test's own screen, smaller than the default size: filling it, never held
    // larger by its minimum; the place it closes at is the place it opens at next time.
    void the_window_opens_in_the_screen_and_where_it_was_closed() {
        open({.show = false});
        world().add_account("grace", "till-pass", "Cashier", "Grace N");
        // The available geometry leaves out panels and docks, so the checks hold on a desktop that
        // has them.
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        {
            App& first = start_app("grace", "till-pass");
            show_fitted(first);
            // The test screen is smaller than the default size: the window fills it.
            QVERIFY(free.width() < DEFAULT_WINDOW_W || free.height() < DEFAULT_WINDOW_H);
            QVERIFY(first.isMaximized());
            QVERIFY(first.minimumWidth() <= free.width() && first.minimumHeight() <= free.height());
            // The window must leave the maximized state first, so that closing records an ordinary
            // place. The box starts 20 pixels below the top and ends 30 above the bottom: it fits
            // the screen yet cannot be mistaken for the filled one.
            first.showNormal();
            first.setGeometry(free.x(), free.y() + 20, free.width(), free.height() - 50);
            first.close();
        }
        // Closing the window is what writes the setting, so it is read only after close().
        QCOMPARE(read_device_setting("window_place"),
                 std::optional<std::string>(window_place_text(
                     {free.x(), free.y() + 20, free.width(), free.height() - 50},
                     false)));
        App& second = start_app("grace", "till-pass");
        show_fitted(second);
        QCOMPARE(second.geometry(),
                 QRect(free.x(), free.y() + 20, free.width(), free.height() - 50));
    }

    void full_screen_is_kept_for_this_computer() {
        open({.show = false});
        world().add_account("grace", "till-pass", "Cashier", "Grace N");
        App& first = start_app("grace", "till-pass");
        show_fitted(first);
        QVERIFY(!first.isFullScreen());
        // The choice must act on the open window at once and also be stored. The second window
        // below shows the stored half, since it is started anew.
        choose_full_screen(first, true);
        QVERIFY(first.isFullScreen());
        QVERIFY(full_screen_chosen());
        first.close();
        App& second = start_app("grace", "till-pass");
        show_fitted(second);
        QVERIFY(second.isFullScreen());
        choose_full_screen(second, false);
        QVERIFY(!second.isFullScreen());
        QVERIFY(!full_screen_chosen());
    }

    void the_settings_check_box_turns_full_screen_on_and_off() {
        open();
        auto* section = build<FullScreenSection>();
        auto* check = at<QCheckBox>(section, "fullScreenCheck");
        QVERIFY(!check->isChecked());
        check->click();
        QVERIFY(window()->isFullScreen());
        // Turning it on is checked in the stored text itself. Turning it off is checked through
        // full_screen_chosen(), which leaves open how "off" is stored.
        QCOMPARE(read_device_setting("full_screen"), std::optional<std::string>("1"));
        check->click();
        QVERIFY(!window()->isFullScreen());
        QVERIFY(!full_screen_chosen());
    }
};

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
