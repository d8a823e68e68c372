// The rules behind the Tables and Rooms tabs and the serving bar: when leaving a served
// tab would lose lines, and how typed nights and nightly rates are read.
#include <QTest>

#include "ui/pos/serving_rules.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;

namespace {
// All lines share product id 1, unit and price, so the name and the quantity are what tell two
// carts apart in the rows below.
CartLine line(const char* name, double qty) {
    return make_product_line(1, name, "pcs", qty, 1000, false);
}
}  // namespace

// Lets a Cart be a test data column and be fetched by QFETCH. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(duvarin::Cart)

class ServingRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void unsaved_lines_data() {
        QTest::addColumn<bool>("serving");
        QTest::addColumn<Cart>("taken_up");
        QTest::addColumn<Cart>("cart");
        QTest::addColumn<bool>("unsaved");
        const Cart one{line("Soda", 1)}, two{line("Soda", 1), line("Chips", 2)};
        // clang-format off
        QTest::newRow("no tab served")          << false << Cart{} << two << false;
        QTest::newRow("as taken up")            << true  << two    << two << false;
        QTest::newRow("empty, as taken up")     << true  << Cart{} << Cart{} << false;
        QTest::newRow("a line added")           << true  << one    << two << true;
        QTest::newRow("a line removed")         << true  << two    << one << true;
        // An emptied cart counts as unsaved when the tab had lines, because the stored order would
        // still hold them. Empty against empty, two rows up, does not.
        QTest::newRow("all lines removed")      << true  << one    << Cart{} << true;
        // The name and the number of lines match here and just the quantity differs, 1 against 3,
        // so a check that compared names or line counts would miss it.
        QTest::newRow("a quantity changed")     << true  << one    << Cart{line("Soda", 3)} << true;
        QTest::newRow("new table, lines added") << true  << Cart{} << one << true;
        // clang-format on
    }
    void unsaved_lines() {
        QFETCH(bool, serving);
        QFETCH(Cart, taken_up);
        QFETCH(Cart, cart);
        QFETCH(bool, unsaved);
        Session s;
        // The cart is assigned after serve, so the comparison is between the lines taken up and
        // this row's own cart, whatever serve itself leaves in the session.
        if (serving) s.serve(4, "Table 5", taken_up);
        s.cart = cart;
        // The qualified name is needed: inside the class, plain unsaved_lines finds this test
        // slot, which takes no argument.
        QCOMPARE(duvarin::ui::unsaved_lines(s), unsaved);
    }

    void a_hold_remembers_and_a_hand_over_forgets() {
        Session s;
        s.serve(4, "Table 5", {line("Soda", 1)});
        QCOMPARE(served_label(s), std::string("Table 5"));
        QCOMPARE(hold_first_question(served_label(s)), std::string("Hold Table 5 first?"));
        s.cart.push_back(line("Chips", 1));
        // Handing over to nobody clears the served tab and the cart together. The cart had an
        // added Chips line, so leaving either behind would make the next check report unsaved
        // lines.
        s.hand_over(std::nullopt);
        QVERIFY(!s.active_tab_id);
        QVERIFY(s.cart.empty());
        QVERIFY(!duvarin::ui::unsaved_lines(s));
        QCOMPARE(served_label(s), std::string("order"));
    }

    void nights_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<long long>("nights");
        // clang-format off
        QTest::newRow("whole")        << "3"     << 3LL;
        // A fraction is cut, not rounded: 2.7 gives 2. Whatever comes out below one night becomes
        // 1, as the rows from zero to negative show.
        QTest::newRow("fraction")     << "2.7"   << 2LL;
        QTest::newRow("blanks")       << " 4 "   << 4LL;
        QTest::newRow("zero")         << "0"     << 1LL;
        QTest::newRow("under one")    << "0.5"   << 1LL;
        QTest::newRow("negative")     << "-3"    << 1LL;
        QTest::newRow("empty")        << ""      << 1LL;
        QTest::newRow("not a number") << "x"     << 1LL;
        QTest::newRow("nan")          << "nan"   << 1LL;
        QTest::newRow("inf")          << "inf"   << 1LL;
        // 1e300 does not fit a long long, so the reading stops at a thousand million. An infinite
        // value is treated as unreadable instead and gives 1.
        QTest::newRow("huge")         << "1e300" << 1000000000LL;
        // clang-format on
    }
    void nights() {
        QFETCH(QString, typed);
        QFETCH(long long, nights);
        QCOMPARE(nights_from_text(typed.toStdString()), nights);
    }

    void nightly_rate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("refusal");
        const QString nan = "Nightly rate must be a number.";
        // clang-format off
        QTest::newRow("plain")           << "80000"    << 80000.0 << "";
        QTest::newRow("thousands comma") << "80,000"   << 80000.0 << "";
        QTest::newRow("decimals")        << "5000.5"   << 5000.5  << "";
        QTest::newRow("empty")           << ""         << 0.0     << "";
        QTest::newRow("blanks")          << "   "      << 0.0     << "";
        QTest::newRow("zero")            << "0"        << 0.0     << "";
        QTest::newRow("words")           << "eighty"   << 0.0     << nan;
        QTest::newRow("nan")             << "nan"      << 0.0     << nan;
        QTest::newRow("inf")             << "inf"      << 0.0     << nan;
        // A comma is accepted as a thousands separator, as in 80,000. Here it stands before a
        // single digit, and dropping it would turn the rate into 800005, so the text is refused.
        QTest::newRow("decimal comma")   << "80000,5"  << 0.0     << nan;
        QTest::newRow("negative")        << "-1"       << 0.0     << "Nightly rate cannot be negative.";
        // clang-format on
    }
    void nightly_rate() {
        QFETCH(QString, typed);
        QFETCH(double, rate);
        QFETCH(QString, refusal);
        RateReading r = read_nightly_rate(typed.toStdString());
        // The refusal is optional, so a missing one is turned into empty text to compare with the
        // column.
        QCOMPARE(QString::fromStdString(r.refusal.value_or("")), refusal);
        // The rate is checked for refused rows too: -1 comes back as 0 with its message, not as
        // -1.
        QCOMPARE(r.rate, rate);
    }

    void folio_is_the_rooms_first_open_room_tab() {
        auto tab = [](std::int64_t id, const char* kind, std::optional<std::int64_t> room) {
            TabRecord t;
            t.id = id;
            t.tab_kind = kind;
            t.room_id = room;
            return t;
        };
        const std::vector<TabRecord> tabs{tab(1, "Room", 7), tab(2, "Table", 3),
                                          tab(3, "Room", 3), tab(4, "Room", 3)};
        // Tabs 2, 3 and 4 all carry room 3. Tab 2 is skipped because its kind is Table, and tab 3
        // wins over tab 4 because it comes first in the list. Room 9 has no tab and gives no
        // value.
        QCOMPARE(folio_of_room(tabs, 3), std::optional<std::int64_t>(3));
        QCOMPARE(folio_of_room(tabs, 7), std::optional<std::int64_t>(1));
        QCOMPARE(folio_of_room(tabs, 9), std::optional<std::int64_t>());
        QCOMPARE(checked_in_message("Test Guest", "12", 1),
                 std::string("Test Guest checked into room 12 (1 night(s))."));
    }
};

QTEST_MAIN(ServingRulesTest)
#include "serving_rules_test.moc"
