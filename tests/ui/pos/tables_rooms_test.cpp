// The Tables and Rooms tabs and the serving bar driven as a cashier would: tables opened,
// held and taken up again, orders that another till settled kept in the cart, the
// "Hold … first?" question before a served order is left, check-in and the folio.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/sales/tabs.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/pos/pos_page.h"
#include "ui/shell/app.h"
#include "ui/shell/pin_switch_dialog.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::add_product;
using duvarin::testing::line_for;
using Answer = DialogService::Answer;

// Lets an optional text be a data column, where no value stands for a cancelled prompt and differs
// from a prompt answered with blanks. It must stay outside the namespaces.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Each row of a list as "cell | cell | …".
QStringList rows_of(QTreeView* list) {
    // The cells are read through the model's display text, so the tests compare what the cashier
    // reads, with its currency and separators, and not the stored numbers.
    QStringList out;
    auto* m = list->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
        out << cells.join(" | ");
    }
    return out;
}

QStringList headings(QTreeView* list) {
    QStringList out;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        out << list->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

QStringList names(const Cart& cart) {
    // Writes a line as name and quantity. A whole quantity prints without decimals, so 2.0 gives
    // "Soda x2", while the unit price is left out of the comparison.
    QStringList out;
    for (const CartLine& l : cart)
        out << QString("%1 x%2").arg(QString::fromStdString(l.product_name)).arg(l.qty);
    return out;
}

// Every tab, room and sale as text: a refusal or a cancelled question leaves it as it was.
TableSnapshot snapshot() {
    // The session is not part of this: the cart, the served tab and the parked sales live in
    // memory, so tests that expect nothing to change check those apart from the snapshot.
    return snapshot_tables({"open_tabs", "rooms", "sales"});
}

}  // namespace

// Drives a page standing in the test window, with the session and the store open to direct
// changes. Any refresh replaces the page, so the helpers look widgets up by name at each use and a
// pointer kept across a click may belong to the old page. A test that changes the store or the
// cart behind the page has to call build before it reads the page.
class TablesRoomsTest : public ScreenHost {
    Q_OBJECT
    PosPage* page = nullptr;
    // Counts the page builds, so a test can show that an action caused no refresh at all.
    int builds = 0;
    std::int64_t soda = 0, chips = 0;

    // Builds the page as the window does; a refresh builds it again.
    void build() {
        // On a test's first build page is null, as init sets it. Later it is the page being
        // replaced.
        retire(page);
        ++builds;
        // The callback given to the page runs build again, so a refresh from inside the page also
        // moves the page pointer and the count that the tests read.
        page = new PosPage({session, {}, [this] { build(); }}, window());
        page->show();
    }
    // Has to come before any helper that reads the page: init builds none, because the tabs on
    // offer depend on the type of business.
    void open_business(const std::string& type) {
        world().set_up_business(type);
        build();
    }
    QString current_tab() {
        auto* tabs = find<QTabWidget>(page, "posTabs");
        // value gives an empty caption for an index out of range, so a missing tab shows up as a
        // failed comparison and not as a crash.
        return sub_tab_captions(tabs).value(tabs->currentIndex());
    }
    void show_tab(const QString& caption) {
        // Settles before the lookup, since a rebuild replaces the page and a tab widget found
        // earlier would belong to the old one.
        settle();
        auto* tabs = find<QTabWidget>(page, "posTabs");
        tabs->setCurrentIndex(sub_tab_index(tabs, caption));
    }
    void click_flat(const char* button) {
        // The button receives a real mouse press and release at its centre, so its own mouse
        // handling is tested as well.
        QTest::mouseClick(at<FlatButton>(page, button), Qt::LeftButton);
    }
    QStringList tables() {
        // Reading the list moves the page to the Tables tab. A test that wants to know where an
        // action left the cashier must call current_tab first. The same goes for rooms below.
        show_tab("🍽 Tables");
        return rows_of(at<QTreeView>(page, "tablesList"));
    }
    QStringList rooms() {
        show_tab("🛏 Rooms");
        return rows_of(at<QTreeView>(page, "roomsList"));
    }
    void pick(const char* list, const QString& first_cell) {
        select_row(at<QTreeView>(page, list), first_cell);
    }
    QString serving() {
        settle();
        // The bar exists just while a tab is served, so a missing label is a normal result here
        // and is returned as an empty text.
        auto* l = find<QLabel>(page, "servingLabel");
        return l ? l->text() : QString();
    }
    // Serves a table holding `stored`, with `cart` in the till.
    std::int64_t serve(const char* label, const Cart& stored, const Cart& cart) {
        // The tab goes to the store with one set of lines, the session remembers those as taken
        // up, and then the till gets its own cart. When the two differ, the difference is the
        // unwritten work. With stored Soda and a cart of Soda and Chips, Chips is what a hold
        // would save.
        auto id = open_tab(label, stored);
        session.serve(id, label, stored);
        session.cart = cart;
        build();
        return id;
    }
    // Reads the order from the store, not from the till. The tab must still be open, because the
    // result is dereferenced without a check; tests of a closed tab ask get_tab directly.
    Cart stored(std::int64_t tab) { return get_tab(tab)->items; }
    // Rings a product up on the Sell tab as a cashier does: its name and Enter.
    void ring_up(const QString& name) {
        show_tab("Sell");
        keys(page, "searchEntry", name, Qt::Key_Return);
    }
    // Takes up a table or a room's folio through its tab's button.
    void take_up(const QString& button, const QString& row) {
        // Any button other than the folio one is taken to be on the Tables tab. That includes
        // newTableButton, for which the row picked below has no part in the result.
        const bool room = button == "folioButton";
        show_tab(room ? "🛏 Rooms" : "🍽 Tables");
        // The row is picked after the tab is shown and before the click, because the button acts
        // on the selected row of the current page.
        pick(room ? "roomsList" : "tablesList", row);
        click(page, button);
    }
    void complete_with(const QString& amount) {
        at<QLineEdit>(page, "amountEntry")->setText(amount);
        click_flat("completeSaleButton");
    }

  private slots:
    // Runs before each test. One test object serves all of them, so its members keep the last
    // test's values until they are reset here. No page is built yet, which leaves the choice of
    // business to the test.
    void init() {
        open({.business = "", .user = SessionUser{"amina", "Amina N", "Cashier"}});
        // Both products are services, which the Sell tab does not limit by stock. The totals in
        // the tests come from these prices: two Soda and one Chips make 2 x 1,500 + 4,000 = 7,000.
        soda = add_product({.name = "Soda", .price = 1500, .stock = 50, .kind = "Service"});
        chips = add_product({.name = "Chips", .price = 4000, .stock = 50, .kind = "Service"});
        page = nullptr;
        builds = 0;
    }

    void tables_tab_lays_out_its_line_list_and_buttons() {
        open_business("Restaurant / Bar");
        show_tab("🍽 Tables");
        QCOMPARE(at<QLabel>(page, "tablesIntro")->text(),
                 QString("Open tables — hold an order per table, settle when they leave."));
        QCOMPARE(at<QPushButton>(page, "newTableButton")->text(), QString("➕  New table"));
        QCOMPARE(headings(at<QTreeView>(page, "tablesList")),
                 (QStringList{"Table / tab", "Items", "Total"}));
        QCOMPARE(at<QPushButton>(page, "openTableButton")->text(),
                 QString("▶  Open / add to selected"));
        QCOMPARE(at<QPushButton>(page, "discardTableButton")->text(),
                 QString("🗑  Close (discard)"));
        // Room folios are not tables.
        check_in(add_room("3", "Single", 50000), "Ann", 1);
        open_tab("Table 2", {line_for(soda, 1)});
        // The room, the folio and the table were written straight to the store, so the page has to
        // be built again to list them.
        build();
        QCOMPARE(tables(), QStringList{"Table 2 | 1 | UGX 1,500"});
        // Without a selection: a word for Open, nothing for Close.
        click(page, "openTableButton");
        click(page, "discardTableButton");
        QCOMPARE(shown().all(), QStringList{"Select a table first."});
    }

    // New table, held empty, filled, held again, taken up again.
    void a_new_table_is_held_and_taken_up_again() {
        open_business("Restaurant / Bar");
        show_tab("🍽 Tables");
        // Queued answer for the name prompt. Its outer blanks must go: the bar and the list below
        // both show plain "Table 5", and the blanks in the bar's text are its own.
        shown().texts = {QString("  Table 5 ")};
        click(page, "newTableButton");
        QCOMPARE(shown().of(Box::Text), QStringList{"Table name / number (e.g. Table 5):"});
        QCOMPARE(current_tab(), QString("Sell"));
        QCOMPARE(serving(), QString("  Serving:  Table 5  "));
        QCOMPARE(at<FlatButton>(page, "holdButton")->text(), QString("💾  Hold (save & close)"));
        click_flat("holdButton");
        QVERIFY(!session.active_tab_id);
        QCOMPARE(serving(), QString());
        // Holding an empty cart keeps the table open with no lines. It is not taken as a reason to
        // drop the table.
        QCOMPARE(tables(), QStringList{"Table 5 | 0 | UGX 0"});

        pick("tablesList", "Table 5");
        click(page, "openTableButton");
        QCOMPARE(serving(), QString("  Serving:  Table 5  "));
        // The cart is changed behind the page, so the build that follows is what makes the Sell
        // tab show it before the hold.
        session.cart = {line_for(soda, 2), line_for(chips, 1)};
        build();
        click_flat("holdButton");
        QVERIFY(session.cart.empty());
        // Items counts lines and not units: two Soda and one Chips are three units but two lines.
        QCOMPARE(tables(), QStringList{"Table 5 | 2 | UGX 7,000"});

        pick("tablesList", "Table 5");
        click(page, "openTableButton");
        QCOMPARE(current_tab(), QString("Sell"));
        QCOMPARE(names(session.cart), (QStringList{"Soda x2", "Chips x1"}));
        QCOMPARE(at<QLabel>(page, "totalLabel")->text(), QString("UGX 7,000"));
        QCOMPARE(rows_of(at<QTreeView>(page, "cartList")).size(), 2);
        QVERIFY(shown().of(Box::Warning).isEmpty());
    }

    void an_empty_or_cancelled_name_opens_nothing_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        // No value means the prompt was cancelled. The other two rows are prompts confirmed
        // without a usable name, and all three must end the same way.
        QTest::newRow("cancelled") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>("");
        QTest::newRow("blanks") << std::optional<QString>("   ");
    }
    void an_empty_or_cancelled_name_opens_nothing() {
        QFETCH(std::optional<QString>, answer);
        open_business("Restaurant / Bar");
        show_tab("🍽 Tables");
        shown().texts = {answer};
        // Taken after the page is ready, so an equal count later proves that the click did not
        // even refresh.
        const int before = builds;
        click(page, "newTableButton");
        QCOMPARE(duvarin::testing::count_rows("open_tabs"), 0);
        QCOMPARE(builds, before);
        QVERIFY(!session.active_tab_id);
    }

    // Another till settled or discarded the table being served: Hold keeps the order.
    void a_hold_after_another_till_closed_the_table_keeps_the_order_data() {
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("reopen");
        QTest::newRow("settled, opened as a new table") << true << true;
        QTest::newRow("settled, kept in the cart") << true << false;
        QTest::newRow("discarded, opened as a new table") << false << true;
        QTest::newRow("discarded, kept in the cart") << false << false;
    }
    void a_hold_after_another_till_closed_the_table_keeps_the_order() {
        QFETCH(bool, settled);
        QFETCH(bool, reopen);
        open_business("Restaurant / Bar");
        // The table holds one Soda in the store, while the till has two Chips more that the other
        // till never saw. These are the lines at risk when the table disappears.
        auto tab = serve("Table 4", {line_for(soda, 1)}, {line_for(soda, 1), line_for(chips, 2)});
        if (settled)
            settle_tab(tab, {.paid = 1500, .served_by = "other till"});
        else
            delete_tab(tab);
        // Taken after the other till has acted, so its sale or its discarded table is part of the
        // starting state and not a difference.
        const TableSnapshot before = snapshot();
        shown().answers = {reopen};
        click_flat("holdButton");
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"Table 4 was settled or closed on another till, so this order was "
                             "not saved to it. The order is still in the cart.\n\nOpen it as a "
                             "new table?"});
        // Serving ends whichever answer is given, because the table it pointed to is gone. A
        // second hold must not aim at the closed tab.
        QVERIFY(!session.active_tab_id);
        QCOMPARE(serving(), QString());
        if (reopen) {
            QVERIFY(session.cart.empty());
            // The new table gets the whole cart, 1,500 + 2 x 4,000 = 9,500, and not just the lines
            // added since it was taken up.
            QCOMPARE(tables(), QStringList{"Table 4 | 2 | UGX 9,500"});
        } else {
            // Declining writes nothing. The order stays as a cart tied to no table, which the
            // cashier can still sell or park.
            QCOMPARE(snapshot(), before);
            QCOMPARE(names(session.cart), (QStringList{"Soda x1", "Chips x2"}));
            QCOMPARE(at<QLabel>(page, "totalLabel")->text(), QString("UGX 9,500"));
        }
    }

    // Open on a table another till has just settled does nothing to the till.
    void opening_a_table_settled_elsewhere_loses_nothing() {
        open_business("Restaurant / Bar");
        auto other = open_tab("Table 2", {line_for(chips, 1)});
        auto served = serve("Table 1", {line_for(soda, 1)}, {line_for(soda, 1), line_for(chips, 1)});
        show_tab("🍽 Tables");
        pick("tablesList", "Table 2");
        // Settled after the row was picked, so the list on the page is out of date and the click
        // meets a tab that is no longer open. The click must therefore check the store before it
        // touches the served order.
        settle_tab(other, {.paid = 4000, .served_by = "other till"});
        const TableSnapshot before = snapshot();
        click(page, "openTableButton");
        QCOMPARE(shown().all(), QStringList{"That table is no longer open."});
        QCOMPARE(snapshot(), before);
        QCOMPARE(session.active_tab_id, std::optional<std::int64_t>(served));
        QCOMPARE(names(session.cart), (QStringList{"Soda x1", "Chips x1"}));
        // The list has been read again and Table 2 is gone. Table 1 shows its stored 1,500 and not
        // the cart's 5,500, because the added Chips were not held.
        QCOMPARE(rows_of(at<QTreeView>(page, "tablesList")),
                 QStringList{"Table 1 | 1 | UGX 1,500"});
    }

    void discarding_the_served_table_ends_serving() {
        open_business("Restaurant / Bar");
        auto kept = open_tab("Table 1", {line_for(chips, 1)});
        auto served = serve("Table 2", {line_for(soda, 1)}, {line_for(soda, 2)});
        show_tab("🍽 Tables");
        // Another table goes; the served one stays served.
        pick("tablesList", "Table 1");
        shown().answers = {true};
        click(page, "discardTableButton");
        QCOMPARE(shown().of(Box::Question), QStringList{"Close this table and discard its order?"});
        QVERIFY(!get_tab(kept));
        QCOMPARE(session.active_tab_id, std::optional<std::int64_t>(served));
        QCOMPARE(serving(), QString("  Serving:  Table 2  "));

        show_tab("🍽 Tables");
        pick("tablesList", "Table 2");
        // The row stays selected after a refusal, so the second click below needs no new pick.
        shown().answers = {false};
        click(page, "discardTableButton");
        QVERIFY(get_tab(served));
        shown().answers = {true};
        click(page, "discardTableButton");
        QVERIFY(!get_tab(served));
        QVERIFY(!session.active_tab_id);
        // Discarding the served table empties the till too, including the second Soda that was
        // never written. Lines left behind would become a walk-in cart for an order that was
        // thrown away.
        QVERIFY(session.cart.empty());
        QCOMPARE(serving(), QString());
        QCOMPARE(tables(), QStringList{});
    }

    // Leaving a served table with lines not written to it asks first.
    void new_table_and_open_ask_to_hold_first_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Answer>("answer");
        // Two buttons with three answers each give six rows. Both ways of leaving a table must
        // treat the answers alike.
        for (const char* b : {"newTableButton", "openTableButton"}) {
            QTest::addRow("%s, yes", b) << b << Answer::Yes;
            QTest::addRow("%s, no", b) << b << Answer::No;
            QTest::addRow("%s, cancelled", b) << b << Answer::Cancelled;
        }
    }
    void new_table_and_open_ask_to_hold_first() {
        QFETCH(QString, button);
        QFETCH(Answer, answer);
        open_business("Restaurant / Bar");
        auto other = open_tab("Table 2", {line_for(chips, 3)});
        auto served = serve("Table 1", {line_for(soda, 1)}, {line_for(soda, 1), line_for(chips, 1)});
        show_tab("🍽 Tables");
        pick("tablesList", "Table 2");
        // Taken with the setup complete, so on a cancel it also proves that no new table was
        // opened before the question.
        const TableSnapshot before = snapshot();
        // The name is queued for both buttons, but just the new table is checked against it.
        shown().texts = {QString("Table 9")};
        shown().choices = {answer};
        click(page, button);
        QCOMPARE(shown().of(Box::Question), QStringList{"Hold Table 1 first?"});
        if (answer == Answer::Cancelled) {
            QCOMPARE(snapshot(), before);
            QCOMPARE(session.active_tab_id, std::optional<std::int64_t>(served));
            QCOMPARE(names(session.cart), (QStringList{"Soda x1", "Chips x1"}));
            return;
        }
        // Yes writes the cart to Table 1 before it is left. No leaves the stored Soda as it was,
        // and the Chips line is dropped with the cart.
        QCOMPARE(names(stored(served)),
                 answer == Answer::Yes ? (QStringList{"Soda x1", "Chips x1"}) : QStringList{"Soda x1"});
        QCOMPARE(current_tab(), QString("Sell"));
        if (button == "newTableButton") {
            QCOMPARE(serving(), QString("  Serving:  Table 9  "));
            // The new table starts with no lines, so nothing from Table 1 can be charged to it,
            // whether it was held or not.
            QVERIFY(session.cart.empty());
        } else {
            QCOMPARE(session.active_tab_id, std::optional<std::int64_t>(other));
            QCOMPARE(names(session.cart), QStringList{"Chips x3"});
        }
    }

    // Nothing unwritten, nothing asked: the served table's own lines are stored.
    void leaving_a_table_as_taken_up_asks_nothing() {
        open_business("Restaurant / Bar");
        // The same lines are in the store and in the till. No answer is queued, since leaving now
        // loses nothing and must not ask.
        auto served = serve("Table 1", {line_for(soda, 1)}, {line_for(soda, 1)});
        shown().texts = {QString("Table 9")};
        show_tab("🍽 Tables");
        click(page, "newTableButton");
        QVERIFY(shown().of(Box::Question).isEmpty());
        QCOMPARE(serving(), QString("  Serving:  Table 9  "));
        QCOMPARE(names(stored(served)), QStringList{"Soda x1"});
    }

    void rooms_tab_lays_out_and_adds_rooms() {
        open_business("Hotel / Guesthouse");
        show_tab("🛏 Rooms");
        QCOMPARE(at<QLabel>(page, "roomsIntro")->text(),
                 QString("Rooms — check guests in and out; charges post to the room folio."));
        QCOMPARE(at<QPushButton>(page, "addRoomButton")->text(), QString("➕  Add room"));
        QCOMPARE(headings(at<QTreeView>(page, "roomsList")),
                 (QStringList{"Room", "Type", "Rate / night", "Status"}));
        QCOMPARE(at<QPushButton>(page, "checkInButton")->text(), QString("🔑  Check in"));
        QCOMPARE(at<QPushButton>(page, "folioButton")->text(),
                 QString("🧾  Folio / add charges && check out"));  // shown with one &

        // The answers are used in the order of the prompts: number, type, rate.
        shown().texts = {QString("12"), QString("Double"), QString("80,000")};
        click(page, "addRoomButton");
        QCOMPARE(shown().of(Box::Text),
                 (QStringList{"Room number:", "Room type (e.g. Double):", "Nightly rate (UGX):"}));
        // A blank type and a blank rate are accepted, and the rate becomes 0. This differs from
        // the unreadable rate further down, which stops the room from being added.
        shown().texts = {QString("2"), QString(""), QString("")};
        click(page, "addRoomButton");
        QCOMPARE(rooms(), (QStringList{"12 | Double | UGX 80,000 | Vacant", "2 |  | UGX 0 | Vacant"}));

        // An unreadable rate is refused, not stored as 0.
        const TableSnapshot before = snapshot();
        shown().clear();
        shown().texts = {QString("7"), QString("Single"), QString("fifty")};
        click(page, "addRoomButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{"Nightly rate must be a number."});
        QCOMPARE(snapshot(), before);
        // A cancel at the first prompt ends the whole sequence, so no room is stored with just
        // part of its details.
        shown().texts = {std::optional<QString>()};
        click(page, "addRoomButton");
        QCOMPARE(snapshot(), before);
    }

    void check_in_reads_the_nights_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("nights");
        QTest::newRow("2.7") << "2.7" << 2;
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("not a number") << "x" << 1;
        QTest::newRow("3") << "3" << 3;
    }
    void check_in_reads_the_nights() {
        QFETCH(QString, typed);
        QFETCH(int, nights);
        open_business("Hotel / Guesthouse");
        auto room = add_room("12", "Double", 80000);
        set_room_status(room, "Needs cleaning");  // taken like a vacant room
        // The room and its status were set in the store, so the page must be built again before
        // the row can be picked.
        build();
        show_tab("🛏 Rooms");
        pick("roomsList", "12");
        shown().texts = {QString("Test Guest"), typed};
        click(page, "checkInButton");
        QCOMPARE(shown().of(Box::Text), (QStringList{"Guest name:", "Number of nights:"}));
        QCOMPARE(shown().of(Box::Info),
                 QStringList{QString("Test Guest checked into room 12 (%1 night(s)).").arg(nights)});
        auto folio = list_tabs("Room");
        QCOMPARE(folio.size(), std::size_t{1});
        // The stay is charged to the folio at check-in, with the nights as read: 2.7 becomes 2, so
        // the total is 160,000.
        QCOMPARE(folio[0].total, 80000.0 * nights);
        QCOMPARE(folio[0].label, std::string("Room 12 — Test Guest"));
        // Checked before rooms is called, because that helper switches to the Rooms tab itself.
        QCOMPARE(current_tab(), QString("Sell"));
        QCOMPARE(rooms(), QStringList{"12 | Double | UGX 80,000 | Occupied"});
    }

    void an_occupied_room_is_refused_before_any_question() {
        open_business("Hotel / Guesthouse");
        auto room = add_room("12", "Double", 80000);
        check_in(room, "First Guest", 1);
        build();
        show_tab("🛏 Rooms");
        // No row is selected yet, so the check for a selection comes before the check for an
        // occupied room.
        click(page, "checkInButton");
        QCOMPARE(shown().all(), QStringList{"Select a room first."});
        shown().clear();
        const TableSnapshot before = snapshot();
        pick("roomsList", "12");
        // These answers are queued as bait. Both must still be there after the click, which proves
        // that the refusal came before the first prompt.
        shown().texts = {QString("Second Guest"), QString("1")};
        click(page, "checkInButton");
        QCOMPARE(shown().all(), QStringList{"That room is occupied — use Folio / check out."});
        QCOMPARE(shown().texts.size(), std::size_t{2});
        QCOMPARE(snapshot(), before);
    }

    // The folio taken up, a charge added, the sale completed on the Sell tab.
    void completing_a_folio_checks_the_guest_out() {
        open_business("Hotel / Guesthouse");
        auto room = add_room("12", "Double", 80000);
        add_room("14", "Single", 50000);
        auto folio = check_in(room, "Test Guest", 1);
        build();
        show_tab("🛏 Rooms");
        // Room 14 is vacant and has no folio, so the button must refuse it and leave the till
        // alone.
        pick("roomsList", "14");
        click(page, "folioButton");
        QCOMPARE(shown().all(), QStringList{"No open folio — check the guest in first."});
        pick("roomsList", "12");
        click(page, "folioButton");
        QCOMPARE(current_tab(), QString("Sell"));
        QCOMPARE(serving(), QString("  Serving:  Room 12 — Test Guest  "));
        QCOMPARE(at<QLineEdit>(page, "customerEntry")->text(), QString("Test Guest"));
        // The charge is added to the folio's own line: 80,000 + 2 x 1,500 = 83,000, the amount
        // paid below.
        session.cart.push_back(line_for(soda, 2));
        build();
        at<QLineEdit>(page, "amountEntry")->setText("83,000");
        click_flat("completeSaleButton");
        QVERIFY(!get_tab(folio));
        QVERIFY(!session.active_tab_id);
        // Completing the folio's sale does three things together: it closes the tab, frees the
        // till and marks the room for cleaning, not vacant. Room 14 keeps its status.
        QCOMPARE(rooms(), (QStringList{"12 | Double | UGX 80,000 | Needs cleaning",
                                       "14 | Single | UGX 50,000 | Vacant"}));
        // The count is filtered by guest and total, so it also proves that the sale carries the
        // guest's name and covers the stay as well as the Soda.
        QCOMPARE(duvarin::testing::count_rows("sales", "customer_name='Test Guest' AND total=83000"), 1);
        QVERIFY(list_tabs("Room").empty());
    }

    // Folio also asks before a served order with unwritten lines is left.
    void folio_asks_to_hold_the_served_table_first() {
        open_business("Hotel / Guesthouse");
        auto room = add_room("12", "Double", 80000);
        auto folio = check_in(room, "Test Guest", 1);
        // This tab has no stored lines, so the single Soda in the till is all unwritten. The
        // question must come although the tab served is a table and the one being opened is a
        // folio.
        auto served = serve("Bar tab", {}, {line_for(soda, 1)});
        show_tab("🛏 Rooms");
        pick("roomsList", "12");
        shown().choices = {Answer::Yes};
        click(page, "folioButton");
        QCOMPARE(shown().of(Box::Question), QStringList{"Hold Bar tab first?"});
        // Both results are needed: the order left behind is saved to its own tab, and the folio is
        // then the one served.
        QCOMPARE(names(stored(served)), QStringList{"Soda x1"});
        QCOMPARE(session.active_tab_id, std::optional<std::int64_t>(folio));
    }

    // The table or folio being served, taken up again with a line added and held first:
    // the Sell tab serves the order just held, so Hold keeps the line and completing
    // charges it.
    void taking_up_the_served_tab_again_serves_what_was_held_data() {
        QTest::addColumn<QString>("business");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("total");
        const QStringList table{"Soda x1", "Chips x1"};
        // A folio starts with the stay itself as a line, named after the room and its type. With
        // Chips that makes 80,000 + 4,000 = 84,000.
        const QStringList folio{"Room 12 — Double (1 night(s)) x1", "Chips x1"};
        QTest::newRow("table, held") << "Restaurant / Bar" << "openTableButton" << "Table 2"
                                     << "Table 2" << false << table << "UGX 5,500";
        QTest::newRow("table, completed") << "Restaurant / Bar" << "openTableButton" << "Table 2"
                                          << "Table 2" << true << table << "UGX 5,500";
        QTest::newRow("folio, held") << "Hotel / Guesthouse" << "folioButton" << "12"
                                     << "Room 12 — Test Guest" << false << folio << "UGX 84,000";
        QTest::newRow("folio, completed") << "Hotel / Guesthouse" << "folioButton" << "12"
                                          << "Room 12 — Test Guest" << true << folio << "UGX 84,000";
    }
    void taking_up_the_served_tab_again_serves_what_was_held() {
        QFETCH(QString, business);
        QFETCH(QString, button);
        QFETCH(QString, row);
        QFETCH(QString, label);
        QFETCH(bool, complete);
        QFETCH(QStringList, order);
        QFETCH(QString, total);
        const bool room = button == "folioButton";
        // Opened before the page is built below, so the first build already lists it.
        const std::int64_t tab = room ? check_in(add_room("12", "Double", 80000), "Test Guest", 1)
                                      : open_tab("Table 2", {line_for(soda, 1)});
        open_business(business.toStdString());
        // Taken up with an empty till, so no question is expected and no answer is queued until
        // the second time.
        take_up(button, row);
        ring_up("Chips");
        shown().choices = {Answer::Yes};
        // The hold changes the very tab that is then taken up. An order read before the hold would
        // lack Chips, and holding that again would wipe the line from the store, so the tab must
        // be read after it.
        take_up(button, row);
        QCOMPARE(shown().of(Box::Question), QStringList{"Hold " + label + " first?"});
        QCOMPARE(names(stored(tab)), order);
        QCOMPARE(session.active_tab_id, std::optional<std::int64_t>(tab));
        QCOMPARE(current_tab(), QString("Sell"));
        // The cashier goes on typing or scanning at once.
        settle();
        QCOMPARE(window()->focusWidget(), at<QWidget>(page, "searchEntry"));
        QCOMPARE(serving(), "  Serving:  " + label + "  ");
        QCOMPARE(names(session.cart), order);
        QCOMPARE(at<QLabel>(page, "totalLabel")->text(), total);
        if (complete) {
            // Works on a copy, because total is still needed whole below. There remove changes it
            // in place, from "UGX 5,500" to 5500, to fit the query.
            complete_with(QString(total).remove("UGX "));
            QVERIFY(!get_tab(tab));
            QCOMPARE(duvarin::testing::count_rows(
                         "sales", "total=" + total.remove("UGX ").remove(",").toStdString()),
                     1);
        } else {
            // A second hold straight after the tab was taken up must write back the same lines,
            // with Chips neither lost nor doubled.
            click_flat("holdButton");
            QCOMPARE(names(stored(tab)), order);
        }
    }

    // A walk-in cart (lines while no tab is served) before a tab is taken up: the cashier
    // adds it to the tab, parks it, or cancels with nothing changed.
    void a_walk_in_cart_is_added_parked_or_kept_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("tab_lines");
        QTest::addColumn<QStringList>("added");  // the cart when the walk-in lines are added
        QTest::addColumn<QString>("added_total");
        const QString room_line = "Room 12 — Double (1 night(s)) x1";
        // One entry for each way of taking up a tab, with the tab's stored lines and the cart
        // expected once the walk-in lines are added. For Table 2, the stored two Soda and the
        // walk-in one become three: 3 x 1,500 + 4,000 = 8,500. For the folio it is 80,000 + 5,500.
        const struct {
            const char* button;
            const char* tab;
            QStringList lines, added;
            const char* added_total;
        } buttons[] = {
            {"newTableButton", "Table 9", {}, {"Soda x1", "Chips x1"}, "UGX 5,500"},
            // The tab's Soda line is raised, not doubled.
            {"openTableButton", "Table 2", {"Soda x2"}, {"Soda x3", "Chips x1"}, "UGX 8,500"},
            {"folioButton", "Room 12 — Test Guest", {room_line},
             {room_line, "Soda x1", "Chips x1"}, "UGX 85,500"}};
        // Three buttons with three answers make nine rows.
        for (const auto& b : buttons) {
            for (auto [answer, name] : {std::pair{Answer::Yes, "added"}, {Answer::No, "parked"},
                                        {Answer::Cancelled, "cancelled"}})
                QTest::addRow("%s, %s", b.button, name)
                    << b.button << answer << b.tab << b.lines << b.added << b.added_total;
        }
    }
    void a_walk_in_cart_is_added_parked_or_kept() {
        QFETCH(QString, button);
        QFETCH(Answer, answer);
        QFETCH(QString, tab);
        QFETCH(QStringList, tab_lines);
        QFETCH(QStringList, added);
        QFETCH(QString, added_total);
        // Stops the clock until the end of the test, because a parked sale is labelled with the
        // time it was parked.
        clock::FixedClock at_10_15("2026-03-04T10:15:00");
        const bool room = button == "folioButton";
        if (room)
            check_in(add_room("12", "Double", 80000), "Test Guest", 1);
        else
            open_tab("Table 2", {line_for(soda, 2)});
        open_business(room ? "Hotel / Guesthouse" : "Restaurant / Bar");
        // Rung up while no tab is served, so these lines belong to no table or room and exist just
        // in the session.
        ring_up("Soda");
        ring_up("Chips");
        const QStringList walk_in{"Soda x1", "Chips x1"};
        // The walk-in lines are not in the snapshot. A cancel is therefore checked in two parts:
        // the store here, the cart and the parked sales below.
        const TableSnapshot before = snapshot();
        shown().texts = {QString("Table 9")};
        shown().choices = {answer};
        take_up(button, room ? "12" : "Table 2");
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"The cart holds 2 line(s) not on any table or room. Add them to " +
                             tab + ", park them as a sale, or cancel?"});
        QCOMPARE(shown().buttons.size(), std::size_t(1));
        // The two choices are named on the buttons with the tab's own label. Cancelling is not
        // among the listed captions.
        QCOMPARE(shown().buttons[0], (QStringList{"Add them to " + tab, "Park them"}));
        if (answer == Answer::Cancelled) {
            // For the new table this also proves that the table was not created before the
            // question was answered.
            QCOMPARE(snapshot(), before);
            QVERIFY(!session.active_tab_id);
            QCOMPARE(names(session.cart), walk_in);
            QVERIFY(session.held.empty());
            return;
        }
        QCOMPARE(current_tab(), QString("Sell"));
        QCOMPARE(serving(), "  Serving:  " + tab + "  ");
        // The tab's stored order is untouched either way; added lines wait for a hold.
        QCOMPARE(names(stored(*session.active_tab_id)), tab_lines);
        if (answer == Answer::Yes) {
            QCOMPARE(names(session.cart), added);
            QCOMPARE(at<QLabel>(page, "totalLabel")->text(), added_total);
            QVERIFY(session.held.empty());
        } else {
            // The till shows the tab's own lines alone. The walk-in lines have moved to one parked
            // sale, so they are neither lost nor charged to the tab.
            QCOMPARE(names(session.cart), tab_lines);
            QCOMPARE(session.held.size(), std::size_t(1));
            QCOMPARE(session.held[0].label, std::string("10:15 · 2 item(s)"));
            QCOMPARE(session.held[0].customer, std::string("Walk-in"));
            QCOMPARE(names(session.held[0].cart), walk_in);
        }
    }
};

// Sign-out and the PIN switch through the window's own buttons.
class HandOverTest : public ScreenHost {
    Q_OBJECT
    std::int64_t soda = 0, tab = 0;

    // Works on the app's own session. The store has one Soda and the till two, so the stored
    // quantity later tells whether the order was held: 2 when it was, 1 when not.
    void serve_with_unwritten_line() {
        tab = open_tab("Table 3", {line_for(soda, 1)});
        app->session.serve(tab, "Table 3", get_tab(tab)->items);
        app->session.cart = {line_for(soda, 2)};
        // The session was changed directly, so the page is drawn again to show the served tab
        // before a button is clicked.
        app->rerender(Page::PointOfSale);
        settle();
    }
    QString serving() {
        settle();
        auto* l = find<QLabel>(app->content_area(), "servingLabel");
        return l ? l->text() : QString();
    }

  private slots:
    void init() {
        // The app started below has its own window, so the host's is not shown.
        open({.business = "Restaurant / Bar", .show = false});
        world().add_account("amos", "secret-1", "Cashier", "", "1234");
        world().add_account("joy", "secret-2", "Cashier", "", "5678");
        soda = add_product({.name = "Soda", .price = 1500, .stock = 50, .kind = "Service"});
        // The app must be running before the order is set up, because the served tab and the cart
        // are placed in its session.
        start_app("amos", "secret-1");
        serve_with_unwritten_line();
    }

    // The cancelled answer has a test of its own, since it is the one that leaves the user signed
    // in.
    void sign_out_asks_to_hold_first_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("stored_qty");
        QTest::newRow("yes") << Answer::Yes << 2;
        QTest::newRow("no") << Answer::No << 1;
    }
    void sign_out_asks_to_hold_first() {
        QFETCH(Answer, answer);
        QFETCH(int, stored_qty);
        shown().choices = {answer};
        QTest::mouseClick(find<QLabel>(app.get(), "signOutButton"), Qt::LeftButton);
        settle();
        QCOMPARE(shown().of(Box::Question), QStringList{"Hold Table 3 first?"});
        // With either answer the user is gone and the till is empty, so the next person does not
        // start with this order. Just the stored quantity depends on the answer.
        QVERIFY(!app->session.user);
        QVERIFY(app->session.cart.empty());
        QCOMPARE(get_tab(tab)->items.size(), std::size_t(1));
        QCOMPARE(get_tab(tab)->items[0].qty, double(stored_qty));
    }

    void a_cancelled_sign_out_keeps_the_till() {
        shown().choices = {Answer::Cancelled};
        QTest::mouseClick(find<QLabel>(app.get(), "signOutButton"), Qt::LeftButton);
        settle();
        QCOMPARE(app->session.user->username, std::string("amos"));
        // The unwritten second Soda is still in the till and still unwritten in the store, so the
        // cashier can go on where they stopped.
        QCOMPARE(app->session.cart.size(), std::size_t(1));
        QCOMPARE(app->session.cart[0].qty, 2.0);
        QCOMPARE(serving(), QString("  Serving:  Table 3  "));
        QCOMPARE(get_tab(tab)->items[0].qty, 1.0);
    }

    // Held first, the PIN switch then cancelled: the page shows the freed till.
    void pin_switch_holds_first() {
        shown().choices = {Answer::Yes};
        QTest::mouseClick(find<QLabel>(app.get(), "pinSwitchButton"), Qt::LeftButton);
        settle();
        QCOMPARE(shown().of(Box::Question), QStringList{"Hold Table 3 first?"});
        QCOMPARE(get_tab(tab)->items[0].qty, 2.0);
        // The till is already freed while the PIN dialog is still open. Closing the dialog does
        // not undo the hold.
        QVERIFY(!app->session.active_tab_id);
        QCOMPARE(serving(), QString());
        auto* d = find<PinSwitchDialog>(app.get(), "pinSwitchDialog");
        QVERIFY(d);
        // Leaves the dialog without a PIN, so the user who was signed in stays.
        d->reject();
        settle();
        QCOMPARE(app->session.user->username, std::string("amos"));
    }

    void a_cancelled_pin_switch_opens_no_dialog() {
        shown().choices = {Answer::Cancelled};
        QTest::mouseClick(find<QLabel>(app.get(), "pinSwitchButton"), Qt::LeftButton);
        settle();
        // The question comes before the dialog, so a cancel must end the switch with no dialog
        // created.
        QVERIFY(!find<PinSwitchDialog>(app.get(), "pinSwitchDialog"));
        QCOMPARE(serving(), QString("  Serving:  Table 3  "));
        QCOMPARE(app->session.cart[0].qty, 2.0);
    }
};

// QTEST_MAIN runs a single class, so two classes in one program need a main of their own. The
// application object comes first because widgets cannot exist without it.
int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    int failed = 0;
    {
        TablesRoomsTest t;
        // qExec returns the number of failed tests. Adding both results makes the program report
        // failure when either class fails, and the second class still runs after a failure in the
        // first. The inner blocks destroy each test object before the next one is made.
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        HandOverTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed;
}

#include "tables_rooms_test.moc"
