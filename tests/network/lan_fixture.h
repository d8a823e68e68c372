#pragma once
// A Main till serving a fresh store on a free loopback port, and this test's thread as a
// client till of it (the server's request threads keep working on the store itself).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/network/net_config.h"
#include "core/network/till_server.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin::testing {

inline constexpr const char* kToken = "s3cret-till-net";

class LanTest : public StoreTest {
  protected:
    clock::FixedClock at_{"2026-06-30T14:05:00"};

    void SetUp() override {
        set_net_config("server", "", 0, kToken);
        port_ = start_server(0, "127.0.0.1").port();
    }
    void TearDown() override { stop_server(); }

    // From here on this thread is a client till of the Main till.
    void become_client(const std::string& token = kToken) {
        set_net_config("client", "127.0.0.1", port_, token);
    }

    // Runs `fn` on the Main till's own database, as its window would.
    template <class Fn>
    auto on_main(Fn&& fn) {
        LocalStoreScope local;
        return fn();
    }

    int port_ = 0;
};

}  // namespace duvarin::testing
