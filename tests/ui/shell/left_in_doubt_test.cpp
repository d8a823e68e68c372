// A client till signed in after its program stopped with a sale in doubt: the cashier is
// told what became of it, and a sale not recorded is back in the cart.
#include <QAbstractItemModel>
#include <QTest>
#include <QTreeView>

#include "core/network/completed_calls.h"
#include "core/network/in_doubt_calls.h"
#include "core/network/net_config.h"
#include "core/network/till_server.h"
#include "core/sales/cart_json.h"
#include "core/store/call_history.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/wire_json.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/shell/app.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

class LeftInDoubtTest : public ScreenHost {
    Q_OBJECT

    std::int64_t soda_ = 0;

    // A checkout of two sodas kept by a program that has stopped; `done` when the Main till
    // did it before the answer was lost.
    void left_waiting(bool done) {
        const WireJson args = WireJson::array(
            {WireJson(cart_to_json_value({duvarin::testing::line_for(soda_, 2)})), "Walk-in",
             "Cash", 3000, "Amina N", 0, "", "", "", "", "", "", nullptr, "", "cash", ""});
        in_doubt::keep("till2-0001", "complete_checkout",
                       *in_doubt::kept_args("complete_checkout", args));
        ex("UPDATE in_doubt_calls SET owner = 0");
        if (done) run_remote_call_once("till2-0001", "complete_checkout", &args);
    }
    // The till started again, as a client till, and signed in; what it was told.
    QStringList signed_in_after_restart(bool done) {
        {
            LocalStoreScope main_till;
            left_waiting(done);
        }
        set_net_config("server", "", 0, "pw");
        const int port = start_server(0, "127.0.0.1").port();
        set_net_config("client", "127.0.0.1", port, "pw");
        App& a = start_app("cash", "secret-1", Page::PointOfSale);
        shown().clear();
        a.post_login_checks();
        return shown().all();
    }
    QStringList cart_rows() {
        auto* list = at<QTreeView>(app.get(), "cartList");
        QStringList rows;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            rows << list->model()->index(r, 0).data().toString();
        return rows;
    }

  private slots:
    void init() {
        open({.user = std::nullopt, .moment = "2026-12-15T10:00:00", .show = false});
        world().add_account("cash", "secret-1", "Cashier");
        soda_ = duvarin::testing::add_product({.name = "Soda", .price = 1500, .stock = 20});
        remember_calls_from_now();
        clock::set_fixed("2026-12-15T10:05:00");
    }
    void cleanup() {
        app.reset();
        stop_server();
        set_net_config("standalone", "", 0, "");
        close();
    }

    void a_sale_not_recorded_is_back_in_the_cart() {
        // The cashier reads that the cart is back with the cart in view behind the words.
        int rows_while_told = -1;
        shown().while_telling = [&](const QString&) {
            if (auto* list = find<QTreeView>(app.get(), "cartList"))
                rows_while_told = list->model()->rowCount();
        };
        QCOMPARE(signed_in_after_restart(false), QStringList{
            "When this till last stopped, it was waiting for the Main till's answer to a "
            "sale.\n\nIt was not recorded; the cart is back."});
        QCOMPARE(rows_while_told, 1);
        shown().while_telling = nullptr;
        QCOMPARE(cart_rows().size(), 1);
        QVERIFY(cart_rows()[0].contains("Soda"));
        // Asked once: the next sign-in says nothing more.
        shown().clear();
        app->post_login_checks();
        QVERIFY(shown().all().isEmpty());
    }

    void a_sale_recorded_is_named_and_the_cart_stays_empty() {
        QCOMPARE(signed_in_after_restart(true), QStringList{
            "When this till last stopped, it was waiting for the Main till's answer to a "
            "sale.\n\nThe sale S20261215-001 was recorded."});
        QVERIFY(cart_rows().isEmpty());
        LocalStoreScope main_till;
        QCOMPARE(duvarin::testing::count_rows("sales"), 1);
    }
};

QTEST_MAIN(LeftInDoubtTest)
#include "left_in_doubt_test.moc"
