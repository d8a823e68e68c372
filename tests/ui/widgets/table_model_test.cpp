// The shared list model: sorting without reading again, ties, numbers against texts, and a
// list as long as a big shop's history that formats only what is shown.
#include <QPersistentModelIndex>
#include <QTest>
#include <QTreeView>

#include "ui/widgets/table_model.h"

using namespace duvarin;
using namespace duvarin::ui;

namespace {

// Fills models with short lists, sorts them and reads the order back from the cells, as a view
// would, or from row_at(), which gives the row object itself. A column is a heading, a text
// function and optionally a function giving the key to sort by. One set of tests uses plain
// structs; another uses query rows with a single column, whose values can be numbers, texts or
// empty. The last two count the calls to the column functions on a long list and put a model into
// a tree view.
struct Item {
    QString name;
    double price = 0;
};

// Item has no key function, so it sorts by its text with case ignored. Price gives its number as
// the key: as text, "10" would come before "2".
std::vector<TableColumn<Item>> item_columns() {
    return {{"Item", [](const Item& i) { return i.name; }},
            {"Price", [](const Item& i) { return QString::number(i.price); },
             [](const Item& i) { return SortKey(i.price); }}};
}

// Loaded in this order; "Apple" and "apple" tie by name.
std::vector<Item> basket() {
    return {{"banana", 3}, {"Apple", 10}, {"cherry", 2}, {"apple", 1}};
}

template <class Row>
QStringList column_texts(const TableModel<Row>& m, int column) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) out << m.index(r, column).data().toString();
    return out;
}

// The rows share one list of column names and differ only in their value. A default-made Value
// stands for an empty cell.
Rows query_rows(const std::vector<Value>& qty) {
    auto cols = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"qty"});
    Rows rows;
    for (const Value& v : qty) rows.emplace_back(cols, std::vector<Value>{v});
    return rows;
}

}  // namespace

class TableModelTest : public QObject {
    Q_OBJECT

  private slots:
    void sorts_by_any_column_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("names");
        // Ties keep the order the rows were loaded in, whichever way round.
        QTest::newRow("name up, case ignored")
            << 0 << false << QStringList{"Apple", "apple", "banana", "cherry"};
        // Not the upward list reversed, which would end "apple", "Apple": the tied pair stays as
        // loaded.
        QTest::newRow("name down")
            << 0 << true << QStringList{"cherry", "banana", "Apple", "apple"};
        // The prices in this order are 1, 2, 3 and 10.
        QTest::newRow("price up, as numbers")
            << 1 << false << QStringList{"apple", "cherry", "banana", "Apple"};
        QTest::newRow("price down")
            << 1 << true << QStringList{"Apple", "banana", "cherry", "apple"};
    }
    void sorts_by_any_column() {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, names);
        TableModel<Item> m(item_columns());
        m.set_rows(basket());
        QCOMPARE(column_texts(m, 0), (QStringList{"banana", "Apple", "cherry", "apple"}));
        m.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(column_texts(m, 0), names);
        // row_at() counts in the sorted order, so a row number taken from the view leads to the
        // row shown there.
        QCOMPARE(m.row_at(0).name, names.front());
        // New rows keep the chosen order.
        m.set_rows(basket());
        QCOMPARE(column_texts(m, 0), names);
    }

    void query_rows_sort_numbers_as_numbers_data() {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("shown");
        // Empty comes before numbers and numbers before text. 9 precedes 10 by value, while
        // "2.5kg" counts as text despite its leading digits. Sorting down turns the groups round
        // too, so the empty cell ends last.
        QTest::newRow("up: empty, numbers, then text")
            << false << QStringList{"", "9", "10", "2.5kg"};
        QTest::newRow("down") << true << QStringList{"2.5kg", "10", "9", ""};
    }
    void query_rows_sort_numbers_as_numbers() {
        QFETCH(bool, descending);
        QFETCH(QStringList, shown);
        TableModel<Row> m({field("qty", "Qty", 80)});
        m.set_rows(query_rows({Value(10), Value("2.5kg"), Value(), Value(9)}));
        m.sort(0, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(column_texts(m, 0), shown);
        QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Qty"));
        QCOMPARE(m.column_width(0), 80);
    }

    // A busy day passes 999 sales: the receipt column keeps the order they were given, a
    // voided mark after the number and other days as text would.
    void receipt_numbers_sort_in_the_order_given() {
        TableModel<Row> m({reference_field("ref", "Receipt", 130)});
        auto cols = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"ref"});
        Rows rows;
        for (const char* ref : {"S20261218-1000", "S20261217-1200", "S20261218-999 (voided)",
                                "S20261218-001", "R20261218-002", "S20261218-1001"})
            rows.emplace_back(cols, std::vector<Value>{Value(ref)});
        m.set_rows(rows);
        m.sort(0, Qt::AscendingOrder);
        // Plain text order would put 1000 and 1001 before 999, since "1" sorts before "9". The
        // letter and the day still decide first, so R leads and the 1200 of the day before
        // precedes 001.
        QCOMPARE(column_texts(m, 0),
                 (QStringList{"R20261218-002", "S20261217-1200", "S20261218-001",
                              "S20261218-999 (voided)", "S20261218-1000", "S20261218-1001"}));
    }

    void selection_follows_its_row_through_a_sort() {
        TableModel<Item> m(item_columns());
        m.set_rows(basket());
        // Row 2 is cherry, column 1 its price. Sorted by price it lies second, after apple at 1,
        // so the index must move to row 1. Views keep their selection in persistent indexes, which
        // stay right only if the model updates them when it sorts.
        QPersistentModelIndex cherry = m.index(2, 1);
        m.sort(1, Qt::AscendingOrder);
        QCOMPARE(cherry.row(), 1);
        QCOMPARE(cherry.column(), 1);
        QCOMPARE(cherry.data().toString(), QString("2"));
    }

    void a_long_history_formats_only_what_is_shown() {
        const int n = 100000;
        // The column functions hold references to these counters, so they are declared before the
        // model and outlive it.
        int texts = 0, keys = 0;
        TableModel<Item> m({{"Item",
                             [&](const Item& i) {
                                 ++texts;
                                 return i.name;
                             },
                             [&](const Item& i) {
                                 ++keys;
                                 return SortKey(i.price);
                             }}});
        std::vector<Item> rows;
        rows.reserve(n);
        // 7919 shares no factor with 100000, so each price from 0 to 99999 occurs exactly once, in
        // scattered order. That is why the top row below must be n - 1 and the bottom one 0. The
        // largest product, about 792 million, still fits an int.
        for (int i = 0; i < n; ++i)
            rows.push_back({QString("sale %1").arg(i), double((i * 7919) % n)});
        m.set_rows(std::move(rows));
        QCOMPARE(m.rowCount(), n);
        QCOMPARE(texts, 0);
        // One key a row per sort, not one a comparison.
        m.sort(0, Qt::DescendingOrder);
        QCOMPARE(keys, n);
        QCOMPARE(texts, 0);
        QCOMPARE(m.row_at(0).price, double(n - 1));
        QCOMPARE(m.row_at(n - 1).price, 0.0);
        // Reading one cell makes the one text counted below; row_at() reads the struct and calls
        // no column function.
        QCOMPARE(m.index(0, 0).data().toString(), m.row_at(0).name);
        QCOMPARE(texts, 1);
    }

    void a_view_sorts_when_its_heading_is_clicked() {
        // Made with new because the view becomes its parent, as checked below, and deletes it when
        // the page goes.
        auto* m = new TableModel<Item>(item_columns());
        m->set_rows(basket());
        QWidget page;
        QTreeView* view = table_view(&page, m);
        QCOMPARE(m->parent(), view);
        // Shown as loaded until someone sorts.
        QCOMPARE(m->sort_column(), -1);
        // item_columns() names no width, so this is the default.
        QCOMPARE(view->columnWidth(0), 120);
        // Takes the same way as a click on the heading: the view ends up calling the model's
        // sort().
        view->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(m->sort_column(), 1);
        QCOMPARE(column_texts(*m, 0).front(), QString("Apple"));
    }
};

QTEST_MAIN(TableModelTest)
#include "table_model_test.moc"
