/*
 * Writes three audit rows under a fixed time and reads them back, checking that the latest leads
 * although the times are equal, and that an argument limits how many return.
 */
#include "core/store/audit.h"

#include <gtest/gtest.h>

#include "core/store/clock.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

TEST_F(StoreTest, AuditRowsCarryTimeUserAndNewestComeFirst) {
    clock::FixedClock at("2026-12-15T17:30:05");
    // An empty user is stored as "-", so the log has no blank name in that column.
    log_audit("", "Demo data", "Sample shop loaded");
    log_audit("mary", "Void sale", "S20261215-001 UGX 5,000 (wrong item)");
    log_audit("tom", "Stock take");

    Rows all = audit_entries();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].text("username"), "-");
    EXPECT_EQ(all[2].text("ts"), "2026-12-15T17:30:05");
    EXPECT_EQ(all[0].text("details"), "");

    Rows two = audit_entries(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].text("action"), "Stock take");
    EXPECT_EQ(two[1].text("action"), "Void sale");
}

}  // namespace
}  // namespace duvarin
