// Writes of several statements never run statement by statement on a client till: each
// goes whole to the Main till as one "/call", and a transaction opened on a client till
// is refused as the programming error it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "core/agency/commission_bands.h"
#include "core/agency/float_accounts.h"
#include "core/inventory/product_edit.h"
#include "tests/network/lan_fixture.h"
#include "core/maintenance/product_csv.h"
#include "core/maintenance/product_csv_wire.h"
#include "tests/network/recording_proxy.h"
#include "core/sales/stock.h"
#include "core/store/settings.h"
#include "core/store/wire_json.h"
#include "core/store/transaction.h"
#include "tests/support/shop.h"
#include "core/tax/payroll_runs.h"
#include "core/tax/tax_catalogue.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class WholeOperationsTest : public LanTest {};

TEST_F(WholeOperationsTest, ATransactionOnAClientTillIsRefusedBeforeAnythingIsWritten) {
    become_client();
    // The constructor itself must throw, before any statement could be sent. The type is
    // logic_error and not UserError, since a cashier can do nothing about it.
    EXPECT_THROW(Transaction tx, std::logic_error);
    // The refusal has to come before the given function is run. Had the insert been reached, the
    // count below would find Acme.
    EXPECT_THROW(in_transaction([] { ex("INSERT INTO suppliers(name) VALUES('Acme')"); }),
                 std::logic_error);
    // The till is still a client here, so the rows are counted from the Main till's side.
    on_main([&] { EXPECT_EQ(count_rows("suppliers"), 0); });
}

// Sets up the shop directly, turns the till into a client behind a recording proxy, then runs the
// cases in order on one shared database. After each case the recorded traffic must show one whole
// call, and the Main till must show its effect.
TEST_F(WholeOperationsTest, EachGoesWholeAndDoesItsWorkOnTheMainTill) {
    // This and the rest of the setup run before set_net_config below, so none of it passes through
    // the proxy.
    std::int64_t soda = add_product({.name = "Soda", .price = 1500, .stock = 20});
    ex("INSERT INTO employees(name, gross_salary, active) VALUES('Amina', 800000, 1)");
    // Takes the tax with the lowest id. The update_tax case renames it, and the later country
    // preset must make the renamed row disappear.
    std::int64_t vat = q1("SELECT id FROM taxes ORDER BY id LIMIT 1")->integer("id");
    auto csv = std::filesystem::path(::testing::TempDir()) / "client_products.csv";
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // file is complete before it is imported.
    std::ofstream(csv) << "name,selling_price,stock_qty\r\nMilk 500ml,1200,30\r\n";
    // Made before the proxy is in place, so that its own work cannot be counted among a case's
    // calls.
    const Approval boss = manager_approval("boss");

    // Stands between the client and the real Main till on port_, noting each request, so the
    // operations still do their work there.
    RecordingProxy proxy(port_);
    set_net_config("client", "127.0.0.1", proxy.port(), kToken);
    // Filled in by the add_float_account case and used by the checks and the removal that follow,
    // which is why those cases cannot be reordered.
    std::int64_t line = 0;

    // Later cases build on earlier ones. Stock goes from 20 to 18 by the breakage and to 30 by the
    // edit, and the payroll run that one case saves is deleted by the next.
    struct Case {
        const char* fn;
        std::function<void()> run;    // on the client till
        std::function<void()> check;  // on the Main till
    } cases[] = {
        {"deduct_stock",
         [&] { EXPECT_EQ(deduct_stock(soda, 2, "Breakage").size(), 0u); },
         [&] { EXPECT_EQ(stock_of(soda), 18); }},
        {"ensure_cash_drawer", [&] { EXPECT_GT(cash_account_id(), 0); },
         [&] { EXPECT_EQ(count_rows("float_accounts", "kind='cash'"), 1); }},
        {"add_float_account", [&] { line = add_float_account("MTN line", 50000, "MTN"); },
         [&] {
             EXPECT_EQ(find_float_account(line)->balance, 50000);
             EXPECT_EQ(count_rows("float_txns", "notes='Opening balance'"), 1);
         }},
        {"remove_float_account", [&] { EXPECT_TRUE(remove_float_account(line, boss, "amina")); },
         [&] { EXPECT_FALSE(find_float_account(line)->active); }},
        {"save_payroll_run", [&] { EXPECT_EQ(save_payroll_run("2026-06"), 1u); },
         [&] { EXPECT_EQ(count_rows("payroll", "period='2026-06'"), 1); }},
        {"delete_payroll_period", [&] { EXPECT_EQ(delete_payroll_period("2026-06"), 1u); },
         [&] { EXPECT_EQ(count_rows("payroll"), 0); }},
        {"update_tax", [&] { update_tax(vat, 20.0, std::nullopt, std::nullopt, "VAT (new)"); },
         [&] { EXPECT_EQ(count_rows("taxes", "name='VAT (new)' AND rate=20"), 1); }},
        {"apply_default_taxes", [&] { EXPECT_GT(apply_default_taxes().second, 0); }, [] {}},
        {"apply_country_preset", [&] { apply_country_preset("Kenya", false, boss); },
         [&] {
             EXPECT_EQ(get_setting("currency", ""), "KES");
             EXPECT_EQ(count_rows("taxes", "name='VAT (new)'"), 0);
         }},
        {"seed_commission_bands", [&] { EXPECT_GT(seed_commission_bands(true, boss), 0); },
         [&] { EXPECT_GT(count_rows("float_comm_bands"), 0); }},
        // The file is on the client till's disk: its text travels, never its path.
        {"import_products_text",
         [&] {
             ImportResult r = import_products_from_csv(csv);
             EXPECT_EQ(r.added, 1);
             EXPECT_TRUE(r.problems.empty());
         },
         [&] { EXPECT_EQ(count_rows("products", "name='Milk 500ml' AND stock_qty=30"), 1); }},
        // A few lines at a time, as an older client till sends a file (a newer one sends
        // it in parts first: big_import_test.cpp).
        {"import_product_lines",
         [&] {
             auto r = product_csv::import_lines({"name", "selling_price", "stock_qty"},
                                                {{2, {"Bread", "3000", "4"}}});
             EXPECT_EQ(r.counts.added, 1);
             EXPECT_TRUE(r.counts.problems.empty());
         },
         [&] { EXPECT_EQ(count_rows("products", "name='Bread' AND stock_qty=4"), 1); }},
        {"save_product_edit",
         [&] {
             // The form sends its fields as typed text, so the price carries a comma. The stock
             // shown is the 18 left by the breakage, and 30 - 18 gives the Correction of 12. The
             // price moves from 1500 to 1,600, which accounts for the one "Price change" entry.
             save_product_edit({.product_id = soda, .name = "Soda 500ml", .sku = "", .category = "",
                                .unit = "btl", .cost_price = "900", .selling_price = "1,600",
                                .stock_shown = "18", .stock_qty = "30", .reorder_level = "5",
                                .supplier_id = std::nullopt, .expiry_date = std::nullopt,
                                .user = "boss"});
         },
         [&] {
             EXPECT_EQ(stock_of(soda), 30);
             EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Correction' AND qty=12"), 1);
             EXPECT_EQ(count_rows("audit_log", "action='Price change'"), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fn);
        c.run();
        int calls = 0;
        // Hands over the requests made since the last take. If earlier ones were returned again,
        // the count of one call below would fail from the second case on.
        for (const auto& [path, body] : proxy.take()) {
            // Reads may go to "/q" as often as an operation likes. Anything else besides "/call"
            // would be a write sent in pieces.
            if (path != "/call") {
                EXPECT_EQ(path, "/q") << "a write went statement by statement: " << body;
                continue;
            }
            ++calls;
            // The name sent on the wire is fixed by this comparison, so renaming a remote
            // operation shows up here.
            EXPECT_EQ(WireJson::parse(body)["fn"], c.fn);
        }
        EXPECT_EQ(calls, 1);
        // Runs after the traffic has been taken and on the Main till's side, so the check sees
        // what was stored there.
        on_main(c.check);
    }
}

}  // namespace
}  // namespace duvarin
