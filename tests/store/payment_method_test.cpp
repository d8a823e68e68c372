/*
 * Checks how payment methods and roles are read from their stored labels and what follows from
 * them. Labels are parsed exactly, but takings are sorted by two rules, till_takings() and
 * report_takings(), and report_takings_sum_sql() writes the second rule as SQL, so a change to the
 * prefixes shows in both kinds of test.
 */
#include "core/store/payment_method.h"

#include <gtest/gtest.h>

#include "core/store/role.h"
#include "core/store/settings.h"

namespace duvarin {
namespace {

TEST(PaymentMethods, LabelsReadBackExactly) {
    // Going through the table itself covers a newly added method without a change here.
    for (const auto& e : PAYMENT_METHOD_TABLE) {
        EXPECT_EQ(parse_payment_method(e.label), e.method) << e.label;
        EXPECT_STREQ(label_of(e.method), e.label);
    }
    EXPECT_STREQ(label_of(PaymentMethod::Credit), "Credit / Account");
    // Neither another case nor the first word of a label is enough: "Credit" is not "Credit /
    // Account".
    EXPECT_FALSE(parse_payment_method("cash"));
    EXPECT_FALSE(parse_payment_method("Credit"));
    EXPECT_FALSE(parse_payment_method(""));
    EXPECT_EQ(PAYMENT_METHODS.size(), PAYMENT_METHOD_TABLE.size());
}

// The day close compares exactly; the reports match a prefix ignoring ASCII case. Both
// rules must keep sorting labels the table does not know as they always did.
TEST(PaymentMethods, TakingsOfStoredLabels) {
    struct Case {
        const char* stored;
        Takings till, report;
    };
    using T = Takings;
    // The columns part where a label is not in the table: "CASH (USD)" is Other at the till but
    // Cash in the reports, as it begins with cash. An empty label goes the other way, Cash at the
    // till and Other in the reports. A leading blank defeats both rules.
    const Case cases[] = {
        {"Cash", T::Cash, T::Cash},
        {"Mobile Money", T::MobileMoney, T::MobileMoney},
        {"Card", T::Card, T::Card},
        {"Bank Transfer", T::Card, T::Card},
        {"Split", T::Other, T::Other},
        {"Credit / Account", T::Other, T::Other},
        {"Store credit", T::Other, T::Other},
        {"", T::Cash, T::Other},
        {"cash", T::Other, T::Cash},
        {"CASH (USD)", T::Other, T::Cash},
        {"mobile", T::Other, T::MobileMoney},
        {"MobileMoney", T::Other, T::MobileMoney},
        {"Bank cheque", T::Other, T::Card},
        {"cards", T::Other, T::Card},
        {" Cash", T::Other, T::Other},
        {"Ca", T::Other, T::Other},
        {"Cheque", T::Other, T::Other},
        {"\xC3\x89lectronique", T::Other, T::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(till_takings(c.stored), c.till);
        EXPECT_EQ(report_takings(c.stored), c.report);
    }
}

TEST(PaymentMethods, DatabaseSumsUseTheTablePrefixes) {
    // The {} is filled with one condition for each prefix. Card takings have two prefixes, Card
    // and Bank, so the whole text is repeated and the parts are added; TOTAL gives 0.0 rather than
    // null over no rows, which keeps that sum a number.
    const char* each = "TOTAL(CASE WHEN {} THEN total END)";
    EXPECT_EQ(report_takings_sum_sql(Takings::Cash, each),
              "TOTAL(CASE WHEN payment_method LIKE 'Cash%' THEN total END)");
    EXPECT_EQ(report_takings_sum_sql(Takings::Card, each),
              "TOTAL(CASE WHEN payment_method LIKE 'Card%' THEN total END) + "
              "TOTAL(CASE WHEN payment_method LIKE 'Bank%' THEN total END)");
    // Other has no prefix to test for, so the third argument comes back as the whole expression.
    EXPECT_EQ(report_takings_sum_sql(Takings::Other, each, "0.0"), "0.0");
}

TEST(Roles, LabelsAndWhatTheyMayDecide) {
    for (const auto& e : ROLE_TABLE) EXPECT_EQ(parse_role(e.label), e.role);
    EXPECT_EQ(ROLES.size(), ROLE_TABLE.size());
    EXPECT_TRUE(is_manager(parse_role("Admin")));
    EXPECT_TRUE(is_manager(parse_role("Manager")));
    EXPECT_FALSE(is_manager(parse_role("Cashier")));
    EXPECT_FALSE(is_manager(parse_role("manager")));  // stored text is exact
    EXPECT_FALSE(is_manager(parse_role("")));
    EXPECT_TRUE(is_admin(parse_role("Admin")));
    EXPECT_FALSE(is_admin(parse_role("Manager")));
}

}  // namespace
}  // namespace duvarin
