// The two rules that share a list's width among its columns, as tables of cases.
#include <QTest>

#include "ui/widgets/column_fit.h"

using namespace duvarin::ui;

// Feeds wanted widths to fit_columns and fit_longest_first and compares the widths that come back.
// Both give spare room to the last column and take a shortage from the flexible columns only, down
// to a least width, even if the total then overruns the room. They differ in who gives way: the
// first shrinks the flexible columns in proportion, the second cuts the widest first.
class ColumnFitTest : public QObject {
    Q_OBJECT

  private slots:
    void columns_share_the_width_data() {
        QTest::addColumn<bool>("longest_first");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<bool>>("flexible");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("least");
        QTest::addColumn<QList<int>>("fitted");
        using W = QList<int>;
        using F = QList<bool>;
        const bool prop = false, longest = true;
        // clang-format off
        QTest::newRow("in proportion: room to spare, the last column takes it")
            << prop << W{50, 100, 80} << F{false, true, false} << 300 << 40 << W{50, 100, 150};
        QTest::newRow("in proportion: exactly the room")
            << prop << W{50, 100, 80} << F{false, true, false} << 230 << 40 << W{50, 100, 80};
        // The fixed columns take 130 of 330. The 200 left is half of the 400 the texts want, so
        // each is halved.
        QTest::newRow("in proportion: texts give way, amounts stay whole")
            << prop << W{40, 100, 200, 90, 100} << F{false, true, true, false, true} << 330 << 40
            << W{40, 50, 100, 90, 50};
        // Three texts share 20, so each gets 10 * 20 / 30 = 6 rounded down, and the 2 left over
        // make the last one 8.
        QTest::newRow("in proportion: rounding left over goes to the last text")
            << prop << W{10, 10, 10, 10} << F{false, true, true, true} << 30 << 5 << W{10, 6, 6, 8};
        // A plain share of the 100 left would give the small text 20 * 100 / 220 = 9. It is held
        // at 30, and the other gets 70.
        QTest::newRow("in proportion: a small text takes the least, the others share the rest")
            << prop << W{100, 20, 200} << F{false, true, true} << 200 << 30 << W{100, 30, 70};
        // Only 50 is left for two columns, 25 each. Both are held at 40, so the total of 180
        // overruns the 150 available.
        QTest::newRow("in proportion: never below the least")
            << prop << W{100, 100, 100} << F{true, false, true} << 150 << 40 << W{40, 100, 40};
        QTest::newRow("in proportion: nothing flexible")
            << prop << W{100, 100} << F{false, false} << 150 << 40 << W{100, 100};
        QTest::newRow("longest first: room to spare, the last column takes it")
            << longest << W{50, 100, 80} << F{false, true, false} << 300 << 40 << W{50, 100, 150};
        // The texts have 300 to share: 100 stays whole and the longest gets 200. In proportion
        // they would get 75 and 225.
        QTest::newRow("longest first: the longest text is cut back, the shorter stays whole")
            << longest << W{40, 100, 300, 90} << F{false, true, true, false} << 430 << 60
            << W{40, 100, 200, 90};
        QTest::newRow("longest first: two long texts are cut back to the same width")
            << longest << W{40, 250, 300} << F{false, true, true} << 440 << 60 << W{40, 200, 200};
        // The least is a floor for cutting, not a width to grow to: 30 stays 30 under a least of
        // 50, and the long text gets 190 - 30 = 160.
        QTest::newRow("longest first: a text under the least keeps its width")
            << longest << W{10, 30, 300} << F{false, true, true} << 200 << 50 << W{10, 30, 160};
        QTest::newRow("longest first: never below the least")
            << longest << W{100, 200, 200} << F{false, true, true} << 150 << 40 << W{100, 40, 40};
        // clang-format on
    }
    void columns_share_the_width() {
        QFETCH(bool, longest_first);
        QFETCH(QList<int>, widths);
        QFETCH(QList<bool>, flexible);
        QFETCH(int, available);
        QFETCH(int, least);
        QFETCH(QList<int>, fitted);
        std::vector<WantedColumn> wanted;
        for (int i = 0; i < widths.size(); ++i) wanted.push_back({widths[i], flexible[i]});
        const std::vector<int> got = longest_first ? fit_longest_first(wanted, available, least)
                                                   : fit_columns(wanted, available, least);
        QCOMPARE(QList<int>(got.begin(), got.end()), fitted);
    }

    // A heading keeps its whole width even where its column gives way: the other texts
    // give up the rest, by either rule.
    void a_heading_stays_whole() {
        std::vector<WantedColumn> wanted = {{100, true}, {200, true}};
        // A column's own least outranks the 40 passed in the call. A plain share would be 200 *
        // 200 / 300 = 133, so the column is held at 150 and the other gets 50.
        wanted[1].least = 150;
        QCOMPARE(fit_columns(wanted, 200, 40), (std::vector<int>{50, 150}));
        wanted[1] = {300, true};
        // Cutting the longest alone would bring it to 200. It stops at 250, so the shorter text
        // has to drop from 100 to 50.
        wanted[1].least = 250;
        QCOMPARE(fit_longest_first(wanted, 300, 40), (std::vector<int>{50, 250}));
    }
};

QTEST_MAIN(ColumnFitTest)
#include "column_fit_test.moc"
