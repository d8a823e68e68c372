/*
 * Checks how many days have passed since the more recent of the automatic and manual backups, with
 * 999 standing for no usable date.
 */
#include "core/store/backup_age.h"

#include <gtest/gtest.h>

#include <string>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

TEST_F(StoreTest, DaysSinceTheLaterBackup) {
    clock::FixedClock at("2026-12-15T10:00:00");
    struct Case {
        const char* automatic;
        const char* manual;
        int days;
    } cases[] = {
        {"2026-12-12", "2026-12-14", 1}, {"", "", 999},
        {"2026-12-15", "", 0},           {"", "2025-12-15", 365},
        {"2026-12-08", "2026-11-30", 7}, {"2026-02-30", "", 999},
        {"2026-12-12", "soon", 999},     {"15/12/2026", "", 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.automatic) + " / " + c.manual);
        // All cases share one store, so dates from the previous case must go first; a blank then
        // means no row at all.
        ex("DELETE FROM settings WHERE key IN ('last_auto_backup', 'last_manual_backup')");
        if (*c.automatic) set_setting("last_auto_backup", c.automatic);
        if (*c.manual) set_setting("last_manual_backup", c.manual);
        EXPECT_EQ(days_since_backup(), c.days);
    }
}

}  // namespace
}  // namespace duvarin
