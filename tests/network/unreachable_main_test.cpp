// A client till whose Main till is down, silent or answering oddly: every operation fails
// with the transport's text or the Main till's sentence, and nothing is written here.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "core/agency/float_day.h"
#include "core/agency/float_txns.h"
#include "tests/network/fake_server.h"
#include "core/network/net_config.h"
#include "core/network/rpc.h"
#include "tests/network/raw_http.h"
#include "core/reports/day_close.h"
#include "core/sales/checkout.h"
#include "core/sales/debtors.h"
#include "core/sales/sale_return.h"
#include "core/sales/stock.h"
#include "core/sales/tabs.h"
#include "core/sales/void_sale.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Says which exception class an odd answer must turn into: UserError, NetworkError or DbError. The
// catch clauses of the odd-answers test compare it with what was really thrown.
enum class Kind { User, Network, Db };

// One call to try against the Main till. The name is there for failure messages, and the work is
// held as a function so that nothing runs until the test has pointed the till somewhere.
struct Op {
    const char* name;
    std::function<void()> run;
};

// Builds the list without running anything in it. The ids, names and amounts need not exist in any
// store, because the test using the list expects each call to fail on the connection. An operation
// added to the remote set is covered by giving it a line here.
std::vector<Op> every_remote_operation() {
    // The lambdas that use this line capture it by value, since they are run after this function
    // has returned and its locals are gone.
    CartLine line = make_product_line(1, "Soda", "pcs", 1, 1500, false);
    return {
        {"complete_sale", [=] { complete_sale({line}, SaleDetails{}); }},
        {"settle_tab", [] { settle_tab(1, SettleDetails{}); }},
        {"complete_checkout", [=] { complete_checkout({.cart = {line}, .tab_id = 1}); }},
        {"add_stock", [] { add_stock(1, 5); }},
        {"add_batch", [] { add_batch(1, 5, "B1"); }},
        {"apply_stock_take",
         [] {
             apply_stock_take({{1, 3}});
         }},
        {"void_sale", [] { void_sale(1, "r", Approval{"boss", "pw"}); }},
        {"return_sale", [] { return_sale({.sale_id = 1, .lines = {{1, 1, true}}, .reason = "Damaged", .refund_to = "Cash"}); }},
        {"record_cashup", [] { record_cashup("2026-06-30", "A", 0, 0); }},
        {"record_debt_payment", [] { record_debt_payment(1, 100); }},
        {"record_float_txn", [] { record_float_txn(1, "Buy float (top-up)", 100); }},
        {"transfer_float", [] { transfer_float(1, 2, 100); }},
        {"day_close_float",
         [] {
             day_close_float({{1, 100}});
         }},
        {"q", [] { q("SELECT 1"); }},
        {"ex", [] { ex("DELETE FROM sales"); }},
        {"get_setting", [] { get_setting("currency"); }},
        {"check_in", [] { check_in(1, "Guest", 1); }},
    };
}

class UnreachableMainTest : public ::testing::Test {
  protected:
    TempStore till_{false};  // the client's own machine: no database
    // The timeout is set through a free function and so outlives the fixture. Without putting it
    // back to 0 here, the 300 ms of the silent case would carry over into whichever test runs next
    // in the same process.
    void TearDown() override { testing_hooks::set_rpc_timeout(std::chrono::milliseconds(0)); }
    // Makes this machine a client till of a Main till on the loopback address. The port is what
    // varies between tests: a closed one, a silent listener or a fake server.
    void point_at(int port) { set_net_config("client", "127.0.0.1", port, "pw"); }
};

TEST_F(UnreachableMainTest,
       ADownMainTillFailsEveryOperationWithTheTransportTextAndNothingIsWritten) {
    // Nothing listens on this port, so the connection is refused rather than left waiting, and the
    // long list of operations needs no shortened timeout.
    point_at(closed_port());
    for (const Op& op : every_remote_operation()) {
        try {
            // A return without an exception is recorded as a failure and the loop goes on to the
            // next operation. An exception of another type is not caught here and ends the test.
            op.run();
            ADD_FAILURE() << op.name << " succeeded";
        } catch (const NetworkError& e) {
            EXPECT_STREQ(e.what(), "connection refused or host unreachable") << op.name;
        }
    }
    std::vector<std::string> files;
    // Searching backwards from position 0 can match only at the very start, so this skips the
    // database file and names that extend it, such as business_manager.db-wal, and collects the
    // rest.
    for (const auto& f : std::filesystem::directory_iterator(till_.dir()))
        if (f.path().filename().string().rfind("business_manager.db", 0) != 0)
            files.push_back(f.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with the alphabetical list.
    std::sort(files.begin(), files.end());
    // Its settings, the key that seals the network password in them, and its own file
    // where each call waited before it was sent: none is waiting now, and nothing else is
    // kept there.
    EXPECT_EQ(files, (std::vector<std::string>{"device.key", "network.json"}));
    // The till is still set up as a client, where q() goes to the Main till and would fail on the
    // closed port. Within this scope the two queries below read the till's own file. The one table
    // counted is in_doubt_calls, which the second query finds empty.
    LocalStoreScope local;
    EXPECT_EQ(q("SELECT name FROM sqlite_master WHERE type='table'").size(), 1u);
    EXPECT_EQ(q("SELECT * FROM in_doubt_calls").size(), 0u);
}

// Covers the two ways silence is reported: a plain query fails with the transport's text, while an
// operation that may have changed something fails with OutcomeUnknown.
TEST_F(UnreachableMainTest, ASilentMainTillTimesOut) {
    SilentListener silent;
    point_at(silent.port());
    // Must come before the first call, which would otherwise wait for the normal timeout.
    testing_hooks::set_rpc_timeout(std::chrono::milliseconds(300));
    try {
        q("SELECT 1");
        ADD_FAILURE();
    } catch (const NetworkError& e) {
        EXPECT_STREQ(e.what(), "no answer (timed out or connection closed)");
    }
    // A whole operation may have been done before the silence: asked once more, then the
    // cashier is told so.
    try {
        // The same silence as for the query above, but adding stock twice would give a wrong
        // count, so the till cannot simply call it a failure.
        add_stock(1, 5);
        ADD_FAILURE();
    } catch (const OutcomeUnknown& e) {
        EXPECT_STREQ(e.what(),
                     "The Main till did not answer, so it is not known whether this went through. "
                     "Trying it again is safe: it will not be done twice.");
    }
}

// Serves one canned answer per case and checks three things: the exception class, its exact
// sentence and the number of requests. The same refusal is a UserError for a whole operation such
// as add_stock and a DbError for a bare statement such as ex().
TEST_F(UnreachableMainTest, OddAnswersFailWithTheMainTillsSentenceOrAPlainReason) {
    // The answer holds an HTTP status, a body and, for the HTML case, a content type. The run
    // function decides which client path reads that answer.
    struct Case {
        const char* name;
        FakeAnswer answer;
        std::function<void()> run;
        Kind kind;
        const char* message;
    } cases[] = {
        {"refused without a sentence",
         {200, R"({"ok": false})"},
         [] { add_stock(1, 5); },
         Kind::User,
         "Server error"},
        {"refused with an empty sentence",
         {200, R"({"ok": false, "error": ""})"},
         [] { add_stock(1, 5); },
         Kind::User,
         "Server error"},
        {"refused with a sentence",
         {200, R"({"ok": false, "error": "Sale not found."})"},
         [] { void_sale(9, "r", Approval{"m", "pw"}); },
         Kind::User,
         "Sale not found."},
        {"ok that is not yes",
         {200, R"({"ok": "yes"})"},
         [] { add_stock(1, 5); },
         Kind::User,
         "Server error"},
        {"not JSON",
         {200, "<html>busy</html>", "text/html"},
         [] { ex("DELETE FROM x"); },
         Kind::Network,
         "the Main till's answer is not JSON"},
        {"another status",
         {500, R"({"ok": true})"},
         [] { q("SELECT 1"); },
         Kind::Network,
         "the Main till answered with HTTP status 500"},
        {"a sale result of another shape",
         {200, R"({"ok": true, "result": "S1"})"},
         [] { complete_sale({}, SaleDetails{}); },
         Kind::Network,
         "the Main till's answer could not be read"},
        {"rows missing",
         {200, R"({"ok": true})"},
         [] { q("SELECT 1"); },
         Kind::Network,
         "the Main till's answer has no rows"},
        {"rows of scalars",
         {200, R"({"ok": true, "rows": [1]})"},
         [] { q("SELECT 1"); },
         Kind::Network,
         "A row from the Main till is not an object."},
        {"a statement refused",
         {200, R"({"ok": false, "error": "no such table: x"})"},
         [] { ex("DELETE FROM x"); },
         Kind::Db,
         "no such table: x"},
    };
    for (const auto& c : cases) {
        // The handler runs while this thread is blocked inside c.run(), so the counter is touched
        // from two threads and has to be atomic. It is declared before the server so that it
        // outlives the handler that refers to it.
        std::atomic<int> requests{0};
        FakeServer main([&](const std::string&, const std::string&) {
            ++requests;
            return c.answer;
        });
        // A new server, and so a new port, is made for each case, which means the till has to be
        // pointed again every time round.
        point_at(main.port());
        try {
            // The exception type picks the clause and the clause checks the expected kind. If "not
            // JSON" came out as a UserError, the comparison with Kind::User would fail under that
            // case's name.
            c.run();
            ADD_FAILURE() << c.name << " succeeded";
        } catch (const NetworkError& e) {
            EXPECT_EQ(c.kind, Kind::Network) << c.name;
            EXPECT_STREQ(e.what(), c.message) << c.name;
        } catch (const UserError& e) {
            EXPECT_EQ(c.kind, Kind::User) << c.name;
            EXPECT_STREQ(e.what(), c.message) << c.name;
        } catch (const DbError& e) {  // a refused statement fails as a local one would
            EXPECT_EQ(c.kind, Kind::Db) << c.name;
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
        // Several cases run add_stock, which is repeated once after silence. Here an answer did
        // arrive, so even an odd one ends the call after a single request.
        EXPECT_EQ(requests, 1) << c.name << ": nothing is retried";
    }
}

TEST_F(UnreachableMainTest, PingSaysWhatItFound) {
    // Kept in a variable because the expected sentence quotes the port that was tried.
    int down = closed_port();
    // A ping takes its address as arguments instead of from the saved settings, and reports
    // failure in the returned pair instead of throwing. The transport's text appears in brackets
    // at the end.
    EXPECT_EQ(ping_server("127.0.0.1", down, "pw"),
              std::make_pair(false, "Could not reach 127.0.0.1:" + std::to_string(down) +
                                        " (connection refused or host unreachable)"));
    // An empty or absent name falls back to "Main till", and a refusal without a sentence falls
    // back to the question about the password. A refusal with a sentence passes it on unchanged.
    struct Case {
        const char* answer;
        bool ok;
        const char* message;
    } cases[] = {
        {R"({"ok": true, "name": ""})", true, "Connected to: Main till"},
        {R"({"ok": true})", true, "Connected to: Main till"},
        {R"({"ok": true, "name": "Duka Moja"})", true, "Connected to: Duka Moja"},
        {R"({"ok": false})", false, "Rejected (wrong network password?)"},
        {R"({"ok": false, "error": "unauthorized"})", false, "unauthorized"},
    };
    for (const auto& c : cases) {
        // Filled by the handler before it returns its answer, so both are complete once
        // ping_server has come back with the result.
        std::string path, body;
        FakeServer main([&](const std::string& p, const std::string& b) {
            path = p;
            body = b;
            return FakeAnswer{200, c.answer};
        });
        EXPECT_EQ(ping_server("127.0.0.1", main.port(), "pw"),
                  std::make_pair(c.ok, std::string(c.message)))
            << c.answer;
        EXPECT_EQ(path, "/ping");
        // The whole body is compared as text, so an extra field or a space in the JSON would fail
        // here.
        EXPECT_EQ(body, R"({"token":"pw"})");
    }
    FakeServer garbage([](const std::string&, const std::string&) {
        return FakeAnswer{200, "hello"};
    });
    // The password is left to its default argument. A server that answers with something other
    // than JSON is still reported as not reached, with the reason in brackets.
    EXPECT_EQ(ping_server("127.0.0.1", garbage.port()),
              std::make_pair(false, "Could not reach 127.0.0.1:" + std::to_string(garbage.port()) +
                                        " (the Main till's answer is not JSON)"));
}

// Looks at the client's socket while a call is in progress and expects the no-delay option to be
// on, so that small requests are not held back to be merged with later data.
TEST_F(UnreachableMainTest, TheClientSendsWithoutDelay) {
    // Held by pointer so that the test can close the listener at a chosen moment, before the end
    // of the scope.
    auto silent = std::make_unique<SilentListener>();
    point_at(silent->port());
    // The launch policy forces a thread of its own. A deferred task would not start until
    // call.get(), and the accept below would have no connection to take.
    auto call = std::async(std::launch::async, [] {
        // The call is bound to fail once the listener goes. Its error is swallowed because the
        // socket is what is being tested.
        try {
            add_stock(1, 5);
        } catch (const NetworkError&) {
        }
    });
    // The peer's port together with the listener's port identifies the one connection to inspect.
    // A port of 0 means there is nothing to look up, so the test stops there.
    int client_port = silent->accept_peer_port();
    ASSERT_NE(client_port, 0);
    EXPECT_EQ(nodelay_of_socket(client_port, silent->port()), 1);
    // Has to come before call.get(), which would otherwise wait until the call gave up by itself.
    silent.reset();  // closing the connection ends the call
    call.get();
}

}  // namespace
}  // namespace duvarin
