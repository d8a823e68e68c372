// What the Day / Cash-up tab says: the Z report pairs, the typed float and count, and the
// cash-up line with its colour, as tables of cases.
#include <QTest>

#include "ui/reports/cashup_rules.h"
#include "ui/widgets/palette.h"

using namespace duvarin;
using namespace duvarin::ui;

// Checks zreport_pairs, read_cashup_entries and cashup_line on plain values, without a window or a
// database. Qt runs a slot once for each row that the slot of the same name ending in _data has
// added, so the two names must stay in step. The column names must also match the names given to
// QFETCH and QTEST, and the column types those that are fetched.
class CashupRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void zreport_pairs_in_reading_order() {
        ZReport z;
        // The values fill the summary in the order cash, mobile money, card, other, number of
        // sales, total. The .6 amounts show that money is rounded and not cut off: 7000.6 reads
        // 7,001 and 42400.6 reads 42,401.
        z.summary = {30000, 5000, 400, 7000.6, 6, 42400.6};
        z.discounts = 1500;
        z.void_count = 2;
        z.void_total = 12500;
        z.refund_count = 3;
        z.refund_total = 7000;
        z.cash_refunds = 4500;
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"Transactions:", "6"},
            {"Cash sales:", "UGX 30,000"},
            {"Mobile Money:", "UGX 5,000"},
            {"Card / Bank:", "UGX 400"},
            {"Other (credit/split):", "UGX 7,001"},
            {"Total sales:", "UGX 42,401"},
            {"Discounts given:", "UGX 1,500"},
            {"Voids:", "2  (UGX 12,500)"},
            {"Refunds:", "3  (UGX 7,000)"},
            {"Cash refunded:", "UGX 4,500"}};
        QVERIFY(zreport_pairs(z, "UGX") == expected);
        // A day without any sale still gives all rows, and the void and refund rows keep their
        // count with the amount in brackets. The currency comes from the second argument.
        const auto nothing = zreport_pairs(ZReport{}, "KES");
        QCOMPARE(nothing.at(7).second, std::string("0  (KES 0)"));
        QCOMPARE(nothing.at(8).second, std::string("0  (KES 0)"));
        QCOMPARE(nothing.at(9).second, std::string("KES 0"));
    }

    void entries_data() {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("opening_value");
        QTest::addColumn<double>("counted_value");
        // clang-format off
        QTest::newRow("plain numbers")          << "20000"   << "148000"    << true  << 20000.0 << 148000.0;
        QTest::newRow("thousands commas")       << "1,200"   << "1,234,567" << true  << 1200.0  << 1234567.0;
        // An entry left blank is accepted as zero, which is different from one that cannot be
        // read.
        QTest::newRow("blanks are 0")           << ""        << "  "        << true  << 0.0     << 0.0;
        QTest::newRow("blanks around, decimal") << " 50.5 "  << "0"         << true  << 50.5    << 0.0;
        // The two zeros of a refused row are only there to fill the columns; entries() returns
        // before it compares them.
        QTest::newRow("letters in the float")   << "abc"     << "100"       << false << 0.0     << 0.0;
        QTest::newRow("letters in the count")   << "100"     << "12x"       << false << 0.0     << 0.0;
        // A comma is accepted only where it parts thousands. If commas were simply dropped, "12,5"
        // would be taken as 125.
        QTest::newRow("comma as decimal point") << "100"     << "12,5"      << false << 0.0     << 0.0;
        QTest::newRow("negative count")         << "100"     << "-5"        << false << 0.0     << 0.0;
        // clang-format on
    }
    void entries() {
        QFETCH(QString, opening);
        QFETCH(QString, counted);
        QFETCH(bool, accepted);
        std::optional<CashupEntries> e =
            read_cashup_entries(opening.toStdString(), counted.toStdString());
        QCOMPARE(e.has_value(), accepted);
        // A refusal gives no values at all, even when one of the two entries was readable.
        if (!e) return;
        QTEST(e->opening_float, "opening_value");
        QTEST(e->counted, "counted_value");
    }

    void line_data() {
        QTest::addColumn<double>("variance");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        // Expected 150,000 each time; counted = expected + variance.
        // clang-format off
        QTest::newRow("exact")        << 0.0     << "Expected UGX 150,000   ·   Counted UGX 150,000   ·   Variance UGX 0"      << GREEN;
        // The half is not rounded up: a count of 150000.5 reads 150,000 and the variance reads 0.
        QTest::newRow("0.5 over")     << 0.5     << "Expected UGX 150,000   ·   Counted UGX 150,000   ·   Variance UGX 0"      << GREEN;
        // The colour follows the exact variance and not the printed one. Both -0.99 and -1.0 print
        // as -1 with the same counted figure, yet only the full unit turns the line red.
        QTest::newRow("0.99 short")   << -0.99   << "Expected UGX 150,000   ·   Counted UGX 149,999   ·   Variance UGX -1"     << GREEN;
        QTest::newRow("1 short")      << -1.0    << "Expected UGX 150,000   ·   Counted UGX 149,999   ·   Variance UGX -1"     << RED;
        QTest::newRow("1 over")       << 1.0     << "Expected UGX 150,000   ·   Counted UGX 150,001   ·   Variance UGX 1"      << RED;
        QTest::newRow("2,000 short")  << -2000.0 << "Expected UGX 150,000   ·   Counted UGX 148,000   ·   Variance UGX -2,000" << RED;
        // clang-format on
    }
    void line() {
        QFETCH(double, variance);
        CashUpResult r;
        r.expected = 150000;
        // The result is filled by hand and cashup_line only has to word it, so counted and
        // variance must agree here.
        r.counted = 150000 + variance;
        r.variance = variance;
        CashupLine l = cashup_line(r, "UGX");
        QTEST(QString::fromStdString(l.text), "text");
        QTEST(QString(l.colour), "colour");
    }
};

// The test class is declared in a .cpp with Q_OBJECT, so the generated moc file has to be included
// after it; without that the link fails for want of the meta-object.
QTEST_MAIN(CashupRulesTest)
#include "cashup_rules_test.moc"
