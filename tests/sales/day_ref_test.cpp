/*
 * Takes numbered references for sales and returns under a fixed clock and checks how the count
 * runs within a day, across days, after a rollback and over rows already stored. The last test
 * needs no store: it checks that the sort key puts references in the order they were given.
 */
#include "core/sales/day_ref.h"

#include <gtest/gtest.h>

#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/transaction.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class DayRefTest : public StoreTest {
protected:
    clock::FixedClock at_{"2026-12-18T09:30:00"};
};

// The number is kept only if the transaction around it commits, so this helper commits at once.
std::string take(DayRefKind kind) {
    Transaction tx;
    std::string ref = take_day_ref(kind);
    tx.commit();
    return ref;
}

TEST_F(DayRefTest, SalesAndReturnsCountApartAndEachDayStartsAgain) {
    EXPECT_EQ(take(DayRefKind::Sale), "S20261218-001");
    EXPECT_EQ(take(DayRefKind::Sale), "S20261218-002");
    EXPECT_EQ(take(DayRefKind::Return), "R20261218-001");
    {
        // This clock holds only inside the block; after it the 18th is back and its count goes on
        // at 003.
        clock::FixedClock tomorrow("2026-12-19T00:00:01");
        EXPECT_EQ(take(DayRefKind::Sale), "S20261219-001");
    }
    EXPECT_EQ(take(DayRefKind::Sale), "S20261218-003");
}

TEST_F(DayRefTest, ANumberTakenByAnUndoneWriteIsGivenAgain) {
    take(DayRefKind::Sale);
    {
        Transaction tx;  // never committed: the sale failed after taking its number
        EXPECT_EQ(take_day_ref(DayRefKind::Sale), "S20261218-002");
    }
    EXPECT_EQ(take(DayRefKind::Sale), "S20261218-002");
}

// A file from before the day's count was kept, or a backup of one restored mid-day, goes
// on after the highest number the day already has, in this program's form only.
TEST_F(DayRefTest, ADayAlreadyBegunGoesOnAfterItsHighestNumber) {
    ex("INSERT INTO sales(sale_ref) VALUES('S20261218-1041')");
    // The highest number counts, not the latest row: 1041 leads to 1042. The lower-case reference
    // and the one from the 17th are both higher but are passed over.
    ex("INSERT INTO sales(sale_ref) VALUES('S20261218-998')");  // written after, lower
    ex("INSERT INTO sales(sale_ref) VALUES('s20261218-5000')");
    ex("INSERT INTO sales(sale_ref) VALUES('S20261217-7000')");
    ex("INSERT INTO returns(return_ref) VALUES('R20261218-004')");
    EXPECT_EQ(take(DayRefKind::Sale), "S20261218-1042");
    EXPECT_EQ(take(DayRefKind::Return), "R20261218-005");
}

TEST(DayRefSortKey, KeepsTheOrderTheNumbersWereGiven) {
    struct Case {
        const char* earlier;
        const char* later;
    };
    // Plain text order would put 1000 before 999, since '1' sorts before '9'. A suffix such as "
    // (voided)" must not disturb the number, yet sorts after the bare reference.
    const Case cases[] = {
        {"S20261218-999", "S20261218-1000"},
        {"S20261218-001", "S20261218-002"},
        {"S20261217-5000", "S20261218-001"},
        {"R20261218-1000", "S20261218-001"},
        {"S20261218-999 (voided)", "S20261218-1000"},
        {"S20261218-1000", "S20261218-1000 (voided)"},
        {"Cash sale", "S20261218-001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.earlier) + " < " + c.later);
        EXPECT_LT(day_ref_sort_key(c.earlier), day_ref_sort_key(c.later));
    }
    // A dash with no digits after it leaves the text unchanged.
    EXPECT_EQ(day_ref_sort_key("no number-"), "no number-");
}

}  // namespace
}  // namespace duvarin
