// A product file larger than a request imported from a client till: sent in parts, then
// imported whole on the Main till, or not at all.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

#include "core/maintenance/product_csv.h"
#include "core/maintenance/product_csv_wire.h"
#include "core/network/request_handler.h"
#include "core/store/clock.h"
#include "core/store/errors.h"
#include "core/store/wire_json.h"
#include "tests/network/fake_server.h"
#include "tests/network/lan_fixture.h"
#include "tests/network/raw_http.h"
#include "tests/network/recording_proxy.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Passes requests on until `fail_after` parts of a file have gone; from then on every
// call is answered with an error, as when the Main till goes away.
class FailingProxy {
  public:
    FailingProxy(int main_port, int fail_after)
        : main_port_(main_port), fail_after_(fail_after),
          server_([this](const std::string& path, const std::string& body) {
              // The lock is held through the whole exchange, so calls pass one at a time and the
              // count follows their order.
              std::lock_guard lock(mutex_);
              // Tested before counting: with a limit of 2, the first two parts pass and the third
              // gets the 502, as does each later call, even a retry. Requests to other paths still
              // go through.
              if (path == "/call" && parts_ >= fail_after_) return FakeAnswer{502, "gone"};
              if (path == "/call" && WireJson::parse(body)["fn"] == "stage_product_lines") ++parts_;
              RawReply r = raw_exchange(main_port_, post_bytes(path, body));
              return FakeAnswer{r.status, r.body};
          }) {}
    int port() const { return server_.port(); }

  private:
    int main_port_;
    int fail_after_;
    int parts_ = 0;
    std::mutex mutex_;
    // Members are built in order and destroyed in reverse, so the server starts after the mutex
    // and counters its handler uses and stops before they go.
    FakeServer server_;  // last
};

// The test acts as the client till, while on_main looks at the Main till's data. Each case chooses
// the port the client calls: a proxy's, or the Main till's own.
class BigImportTest : public LanTest {
  protected:
    // Products P1… with a long name until the file has `bytes`; the count of products.
    int write_file(std::size_t bytes) {
        std::ofstream out(file_, std::ios::binary);
        out << "name,category,cost_price,selling_price,stock_qty,sku,supplier\r\n";
        int n = 0;
        // Only product lines count toward the size, not the header, and the last line may go past
        // it. Five megabytes give more than 54,000 lines of at most 96 bytes, each with its own
        // SKU, while categories and suppliers repeat.
        for (std::size_t size = 0; size < bytes; ++n) {
            std::string line = "Product " + std::to_string(n + 1) +
                               " with a name as long as a pharmacy's,Category " +
                               std::to_string(n % 40) + ",1000,1500,3,SKU" + std::to_string(n) +
                               ",Supplier " + std::to_string(n % 30) + "\r\n";
            out << line;
            size += line.size();
        }
        return n;
    }
    std::filesystem::path file_ = store_.dir() / "products.csv";
    std::int64_t on_main_count(const char* table) {
        return on_main([&] { return count_rows(table); });
    }
};

TEST_F(BigImportTest, AFiveMegabyteFileGoesInPartsAndIsImportedWhole) {
    const int n = write_file(5 * 1024 * 1024);
    // The proxy stands between the client till and the Main till, so the test can inspect each
    // request that was sent.
    RecordingProxy proxy(port_);
    set_net_config("client", "127.0.0.1", proxy.port(), kToken);
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    ImportResult r = import_products_from_csv(
        file_, {[&](std::size_t done, std::size_t total) { seen.emplace_back(done, total); }, {}});
    EXPECT_EQ(r.added, n);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_EQ(on_main_count("products"), n);
    // One stock entry of 3 for each product shows that no line was imported twice.
    EXPECT_EQ(on_main([] { return count_rows("stock_adjustments", "qty=3"); }), n);
    EXPECT_EQ(on_main_count("import_parts"), 0);

    int parts = 0;
    std::vector<std::string> fns;
    for (const auto& [path, body] : proxy.take()) {
        if (path != "/call") continue;
        EXPECT_LT(body.size(), MAX_REQUEST_BODY);
        fns.push_back(WireJson::parse(body)["fn"]);
        parts += fns.back() == "stage_product_lines";
    }
    EXPECT_GE(parts, 20);
    EXPECT_EQ(fns.back(), "import_staged_products");
    // One call more than there are parts, and the last is the import itself: the whole file is
    // staged before anything is imported, and no part is sent twice.
    EXPECT_EQ(fns.size(), static_cast<std::size_t>(parts) + 1);
    ASSERT_GE(seen.size(), 3u);
    // Progress is counted in products, starts at 0 of n, never goes back and ends at n of n.
    EXPECT_EQ(seen.front(), (std::pair<std::size_t, std::size_t>{0, n}));
    EXPECT_EQ(seen.back(), (std::pair<std::size_t, std::size_t>{n, n}));
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].first, seen[i - 1].first);
    EXPECT_LT(seen[seen.size() - 2].first, static_cast<std::size_t>(n));  // not full before it is
}

TEST_F(BigImportTest, CutOffOrCancelledBeforeTheEndNothingIsImported) {
    write_file(1024 * 1024);
    {
        // The proxy lets two parts through and then fails, so the call that would start the import
        // never reaches the Main till.
        FailingProxy proxy(port_, 2);
        set_net_config("client", "127.0.0.1", proxy.port(), kToken);
        ImportResult r = import_products_from_csv(file_, {});
        EXPECT_EQ(r.added, 0);
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0],
                  "The Main till did not answer, so it is not known whether this went through. "
                  "Trying it again is safe: it will not be done twice. The file was not all "
                  "sent: nothing was imported. Import it again.");
        EXPECT_EQ(on_main_count("products"), 0);
        // Nothing more can be sent through this proxy to clear the two parts, so they stay behind.
        EXPECT_EQ(on_main_count("import_parts"), 2);  // the Main till clears them later
    }
    set_net_config("client", "127.0.0.1", port_, kToken);
    std::size_t reached = 0;
    // Cancelling is asked for as soon as progress goes above zero, so the upload is already under
    // way when it stops. Its own parts must be gone afterwards, which is why the count stays at
    // the 2 left by the first upload.
    ImportResult cancelled = import_products_from_csv(
        file_, {[&](std::size_t done, std::size_t) { reached = done; }, [&] { return reached > 0; }});
    EXPECT_EQ(cancelled.added, 0);
    ASSERT_EQ(cancelled.problems.size(), 1u);
    EXPECT_EQ(cancelled.problems[0],
              "The import was cancelled before the whole file was sent. Nothing was imported.");
    EXPECT_EQ(on_main_count("products"), 0);
    EXPECT_EQ(on_main_count("import_parts"), 2);  // only the cut-off upload's, dropped below

    // Two days on, the next file sent clears the parts of an upload never finished.
    clock::set_fixed("2026-07-02T14:06:00");
    // Replaces the large file with a single product, so the one import both succeeds and clears
    // what was left.
    std::ofstream(file_, std::ios::binary) << "name,stock_qty\r\nBread,4\r\n";
    EXPECT_EQ(import_products_from_csv(file_, {}).added, 1);
    EXPECT_EQ(on_main_count("import_parts"), 0);
}

TEST_F(BigImportTest, AnUploadWithAPartMissingImportsNothing) {
    on_main([] {
        // Works directly on the Main till's store, without a network. Parts 0 and 2 are stored and
        // the import is told to expect 3, so part 1 is the gap.
        product_csv::stage_lines("up-1", 0, {"name"}, {{2, {"Bread"}}});
        product_csv::stage_lines("up-1", 2, {"name"}, {{4, {"Milk"}}});
        try {
            product_csv::import_staged("up-1", 3);
            ADD_FAILURE() << "imported";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(),
                         "The file did not arrive whole at the Main till: nothing was imported. "
                         "Import it again.");
        }
        EXPECT_EQ(count_rows("products"), 0);
        // A refused import keeps the parts that did arrive.
        EXPECT_EQ(count_rows("import_parts"), 2);
    });
}

}  // namespace
}  // namespace duvarin
