/*
 * Checks how the text of the business type decides which features are on. Profile works from a
 * text it is given, while features(), default_item_kind() and is_pharmacy() go by the
 * business_type setting and so are tested on a store.
 */
#include "core/store/profile.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

TEST(Profile, EachBusinessTypeTurnsOnItsFeatures) {
    struct Case {
        const char* type;
        bool pharmacy, restaurant, salon, hotel, service;
        Features f;  // services, tables, rooms, agency, expiry, barcode, invoices
        const char* kind;
    };
    // Restaurants, salons and hotels are the service businesses, and they alone start new items as
    // "Service". The match is on parts of the text and minds case: "Clinic / Health Centre" still
    // counts as a pharmacy, but "pharmacy" falls back to the plain retail set. Expiry does not
    // follow the restaurant flag, as "Bar / Nightclub" has tables without it.
    const Case cases[] = {
        {"General Retail", 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 1, 1}, "Product"},
        {"Supermarket / Grocery", 0, 0, 0, 0, 0, {0, 0, 0, 0, 1, 1, 1}, "Product"},
        {"Pharmacy / Clinic", 1, 0, 0, 0, 0, {0, 0, 0, 0, 1, 1, 1}, "Product"},
        {"Restaurant / Bar", 0, 1, 0, 0, 1, {1, 1, 0, 0, 1, 0, 1}, "Service"},
        {"Salon / Barbershop", 0, 0, 1, 0, 1, {1, 0, 0, 0, 0, 0, 0}, "Service"},
        {"Hotel / Guesthouse", 0, 0, 0, 1, 1, {1, 0, 1, 0, 0, 0, 1}, "Service"},
        {"Mobile Money / Agent Banking", 0, 0, 0, 0, 0, {0, 0, 0, 1, 0, 0, 0}, "Product"},
        {"Other", 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 1, 1}, "Product"},
        {"", 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 1, 1}, "Product"},
        // Retired names before the start-up fold, and the case-sensitive test.
        {"Clinic / Health Centre", 1, 0, 0, 0, 0, {0, 0, 0, 0, 1, 1, 1}, "Product"},
        {"Bar / Nightclub", 0, 1, 0, 0, 1, {1, 1, 0, 0, 0, 0, 1}, "Service"},
        {"pharmacy", 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 1, 1}, "Product"},
    };
    for (const Case& c : cases) {
        // A text that is not known is no error; it gives the same features as "General Retail".
        Profile p(c.type);
        EXPECT_EQ(p.is_pharmacy(), c.pharmacy) << c.type;
        EXPECT_EQ(p.is_restaurant(), c.restaurant) << c.type;
        EXPECT_EQ(p.is_salon(), c.salon) << c.type;
        EXPECT_EQ(p.is_hotel(), c.hotel) << c.type;
        EXPECT_EQ(p.is_service_business(), c.service) << c.type;
        EXPECT_EQ(p.features(), c.f) << c.type;
        EXPECT_EQ(p.default_item_kind(), c.kind) << c.type;
    }
}

TEST_F(StoreTest, FeaturesReadTheSettingAfreshEachTime) {
    EXPECT_TRUE(features().barcode);
    EXPECT_EQ(default_item_kind(), "Product");
    // The answers must change at once, within the same process, so a cached profile would fail
    // here.
    set_setting("business_type", "Salon / Barbershop");
    EXPECT_FALSE(features().barcode);
    EXPECT_FALSE(features().invoices);
    EXPECT_EQ(default_item_kind(), "Service");
    // With no row at all the shop is treated like general retail, so the barcode comes back on.
    ex("DELETE FROM settings WHERE key='business_type'");
    EXPECT_FALSE(is_pharmacy());
    EXPECT_TRUE(features().barcode);
}

}  // namespace
}  // namespace duvarin
