/*
 * Runs several threads against the same balances to see that checking a balance and spending it
 * happen as one step. The first test uses a barrier to make the tills collide in each round and
 * counts the winners. The second lets transfers and sales run freely, then checks that no money
 * appeared or vanished and that the balances agree with the recorded transactions.
 */
#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "core/agency/float_txns.h"
#include "tests/agency/float_fixture.h"

namespace duvarin {
namespace {

using testing::balance;
using testing::FloatTest;

// Tills recording at once must never both see the same balance and both spend it. Each
// round the drawer holds enough for one withdrawal and every till asks at the same moment.
TEST_F(FloatTest, ConcurrentWithdrawalsNeverOverdrawTheDrawer) {
    constexpr int tills = 6, rounds = 30;
    std::int64_t mtn = line("MTN", 0);
    std::int64_t cash = drawer(0);
    std::atomic<int> done{0};
    // One place more than there are tills, because the main thread takes part: it holds the tills
    // back until the drawer is refilled.
    std::barrier sync(tills + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < tills; ++t)
        threads.emplace_back([&] {
            for (int r = 0; r < rounds; ++r) {
                sync.arrive_and_wait();
                try {
                    record_float_txn(mtn, "Customer withdrawal (cash out)", 6000);
                    ++done;
                } catch (const UserError& e) {
                    // The loser must be told of 4,000, the balance after the winner's withdrawal.
                    // Seeing 10,000 here would mean it had read a stale figure.
                    EXPECT_STREQ(e.what(),
                                 "Not enough cash in the drawer: balance UGX 4,000, this needs "
                                 "UGX 6,000.");
                }
                // Second meeting of the round: the main thread reads the drawer once the tills
                // have finished.
                sync.arrive_and_wait();
            }
        });
    for (int r = 0; r < rounds; ++r) {
        // Tops the drawer up to 10000 while the tills wait: 10000 in the first round, 6000 in
        // later ones, where 4000 is left.
        record_float_txn(cash, "Adjustment (+/-)", 10000 - balance(cash), Value(), "", "", "",
                         boss_);
        sync.arrive_and_wait();  // all tills go
        sync.arrive_and_wait();  // all tills done
        EXPECT_EQ(balance(cash), 4000) << "round " << r;
    }
    for (auto& t : threads) t.join();
    // One winner per round makes 30 withdrawals, and the line gains 30 × 6000 = 180000.
    EXPECT_EQ(done, rounds);
    EXPECT_EQ(balance(mtn), rounds * 6000.0);
    EXPECT_EQ(testing::count("float_txns WHERE txn_type LIKE 'Customer%'"), rounds);
}

TEST_F(FloatTest, ConcurrentTransfersAndDepositsKeepTheTotalAndNeverGoBelowZero) {
    std::int64_t mtn = line("MTN", 50000);
    std::int64_t airtel = line("Airtel", 50000, "Airtel");
    std::int64_t cash = drawer(0);
    // The operation is copied into the thread, since the parameter is gone once worker returns.
    // Refusals are swallowed because a line may well run short: 15 transfers of 7000 need 105000.
    auto worker = [&](auto op) {
        return std::thread([&, op] {
            for (int i = 0; i < 15; ++i) try {
                    op();
                } catch (const UserError&) {
                }
        });
    };
    std::vector<std::thread> tills;
    tills.push_back(worker([&] { transfer_float(mtn, airtel, 7000); }));
    tills.push_back(worker([&] { transfer_float(airtel, mtn, 6000); }));
    tills.push_back(worker([&] { record_float_txn(mtn, "Customer deposit (cash in)", 4000); }));
    tills.push_back(worker([&] { record_float_txn(airtel, "Sell float", 5000); }));
    for (auto& t : tills) t.join();

    EXPECT_GE(balance(mtn), 0);
    EXPECT_GE(balance(airtel), 0);
    // Money moves between the lines or from a line into the drawer, so the two openings of 50000
    // still add up.
    EXPECT_EQ(balance(mtn) + balance(airtel) + balance(cash), 100000);
    // Each balance is its opening plus the sum of its own recorded changes.
    auto moved = [](std::int64_t id) {
        // Counting everything but incoming transfers as negative is right only for the movements
        // used here, which otherwise all take from the line.
        return q1("SELECT COALESCE(SUM(CASE WHEN txn_type LIKE 'Transfer in%' THEN amount "
                  "ELSE -amount END), 0) AS s FROM float_txns WHERE account_id=?",
                  {id})
            ->real("s");
    };
    EXPECT_EQ(balance(mtn), 50000 + moved(mtn));
    EXPECT_EQ(balance(airtel), 50000 + moved(airtel));
}

}  // namespace
}  // namespace duvarin
