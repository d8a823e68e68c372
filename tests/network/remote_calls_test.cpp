#include "core/network/remote_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/store/errors.h"
#include "core/store/whole_operation.h"

namespace duvarin {
namespace {

// What a Main till runs for other tills is exactly the declared whole operations: the
// sixteen every till has spoken, and those added for writes of several statements.
TEST(RemoteCalls, TheWhitelistIsExactlyTheDeclaredOperations) {
    std::vector<std::string_view> expected = {
        // One a line, in order, so each new operation is a line of its own.
        "add_batch",
        "add_commission_band",
        "add_customer",
        "add_employee",
        "add_float_account",
        "add_product",
        "add_stock",
        "add_supplier",
        "add_tax",
        "adjust_stock",
        "apply_country_preset",
        "apply_default_taxes",
        "apply_stock_take",
        "change_user_role",
        "check_in",
        "check_secret",
        "complete_checkout",
        "complete_sale",
        "create_account",
        "create_invoice",
        "day_close_float",
        "deactivate_user",
        "deduct_stock",
        "delete_commission_band",
        "delete_payroll_period",
        "delete_tax",
        "delete_user",
        "discard_staged_products",
        "ensure_cash_drawer",
        "hold_tab",
        "import_product_lines",
        "import_products_from_csv",
        "import_products_text",
        "import_staged_products",
        "record_cashup",
        "record_debt_payment",
        "record_float_txn",
        "remove_float_account",
        "remove_ledger_entry",
        "rename_float_account",
        "reset_password",
        "return_sale",
        "save_business_settings",
        "save_payroll_run",
        "save_product_edit",
        "save_return_limit",
        "save_write_off_limit",
        "seed_commission_bands",
        "set_opening_cash",
        "set_pin",
        "set_setting",
        "set_tax_profile",
        "settle_tab",
        "stage_product_lines",
        "toggle_user_active",
        "transfer_float",
        "unlock_account",
        "update_tax",
        "void_sale",
        "write_off_lot",
    };
    EXPECT_EQ(whole_operation_names(), expected);
    for (std::string_view fn : expected) EXPECT_TRUE(is_whitelisted(fn)) << fn;
    for (const char* fn : {"erase_data", "q", "", "complete_sale ", "COMPLETE_SALE", "restore"})
        EXPECT_FALSE(is_whitelisted(fn)) << fn;
    try {
        run_remote_call("erase_data", nullptr);
        ADD_FAILURE() << "erase_data ran";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "not allowed");
    }
}

// Each declared operation reads its arguments before it does anything: too many, or too
// few, are refused with a sentence naming the operation.
TEST(RemoteCalls, EachOperationChecksHowManyArgumentsCame) {
    WireJson too_many = WireJson::array();
    for (int i = 0; i < 20; ++i) too_many.push_back(nullptr);
    for (std::string_view fn : whole_operation_names()) {
        SCOPED_TRACE(std::string(fn));
        try {
            run_remote_call(fn, &too_many);
            ADD_FAILURE() << "ran with 20 arguments";
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string(fn) + " takes at most ", 0), 0u)
                << e.what();
        }
    }
    try {
        run_remote_call("complete_sale", nullptr);
        ADD_FAILURE() << "complete_sale ran without arguments";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "complete_sale needs at least 5 arguments (0 given).");
    }
}

}  // namespace
}  // namespace duvarin
