// The cart rules of the Sell tab, without a screen: stock guards, line arithmetic, the
// pharmacy notice and parked sales.
#include <QTest>

#include "ui/pos/cart_rules.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;

namespace {
// Builds a product as a fresh lookup would give it. The unit "pcs" reappears in the expected stock
// warnings, and fields not set here keep their defaults, which the drug class check below relies
// on.
SellProduct product(std::int64_t id, const std::string& name, double stock, double price = 1000,
                    const std::string& kind = "Product") {
    SellProduct p;
    p.id = id;
    p.name = name;
    p.stock = stock;
    p.price = price;
    p.unit = "pcs";
    p.kind = kind;
    return p;
}
// Turns "no message" into an empty string, so a table can write "" where nothing should be said.
QString q(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }
}  // namespace

// addColumn and QFETCH need the type known to Qt's meta-type system. The macro specialises a Qt
// template, so it must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(SellProduct)

class CartRulesTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row adds `first` then `second` of one product; the stock guard counts the cart.
    void adding_counts_what_the_cart_holds_data() {
        QTest::addColumn<SellProduct>("p");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("warning");
        const SellProduct soap = product(1, "Soap", 5);
        // 3 + 3 = 6 is over 5, so the whole second add is refused. The line stays at 3 and is not
        // topped up to 5.
        QTest::newRow("3 then 3 of 5") << soap << 3.0 << 3.0 << 3.0 << "Only 5 pcs of Soap in stock.";
        // 3 + 2 = 5 uses the stock up exactly and is allowed.
        QTest::newRow("3 then 2 of 5") << soap << 3.0 << 2.0 << 5.0 << "";
        QTest::newRow("half a unit") << soap << 0.5 << 0.0 << 0.5 << "";
        // Zero and negative amounts add no line and give no warning.
        QTest::newRow("nothing and less") << soap << 0.0 << -2.0 << 0.0 << "";
        // A service has no stock limit: 7 + 5 = 12 goes through with a stock of 0.
        QTest::newRow("service past stock") << product(2, "Haircut", 0, 1000, "Service") << 7.0 << 5.0
                                            << 12.0 << "";
        QTest::newRow("more than stock at once") << soap << 6.0 << 0.0 << 0.0 << "Only 5 pcs of Soap in stock.";
    }
    void adding_counts_what_the_cart_holds() {
        QFETCH(SellProduct, p);
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(double, qty);
        QFETCH(QString, warning);
        Cart cart;
        QString said = q(add_to_cart(cart, p, first));
        // The second add is tried only if the first gave no warning; otherwise its result would
        // replace the message under test.
        if (said.isEmpty()) said = q(add_to_cart(cart, p, second));
        QCOMPARE(said, warning);
        QCOMPARE(cart.empty() ? 0.0 : cart[0].qty, qty);
        // Two adds of one product must share a line, never make a second one.
        QVERIFY(cart.size() <= 1);
    }

    void a_line_keeps_the_price_it_was_added_at() {
        Cart cart;
        add_to_cart(cart, product(1, "Soap", 10, 1500), 1);
        // The second add joins the existing line by product and its price of 2000 is ignored: (1 +
        // 2) x 1500 = 4500.
        add_to_cart(cart, product(1, "Soap", 10, 2000), 2);  // price changed in between
        QCOMPARE(cart.size(), std::size_t(1));
        QCOMPARE(cart[0].unit_price, 1500.0);
        QCOMPARE(cart[0].line_total, 4500.0);
        // product() sets no drug class, so the line falls back to "OTC".
        QCOMPARE(QString::fromStdString(cart[0].drug_class), QString("OTC"));
    }

    void setting_a_quantity_data() {
        QTest::addColumn<double>("qty");
        QTest::addColumn<bool>("fresh");  // the product still exists
        QTest::addColumn<double>("stock");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("warning");
        QTest::newRow("within stock") << 4.0 << true << 4.0 << 1 << "";
        QTest::newRow("above stock") << 5.0 << true << 4.0 << 1 << "Only 4 pcs of Soap in stock.";
        // Going from 3 to 2 is a decrease, but 2 is still above the 1 in stock, so it is refused
        // and the line keeps 3.
        QTest::newRow("a decrease still above the stock now") << 2.0 << true << 1.0 << 1
                                                             << "Only 1 pcs of Soap in stock.";
        QTest::newRow("zero removes") << 0.0 << true << 4.0 << 0 << "";
        // Without a current product there is nothing to check against, so 50 is accepted even
        // though the row gives a stock of 0.
        QTest::newRow("room charge is never checked") << 50.0 << false << 0.0 << 1 << "";
    }
    void setting_a_quantity() {
        QFETCH(double, qty);
        QFETCH(bool, fresh);
        QFETCH(double, stock);
        QFETCH(int, lines);
        QFETCH(QString, warning);
        Cart cart;
        add_to_cart(cart, product(1, "Soap", 10, 250), 3);
        std::optional<SellProduct> now;
        // The price 999 differs from the line's 250 on purpose: setting 4 must give 1000, which
        // shows that the line's own price is used.
        if (fresh) now = product(1, "Soap", stock, 999);
        QCOMPARE(q(set_line_qty(cart, 0, qty, now)), warning);
        QCOMPARE(int(cart.size()), lines);
        if (lines == 1) {
            // A refused change leaves the quantity at the 3 first added and the total at 750.
            const double kept = warning.isEmpty() ? qty : 3.0;
            QCOMPARE(cart[0].qty, kept);
            QCOMPARE(cart[0].line_total, 250 * kept);
        }
    }

    void pharmacy_notice_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("generic");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("notice");
        // The class is POM, yet the antibiotic notice is expected, so that one takes precedence
        // over the prescription notice.
        QTest::newRow("antibiotic by generic name") << "Amoxil 250" << "Amoxicillin" << "POM"
            << "AWaRe: Access antibiotic — confirm a prescription where appropriate.";
        QTest::newRow("prescription only") << "Diazepam" << "" << "Controlled"
            << "℞ Prescription-only / controlled — record the prescriber.";
        QTest::newRow("over the counter") << "Panadol" << "Paracetamol" << "" << "";
    }
    void pharmacy_notice() {
        QFETCH(QString, name);
        QFETCH(QString, generic);
        QFETCH(QString, cls);
        QFETCH(QString, notice);
        // The full name is needed because this slot is also called pharmacy_notice and would hide
        // the function.
        QCOMPARE(QString::fromStdString(duvarin::ui::pharmacy_notice(name.toStdString(), generic.toStdString(),
                                                        cls.toStdString())),
                 notice);
    }

    void parking_two_and_resuming_the_first_parks_the_open_cart() {
        Session s;
        auto lines = [](int n) {
            Cart c;
            // Ids differ from line to line; with a single id the adds would merge into one line.
            for (int i = 0; i < n; ++i) add_to_cart(c, product(i + 1, "P" + std::to_string(i), 9), 1);
            return c;
        };
        s.cart = lines(3);
        QVERIFY(!park_sale(s, "Mama Rose", "10:15"));
        s.cart = lines(1);
        // No customer name is given, and the parked sale is expected under "Walk-in".
        QVERIFY(!park_sale(s, "", "10:15"));
        QCOMPARE(s.held.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(s.held[0].label), QString("10:15 · 3 item(s)"));
        QCOMPARE(QString::fromStdString(s.held[1].label), QString("10:15 · 1 item(s)"));
        QCOMPARE(QString::fromStdString(s.held[1].customer), QString("Walk-in"));
        QVERIFY(s.cart.empty());

        s.cart = lines(2);
        // Position 0 holds Mama Rose's three lines. They move to the cart while the two open lines
        // are parked at the end of the list, so the count stays 2 and position 1 is now the sale
        // labelled 10:20.
        Resumed r = resume_sale(s, 0, "Walk-in", "10:20");
        QVERIFY(!r.refusal);
        QCOMPARE(QString::fromStdString(*r.customer), QString("Mama Rose"));
        QCOMPARE(s.cart.size(), std::size_t(3));
        QCOMPARE(s.held.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(s.held[1].label), QString("10:20 · 2 item(s)"));
        s.cart.clear();
        QVERIFY(!park_sale(s, "x", "10:30"));  // an empty cart parks nothing
        QCOMPARE(s.held.size(), std::size_t(2));
        // A position past the end returns no customer instead of reading outside the list.
        QVERIFY(!resume_sale(s, 7, "", "10:30").customer);
    }

    void parking_and_resuming_are_refused_while_a_table_is_served() {
        Session s;
        add_to_cart(s.cart, product(1, "Tea", 9), 1);
        // The held sale is put in directly, so there is something to resume while a table is
        // active.
        s.held.push_back({"Walk-in", {}, "09:00 · 0 item(s)"});
        s.active_tab_id = 4;
        QCOMPARE(q(park_sale(s, "", "10:00")), QString("Hold the table first."));
        QCOMPARE(q(resume_sale(s, 0, "", "10:00").refusal), QString("Hold the table first."));
        // A refusal moves nothing: the cart and the held list are as they were.
        QCOMPARE(s.cart.size(), std::size_t(1));
        QCOMPARE(s.held.size(), std::size_t(1));
    }

    // A parked sale that cannot be kept on this computer is still parked, and the cashier
    // is told it lasts only as long as the program.
    void a_parked_sale_that_cannot_be_kept_stays_in_memory() {
        Session s;
        // The folder does not exist, so writing the file fails.
        s.parked_file = "/nonexistent-folder/till.db.parked.json";
        add_to_cart(s.cart, product(1, "Tea", 9), 1);
        // Here the returned text is a warning, not a refusal: the cart is emptied and the sale is
        // held. A caller cannot take a message from park_sale to mean that nothing was parked.
        QCOMPARE(q(park_sale(s, "", "10:00")),
                 QString("Could not save the parked sales on this computer. They are kept only "
                         "until the program closes."));
        QVERIFY(s.cart.empty());
        QCOMPARE(s.held.size(), std::size_t(1));
        // The sale comes back from memory although it never reached the disk.
        Resumed r = resume_sale(s, 0, "", "10:05");
        QCOMPARE(q(r.customer), QString("Walk-in"));
        QCOMPARE(s.cart.size(), std::size_t(1));
    }
};

QTEST_MAIN(CartRulesTest)
#include "cart_rules_test.moc"
