/*
 * These tests pin the JSON form in which statement parameters and result rows travel. Values go
 * out through the wire builders and wire_text, and come back through parse_wire and the matching
 * readers, with integers and reals kept apart. Broken incoming text gives no value, while
 * well-formed JSON of the wrong shape raises a UserError.
 */
#include "core/store/wire_json.h"

#include <gtest/gtest.h>

#include "core/store/errors.h"

namespace duvarin {
namespace {

TEST(WireJson, ValuesKeepTheirKindThereAndBack) {
    Params params = {Value(),
                     Value(42),
                     Value(2.5),
                     Value(3.0),
                     Value("Soda — 500ml"),
                     Value(static_cast<long long>(INT64_MIN))};
    // The real 3.0 must be written with its fraction, since a bare 3 would come back as an
    // integer. INT64_MIN checks the lowest end of the integer range.
    std::string text = wire_text(params_to_wire(params));
    EXPECT_EQ(text, R"([null,42,2.5,3.0,"Soda — 500ml",-9223372036854775808])");
    auto parsed = parse_wire(text);
    auto back = params_from_wire(&*parsed);
    EXPECT_EQ(back, params);
    EXPECT_TRUE(back[3].is_real());  // 3.0 stays a real
}

TEST(WireJson, ParamsThatAreNotAListOfScalarsAreRefused) {
    // Parameters are numbered from 1 in the messages. The last case is 2^64 - 1, which is valid
    // JSON but does not fit a signed 64-bit integer.
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"a": 1})", "The statement's params must be a list."},
        {R"("1, 2")", "The statement's params must be a list."},
        {R"([1, [2]])", "Parameter 2 must be a number, text or null."},
        {R"([{"x": 1}])", "Parameter 1 must be a number, text or null."},
        {R"([18446744073709551615])", "Parameter 1 is too large a whole number."},
    };
    for (const auto& c : cases) {
        auto j = parse_wire(c.json);
        ASSERT_TRUE(j) << c.json;
        try {
            // Reaching the line after this call means that nothing was thrown, which must count as
            // a failure.
            params_from_wire(&*j);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.error) << c.json;
        }
    }
    EXPECT_TRUE(params_from_wire(nullptr).empty());  // missing means none
    auto flags = parse_wire("[true, false]");
    // Booleans are accepted as parameters and become the integers 1 and 0.
    EXPECT_EQ(params_from_wire(&*flags), (Params{1, 0}));
}

TEST(WireJson, RowsTravelAsObjectsInColumnOrderAndComeBackByName) {
    auto cols = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"name", "qty", "id", "name"});
    // Two columns are called "name", but the object holds one, so "shadowed" is dropped and the
    // row comes back with three columns.
    Rows rows = {Row(cols, {Value("Soap"), Value(2.5), Value(7), Value("shadowed")})};
    WireJson j = rows_to_wire(rows);
    EXPECT_EQ(wire_text(j), R"([{"name":"Soap","qty":2.5,"id":7}])");  // first of equal names

    Rows back = rows_from_wire(j);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].columns(), (std::vector<std::string>{"name", "qty", "id"}));
    EXPECT_EQ(back[0].text("name"), "Soap");
    EXPECT_TRUE(back[0].get("id").is_int());
    EXPECT_TRUE(back[0].get("qty").is_real());
    EXPECT_THROW(rows_from_wire(*parse_wire(R"([1])")), UserError);
}

TEST(WireJson, ParsingRefusesBrokenTextAndDeepNesting) {
    // In turn: an object cut short, bytes that are not UTF-8, a cut literal, a number too large
    // for a double, and lists nested 100 deep.
    for (std::string bad :
         {std::string("{\"a\": "), std::string("{\"a\": \"\xff\xfe\"}"), std::string("nul"),
          std::string("[1e400]"), std::string(100, '[') + std::string(100, ']')})
        EXPECT_FALSE(parse_wire(bad)) << bad.substr(0, 20);
    // Brackets inside a string must not count toward the depth limit, and 64 real levels are still
    // accepted.
    EXPECT_TRUE(parse_wire(R"({"s": "[[[[ not nesting ]]]]"})"));
    EXPECT_TRUE(parse_wire(std::string(64, '[') + std::string(64, ']')));
}

TEST(WireJson, TextThatIsNotUtf8IsMendedNotRefusedOnTheWayOut) {
    // The lone byte E9 is not valid UTF-8, so it goes out as the replacement character, the bytes
    // EF BF BD.
    WireJson j = {{"name", std::string("caf\xe9")}};
    EXPECT_EQ(wire_text(j), "{\"name\":\"caf\xef\xbf\xbd\"}");
}

}  // namespace
}  // namespace duvarin
