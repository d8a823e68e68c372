// Clients that connect and then send nothing, or a byte now and then (a flaky Wi-Fi link or
// someone holding the port): the Main till keeps serving its tills, cuts such connections
// off, and can still be stopped.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "tests/network/lan_fixture.h"
#include "core/network/till_server.h"
#include "tests/network/raw_http.h"
#include "core/sales/sale.h"
#include "core/store/lock.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
using std::chrono::steady_clock;
using namespace std::chrono_literals;

// Whether the server has closed the connection: reading gives end of file or a reset at once
// (after any reply it sent).
bool closed_by_server(const OpenConnection& c) {
    char b[512];
    ssize_t n;
    do n = ::recv(c.fd(), b, sizeof b, MSG_DONTWAIT);
    while (n > 0);
    return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
}

// Connections to a port, each in one of three ways: silent after connecting, trickling the
// headers one byte at a time, or trickling a body its headers announced.
class Stallers {
  public:
    Stallers(int port, int count) {
        for (int i = 0; i < count; ++i) {
            auto c = std::make_unique<OpenConnection>(port);
            if (i % 3 == 1) c->send("POST /ping HTTP/1.1\r\nHost: x\r\nX-Slow: ");
            if (i % 3 == 2) c->send(post_bytes("/ping", std::string(1000, ' ')).substr(0, 80));
            if (i % 3 != 0) trickling_.push_back(c.get());
            conns_.push_back(std::move(c));
        }
        trickler_ = std::thread([this] {
            while (!done_) {
                for (OpenConnection* c : trickling_) c->send("a");
                std::this_thread::sleep_for(200ms);
            }
        });
        // Every connection reaches the server before the test goes on.
        for (auto& c : conns_)
            for (int i = 0; i < 2000 && nodelay_of_socket(port, c->local_port()) < 0 &&
                            !closed_by_server(*c);
                 ++i)
                std::this_thread::sleep_for(5ms);
    }
    ~Stallers() { close(); }

    // Stops trickling and closes this side of every connection.
    void close() {
        done_ = true;
        if (trickler_.joinable()) trickler_.join();
        conns_.clear();
    }

    int count_closed_by_server() const {
        int closed = 0;
        for (const auto& c : conns_) closed += closed_by_server(*c) ? 1 : 0;
        return closed;
    }

  private:
    std::vector<std::unique_ptr<OpenConnection>> conns_;
    std::vector<OpenConnection*> trickling_;
    std::atomic<bool> done_{false};
    std::thread trickler_;
};

class StalledConnectionsTest : public LanTest {};

SaleDetails cash(double paid) {
    SaleDetails d;
    d.paid = paid;
    d.served_by = "amina";
    return d;
}

TEST_F(StalledConnectionsTest, AClientTillSellsWhileFiftyConnectionsStall) {
    std::int64_t soda = add_product({.name = "Soda", .price = 1500, .stock = 10});
    Stallers stall(port_, 50);
    become_client();

    auto start = steady_clock::now();
    SaleResult r;
    EXPECT_NO_THROW(r = complete_sale({line_for(soda, 1)}, cash(1500)));
    // The fault this guards against is a sale that never gets an answer.
    EXPECT_LT(steady_clock::now() - start, 2s);
    EXPECT_EQ(r.total, 1500);
    EXPECT_EQ(on_main([&] { return stock_of(soda); }), 9);
}

TEST_F(StalledConnectionsTest, StoppingClosesStalledConnectionsAndReturns) {
    Stallers stall(port_, 50);

    std::promise<void> stopped;
    std::future<void> done = stopped.get_future();
    std::thread stopper([&] {
        stop_server();
        stopped.set_value();
    });
    bool in_time = done.wait_for(2s) == std::future_status::ready;
    int closed = stall.count_closed_by_server();
    stall.close();  // a server still waiting for these connections can now finish
    stopper.join();

    EXPECT_TRUE(in_time) << "stop_server still waiting after 2 s";
    EXPECT_EQ(closed, 50);
}

TEST_F(StalledConnectionsTest, StoppingLetsAWriteUnderWayAnswer) {
    std::int64_t soda = add_product({.name = "Soda", .stock = 10});
    Stallers stall(port_, 10);
    OpenConnection writer(port_);
    std::thread stopper;
    {
        std::unique_lock lock(DB_LOCK());  // the write waits for it on the Main till
        writer.send(post_bytes("/x", std::string(R"({"token": ")") + kToken +
                                         R"(", "sql": "UPDATE products SET stock_qty=3"})"));
        // Read by the server, then on its way to the lock; stopping starts meanwhile.
        for (int i = 0; i < 2000 && unread_of_socket(port_, writer.local_port()) != 0; ++i)
            std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(50ms);
        stopper = std::thread([] { stop_server(); });
        std::this_thread::sleep_for(100ms);
    }
    stopper.join();
    // The write was done, so its till hears so.
    std::string reply = writer.read_all();
    EXPECT_NE(reply.find(R"({"ok":true,"lastrowid":null})"), std::string::npos) << reply;
    EXPECT_EQ(stock_of(soda), 3);
    EXPECT_EQ(stall.count_closed_by_server(), 10);
}

TEST_F(StalledConnectionsTest, AWholeRequestMustArriveWithinTheDeadline) {
    TillServer server("127.0.0.1", 0, kToken, 1s);
    std::string ping = post_bytes("/ping", std::string(R"({"token": ")") + kToken + "\"}");

    // Sent in pieces well within the deadline: answered.
    {
        OpenConnection c(server.port());
        for (std::size_t at = 0; at < ping.size(); at += ping.size() / 3 + 1) {
            c.send(ping.substr(at, ping.size() / 3 + 1));
            std::this_thread::sleep_for(50ms);
        }
        std::string reply = c.read_all();
        EXPECT_NE(reply.find(R"({"ok":true,"name":"My Business"})"), std::string::npos) << reply;
    }

    // Headers or a body that keep trickling, and a client that sends nothing: cut off, each
    // long before the trickle would end.
    std::string header_trickle = "POST /ping HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    std::string body_trickle = ping.substr(0, ping.find("\r\n\r\n") + 4);
    for (const std::string& first : {header_trickle, body_trickle, std::string()}) {
        OpenConnection c(server.port());
        c.send(first);
        auto start = steady_clock::now();
        bool closed = false;
        while (!closed && steady_clock::now() - start < 10s) {
            if (!first.empty()) c.send(" ");
            std::this_thread::sleep_for(100ms);
            closed = closed_by_server(c);
        }
        EXPECT_TRUE(closed) << first;
        EXPECT_LT(steady_clock::now() - start, 4s) << first;
    }
}

}  // namespace
}  // namespace duvarin
