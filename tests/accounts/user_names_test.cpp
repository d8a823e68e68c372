/*
 * Checks which names the list of active users holds: the store's own admin and the added users by
 * name, without the deactivated one.
 */
#include "core/accounts/user_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/accounts/users.h"
#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using ::testing::ElementsAre;
using testing::StoreTest;

class UserNamesTest : public StoreTest {};

TEST_F(UserNamesTest, ActiveUsersSortedByNameWithOrWithoutPin) {
    // Added out of order, so the expected order cannot come from ids.
    add_user("zed", "secret1", "", "Cashier");
    add_user("bea", "secret1", "", "Manager");
    add_user("old", "secret1", "", "Cashier");
    ex("UPDATE users SET active=0 WHERE username='old'");
    set_pin("zed", "1234");
    EXPECT_THAT(active_usernames(), ElementsAre("admin", "bea", "zed"));
}

}  // namespace
}  // namespace duvarin
