#include "network/remote_calls.h"

#include <gtest/gtest.h>

#include "store/errors.h"

namespace duvarin {
namespace {

// Each of the sixteen names reaches its operation (which then wants its arguments), and
// nothing else does.
TEST(RemoteCalls, TheWhitelistIsExactlyTheOperationsThatRun) {
    for (std::string_view fn : WHITELIST) {
        EXPECT_TRUE(is_whitelisted(fn));
        try {
            run_remote_call(fn, nullptr);
            ADD_FAILURE() << fn << " ran without arguments";
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string(fn) + " needs at least ", 0), 0u)
                << e.what();
        }
    }
    for (const char* fn : {"erase_data", "q", "", "complete_sale ", "COMPLETE_SALE", "restore"})
        EXPECT_FALSE(is_whitelisted(fn)) << fn;
    EXPECT_THROW(run_remote_call("erase_data", nullptr), UserError);
}

}  // namespace
}  // namespace duvarin
