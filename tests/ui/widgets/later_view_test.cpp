// A tab that reads off the screen's thread: "Working…" until the view arrives, only the
// latest read is shown, a failure is reported once, and a closed tab gets nothing.
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

#include "core/store/errors.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/later_view.h"
#include "ui/widgets/session.h"

using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

std::atomic<int> shown_count{0};
std::thread::id last_read_on;  // written by the read, looked at after settle()

// Shows the number its read gave; a read of a negative number fails.
class NumberTab : public LaterViewWidget<int> {
  public:
    NumberTab(const PageContext& ctx, QWidget* parent) : LaterViewWidget(ctx, "numberTab", parent) {}
    int next = 0;
    int delay_ms = 0;

  protected:
    std::function<int()> reader() override {
        return [n = next, delay = delay_ms] {
            last_read_on = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            if (n < 0) throw duvarin::UserError("No such number.");
            return n;
        };
    }
    void show_view(const int& n) override {
        ++shown_count;
        auto* label = new QLabel(QString::number(n), this);
        label->setObjectName("number");
        body()->addWidget(label);
    }
};

}  // namespace

class LaterViewTest : public ScreenHost {
    Q_OBJECT

  private slots:
    // Each test builds its tab in a window of its own, to show, hide or delete.
    void init() {
        open({.business = "", .user = std::nullopt, .show = false});
        shown_count = 0;
    }

    void shows_working_then_the_view_read_on_another_thread() {
        QWidget host;
        auto* tab = new NumberTab(context(), &host);
        tab->next = 7;
        tab->delay_ms = 30;
        tab->reload();
        QVERIFY(tab->findChild<QLabel*>("workingNote"));
        QVERIFY(tab->working());
        settle();
        QVERIFY(!tab->working());
        QCOMPARE(tab->findChild<QLabel*>("number")->text(), QString("7"));
        QVERIFY(last_read_on != std::this_thread::get_id());
    }

    void the_first_read_starts_when_the_tab_is_first_shown() {
        QWidget host;
        auto* tab = new NumberTab(context(), &host);
        tab->next = 5;
        settle();
        QCOMPARE(shown_count.load(), 0);  // built but never looked at: nothing read
        host.show();
        settle();
        host.hide();
        host.show();
        settle();
        QCOMPARE(shown_count.load(), 1);
        QCOMPARE(tab->findChild<QLabel*>("number")->text(), QString("5"));
    }

    void a_second_reload_drops_the_first_result() {
        QWidget host;
        auto* tab = new NumberTab(context(), &host);
        tab->next = 1;
        tab->delay_ms = 80;
        tab->reload();
        tab->next = 2;
        tab->delay_ms = 0;
        tab->reload();
        settle();
        QCOMPARE(shown_count.load(), 1);
        QCOMPARE(tab->findChild<QLabel*>("number")->text(), QString("2"));
    }

    void a_failed_read_is_shown_once_through_the_dialog_service() {
        QWidget host;
        auto* tab = new NumberTab(context(), &host);
        tab->next = -1;
        tab->reload();
        settle();
        QCOMPARE(shown().shown.size(), size_t(1));
        QCOMPARE(shown().shown[0].text, QString("No such number."));
        QVERIFY(!tab->working());
        QCOMPARE(shown_count.load(), 0);
    }

    void a_tab_closed_before_its_read_arrives_gets_nothing() {
        auto* host = new QWidget;
        auto* tab = new NumberTab(context(), host);
        tab->next = 3;
        tab->delay_ms = 50;
        tab->reload();
        delete host;
        settle();
        QCOMPARE(shown_count.load(), 0);
    }
};

QTEST_MAIN(LaterViewTest)
#include "later_view_test.moc"
