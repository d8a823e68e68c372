// Stock worth more than the owner's limit leaves the books only with a manager's secret,
// checked by the operation; below it, or with no limit, nobody is asked.
#include "core/inventory/write_off_limit.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/accounts/users.h"
#include "core/inventory/lots.h"
#include "core/inventory/movements.h"
#include "core/sales/stock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// The shop each test starts from: one lot of ten bags costing 25,000 each, worth 250,000 together,
// against a limit of 100,000. The figures let three bags pass under the limit while five bags or
// the whole lot go over it.
class WriteOffLimitTest : public StoreTest {
  protected:
    std::int64_t rice_ = add_product({.name = "Rice 5kg", .price = 30000, .stock = 0, .cost = 25000});
    Approval boss_ = manager_approval("boss");

    void SetUp() override {
        add_user("amina", "cashier-pw", "Amina N", "Cashier");
        add_batch(rice_, 10, "R1", "2027-01-31", 25000);
        save_write_off_limit("100,000", boss_, "owner");
    }
    // Takes the first batch row without a filter, which is enough because the fixture adds a
    // single lot.
    std::int64_t lot() const { return q1("SELECT id FROM product_batches")->integer("id"); }
};

TEST_F(WriteOffLimitTest, AboveTheLimitAManagerApprovesBelowItNobodyIsAsked) {
    // Three bags (UGX 75,000 at cost) go without asking; the rest of the lot does not.
    EXPECT_EQ(adjustment_needing_approval(rice_, "Damaged / Write-off", "3"), std::nullopt);
    EXPECT_TRUE(adjust_stock(rice_, "Damaged / Write-off", "3", "torn"));
    // Worth is quantity times cost: 5 x 25,000 = 125,000, over the limit, so the amount comes back
    // instead of nullopt.
    EXPECT_EQ(adjustment_needing_approval(rice_, "Damaged / Write-off", "5"), 125000);
    // Fifty bags would be worth 1,250,000, but receiving adds stock, so the limit does not apply.
    EXPECT_EQ(adjustment_needing_approval(rice_, "Purchase / Receiving", "50"), std::nullopt);
    // The lot is still valued at all ten bags, 10 x 25,000, although the adjustment above took
    // three from stock.
    EXPECT_EQ(lot_write_off_needing_approval(lot()), 250000);

    struct Change {
        const char* what;
        std::function<void(const Approval&)> run;
    } changes[] = {
        {"an adjustment",
         [&](const Approval& a) {
             adjust_stock(rice_, "Correction", "-5", "recount", a, "amina");
         }},
        {"an expired lot", [&](const Approval& a) { write_off_lot(lot(), a, "amina"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // No approval, a manager's name with the wrong password, and a correct password belonging
        // to a cashier must all be refused with the same sentence.
        for (const Approval& wrong : {Approval{}, Approval{"boss", "guess"},
                                      Approval{"amina", "cashier-pw"}}) {
            const TableSnapshot before = snapshot_all_but_sign_in_failures();
            try {
                c.run(wrong);
                ADD_FAILURE() << "not refused";
            } catch (const UserError& e) {
                EXPECT_STREQ(e.what(), NOT_A_MANAGER);
            }
            EXPECT_EQ(snapshot_all_but_sign_in_failures(), before);
        }
        c.run(boss_);
    }
    // One row for each change in the table; the small adjustment of three bags named no user or
    // approver and is not among them.
    EXPECT_EQ(count_rows("audit_log", "action='Stock written off' AND username='amina' AND "
                                      "approved_by='boss'"),
              2);
    // Oldest first, so this reads the adjustment's row: 5 x 25,000 = 125,000.
    EXPECT_EQ(q1("SELECT details FROM audit_log WHERE action='Stock written off' ORDER BY id")
                  ->text("details"),
              "Rice 5kg: -5 (Correction), worth UGX 125,000 at cost");
}

TEST_F(WriteOffLimitTest, TheLimitChangesOnlyWithAnApprovalAndBlankMeansNone) {
    EXPECT_EQ(write_off_limit(), 100000);
    const TableSnapshot before = snapshot_all_but_sign_in_failures();
    EXPECT_THROW(save_write_off_limit("", {"amina", "cashier-pw"}, "amina"), UserError);
    try {
        // The approval is good here, so the refusal can come just from the text.
        save_write_off_limit("lots", boss_, "owner");
        ADD_FAILURE() << "not refused";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Enter the limit as an amount, or leave it blank.");
    }
    // One snapshot covers both refusals: neither may leave a change behind.
    EXPECT_EQ(snapshot_all_but_sign_in_failures(), before);

    save_write_off_limit(" ", boss_, "owner");
    EXPECT_EQ(write_off_limit(), std::nullopt);
    EXPECT_EQ(lot_write_off_needing_approval(lot()), std::nullopt);
    // Ten bags worth 250,000 go without an approval once the limit is gone.
    EXPECT_TRUE(write_off_lot(lot()));
    EXPECT_EQ(q1("SELECT details FROM audit_log WHERE action='Setting changed' ORDER BY id DESC")
                  ->text("details"),
              "write-off approval above: UGX 100,000 -> none");
}

}  // namespace
}  // namespace duvarin
