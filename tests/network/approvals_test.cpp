// Every change that needs a manager checks the approver's secret where the data is: on
// this till's own store and on the Main till when a client till sends it. A missing,
// wrong or cashier's approval is refused and leaves everything as it was (but the count
// toward a lock); a manager's is written with the change, naming who asked and who
// approved.
#include <gtest/gtest.h>

#include <functional>

#include "core/accounts/approval.h"
#include "core/accounts/sign_in_lock.h"
#include "core/accounts/users.h"
#include "core/agency/commission_bands.h"
#include "core/agency/float_accounts.h"
#include "core/agency/float_txns.h"
#include "core/sales/checkout.h"
#include "core/sales/void_sale.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/tax/tax_catalogue.h"
#include "tests/network/lan_fixture.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class ApprovalsTest : public LanTest {
  protected:
    std::int64_t soda_ = 0, sale_ = 0, mtn_ = 0, band_ = 0;

    void SetUp() override {
        LanTest::SetUp();
        add_user("amina", "cashier-pw", "Amina N", "Cashier");
        manager_approval("boss");
        set_setting("setup_done", "1");
        soda_ = add_product({.name = "Soda", .price = 1500, .stock = 20});
        SaleDetails cash;
        cash.paid = 1500;
        complete_sale({line_for(soda_, 1)}, cash);
        sale_ = q1("SELECT id FROM sales")->integer("id");
        mtn_ = add_float_account("MTN line", 0, "MTN");
        ex("UPDATE float_accounts SET balance=20000 WHERE id=?", {mtn_});
        ex("UPDATE float_accounts SET balance=50000 WHERE id=?", {cash_account_id()});
        seed_commission_bands();
        band_ = q1("SELECT MIN(id) AS id FROM float_comm_bands")->integer("id");
    }

    struct Guarded {
        const char* action;  // its audit entry
        std::function<void(const Approval&)> run;
    };

    std::vector<Guarded> guarded_changes() {
        CheckoutRequest discounted;
        discounted.cart = {line_for(soda_, 2)};
        discounted.details.paid = 2500;
        discounted.details.order_disc = 500;
        discounted.details.served_by = "Amina N";
        discounted.cashier_username = "amina";
        return {
            {"Void sale", [this](const Approval& a) { void_sale(sale_, "wrong item", a, "amina"); }},
            {"Approved discount",
             [discounted](const Approval& a) {
                 CheckoutRequest r = discounted;
                 r.approval = a;
                 complete_checkout(r);
             }},
            {"Opening cash set",
             [](const Approval& a) { set_opening_cash(Value(48000.0), a, "amina"); }},
            {"Float adjustment",
             [this](const Approval& a) {
                 record_float_txn(mtn_, "Adjustment (+/-)", -500, Value(), "", "recount", "amina",
                                  a);
             }},
            {"Float account removed",
             [this](const Approval& a) { remove_float_account(mtn_, a, "amina"); }},
            {"Commission band added",
             [](const Approval& a) {
                 add_commission_band("MTN", "deposit", 1, 2, "5", a, "amina");
             }},
            {"Commission band deleted",
             [this](const Approval& a) { delete_commission_band(band_, a, "amina"); }},
            {"Commission rates reset",
             [](const Approval& a) { seed_commission_bands(true, a, "amina"); }},
            {"Country preset",
             [](const Approval& a) { apply_country_preset("Kenya", false, a, "amina"); }},
        };
    }

    // Each change refused without a manager's secret, then done with one; `client`: sent
    // from a client till.
    void check_every_change(bool client) {
        const std::vector<Guarded> changes = guarded_changes();
        if (client) become_client();
        const struct {
            const char* what;
            Approval approval;
        } refused[] = {
            {"no approval", {}},
            {"a wrong password", {"boss", "guess"}},
            {"a name alone", {"boss", ""}},
            {"a cashier approving", {"amina", "cashier-pw"}},
        };
        for (const Guarded& g : changes) {
            SCOPED_TRACE(g.action);
            for (const auto& r : refused) {
                SCOPED_TRACE(r.what);
                const TableSnapshot before = on_main([] { return snapshot_all_but_sign_in_failures(); });
                try {
                    g.run(r.approval);
                    ADD_FAILURE() << "not refused";
                } catch (const UserError& e) {
                    EXPECT_STREQ(e.what(), NOT_A_MANAGER);
                }
                EXPECT_EQ(on_main([] { return snapshot_all_but_sign_in_failures(); }), before);
            }
            EXPECT_NO_THROW(g.run({"boss", "approve-boss"}));
            on_main([&] {
                EXPECT_EQ(count_rows("audit_log", "action='" + std::string(g.action) +
                                                      "' AND username='amina' AND "
                                                      "approved_by='boss'"),
                          1);
                // The secret is checked, never kept.
                EXPECT_EQ(count_rows("audit_log", "details LIKE '%approve-boss%' OR "
                                                  "details LIKE '%cashier-pw%'"),
                          0);
            });
        }
    }
};

TEST_F(ApprovalsTest, EachChangeNeedsAManagersSecretOnThisTill) { check_every_change(false); }

TEST_F(ApprovalsTest, EachChangeNeedsAManagersSecretCheckedOnTheMainTill) {
    check_every_change(true);
}

// From a client till the secrets are checked on the Main till: the digests never come
// back through "/q", and the sixth wrong PIN in a row is refused there even with the
// right one, whatever the client till would have liked to count.
TEST_F(ApprovalsTest, AClientTillNeitherSeesTheDigestsNorEscapesTheCount) {
    set_pin("amina", Value("4321"), "boss");
    become_client();
    auto row = q1("SELECT password_hash, pin FROM users WHERE username = 'amina'");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->is_null("password_hash"));
    EXPECT_TRUE(row->is_null("pin"));
    EXPECT_TRUE(q1("SELECT 1 FROM users WHERE username = 'amina' AND role = 'Cashier'"));

    EXPECT_TRUE(verify_pin("amina", Value("4321")));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(verify_pin("amina", Value("0000")));
    try {
        verify_pin("amina", Value("4321"));
        ADD_FAILURE() << "the right PIN got in during the lock";
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("amina is locked after 5 wrong tries.", 0), 0u)
            << e.what();
    }
    on_main([] {
        EXPECT_EQ(count_rows("audit_log", "action='Sign-in failed' AND username='amina'"), 5);
        EXPECT_EQ(count_rows("audit_log", "action='Account locked' AND username='amina'"), 1);
    });
}

}  // namespace
}  // namespace duvarin
