// The Sell tab at the counter's display sizes, for every business type: the cart with its
// Total column, the cart's buttons, the total to pay, the amount received and "Complete
// sale" in sight, the quick-tap prices whole, nothing scrolling sideways; after a sale the
// receipt's actions in sight.
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/sales/sale.h"
#include "core/store/settings.h"
#include "tests/support/shop.h"
#include "tests/ui/support/fit_check.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/pos/quick_tap_button.h"
#include "ui/pos/sell_tab.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

Q_DECLARE_METATYPE(duvarin::ui::testing::Reach)

namespace {

// The faults, each named in the log when there are any.
QStringList named(const QStringList& faults) {
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    return faults;
}

// What a cashier needs in sight while selling.
const QStringList kSelling = {"searchEntry", "cartList",     "minusButton",  "plusButton",
                              "qtyButton",   "removeButton", "clearButton",  "parkButton",
                              "parkedCombo", "resumeButton", "totalLabel",   "amountEntry",
                              "changeLabel", "completeSaleButton"};

// Long names and prices of hundreds of thousands, as a real shop has.
const struct {
    const char* name;
    double price;
} kStock[] = {{"Cooking oil Golden Fry 5 litres", 48500}, {"Sugar Kakira 1kg", 4500},
              {"Rice Super Pakistani 5kg", 24000},        {"Bread (sliced) Hot Loaf", 5000},
              {"Milk Fresh Dairy 500ml", 2000},           {"Soap bar Mukwano 800g", 3500},
              {"Tea leaves Kericho Gold 250g", 6000},     {"Paraffin 1L", 5500},
              {"Eggs tray (30)", 13000},                  {"Solar lantern with charger", 185000}};

}  // namespace

class SellFitTest : public ScreenHost {
    Q_OBJECT

    SellTab* sell() { return at<SellTab>(app.get(), "sellTab"); }

    // The shop stocked and its till opened at `size`, three lines in the cart.
    void open_till(const QString& business, QSize size) {
        open({.business = business.toStdString(), .show = false});
        world().add_account("grace", "till-pass", "Cashier", "Grace N");
        std::vector<std::int64_t> ids;
        for (const auto& p : kStock)
            ids.push_back(duvarin::testing::add_product(
                {.name = p.name, .price = p.price, .stock = 500, .sku = ""}));
        SaleDetails d;
        d.paid = 1000000;
        complete_sale({duvarin::testing::line_for(ids[0], 2), duvarin::testing::line_for(ids[9], 1)},
                      d);
        start_app("grace", "till-pass", Page::PointOfSale, size);
        // The window takes the display's size, whatever the least it asks for.
        app->setMinimumSize(size);
        app->resize(size);
        settle();
        QCOMPARE(app->size(), size);
        for (const char* name : {"Solar lantern", "Cooking oil", "Rice Super"})
            keys(sell(), "searchEntry", name, Qt::Key_Return);
        QCOMPARE(app->session.cart.size(), std::size_t(3));
    }

    QStringList quick_taps() {
        QStringList names;
        for (auto* b : sell()->findChildren<QuickTapButton*>()) names << b->objectName();
        return names;
    }

    void sizes_by_type() {
        QTest::addColumn<QString>("business");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Reach>("reach");
        for (const char* business : BUSINESS_TYPES)
            for (const FitSize& s : fit_sizes()) {
                // At the smallest sizes what is below may sit behind a shown scroll bar.
                const bool scrolls = s.scrolling_allowed || s.size == QSize(960, 640);
                QTest::addRow("%s at %s", business, s.name)
                    << QString(business) << s.size
                    << (scrolls ? Reach::ScrollBarAllowed : Reach::InSight);
            }
    }

  private slots:
    void everything_to_sell_is_in_sight_data() { sizes_by_type(); }
    void everything_to_sell_is_in_sight() {
        QFETCH(QString, business);
        QFETCH(QSize, size);
        QFETCH(Reach, reach);
        open_till(business, size);
        QCOMPARE(named(fit_faults(sell(), kSelling, reach)), QStringList{});
        // Quick-tap buttons past the block's first rows scroll inside it.
        const QStringList taps = quick_taps();
        QVERIFY(!taps.isEmpty());
        QCOMPARE(named(fit_faults(sell(), taps, Reach::ScrollBarAllowed)), QStringList{});
        // Nothing scrolls sideways, but at display scale 1.3 where everything may scroll.
        if (size == QSize(846, 554)) return;
        for (auto* area : sell()->findChildren<QAbstractScrollArea*>()) {
            const QScrollBar* bar = area->horizontalScrollBar();
            QVERIFY2(!area->isVisible() || !bar->isVisible() || bar->maximum() == 0 ||
                         area->objectName() == "receiptBox",
                     qPrintable(area->objectName() + " scrolls sideways"));
        }
    }

    // A quick-tap button too narrow for its whole text shortens the name, never the price.
    void quick_tap_keeps_the_price_whole() {
        open_till("General Retail", QSize(960, 640));
        settle();
        bool shortened = false;
        for (auto* b : sell()->findChildren<QuickTapButton*>()) {
            const QString name = b->toolTip();
            const QString whole = b->whole_text();
            const QString price = whole.mid(name.size()).trimmed();
            QVERIFY2(price.startsWith("UGX "), qPrintable(whole));
            QVERIFY2(b->text().endsWith("   " + price), qPrintable(b->text()));
            if (b->text() != whole) {
                shortened = true;
                QVERIFY2(b->text().contains("…"), qPrintable(b->text()));
            }
        }
        QVERIFY(shortened);  // the long names of this shop do not fit whole at this size
    }

    // After a sale by keys the new receipt's actions are in sight, without scrolling.
    void the_receipt_actions_are_in_sight_after_a_sale_data() {
        QTest::addColumn<QString>("business");
        QTest::addColumn<QSize>("size");
        for (const char* business : {"General Retail", "Pharmacy / Clinic", "Salon / Barbershop"})
            for (QSize size : {QSize(1024, 768), QSize(1100, 720)})
                QTest::addRow("%s at %dx%d", business, size.width(), size.height())
                    << QString(business) << size;
    }
    void the_receipt_actions_are_in_sight_after_a_sale() {
        QFETCH(QString, business);
        QFETCH(QSize, size);
        open_till(business, size);
        auto* amount = at<QLineEdit>(sell(), "amountEntry");
        amount->setText("1000000");
        QTest::keyClick(amount, Qt::Key_Return);
        settle();
        QVERIFY(app->session.cart.empty());
        QVERIFY(app->session.last_receipt);
        QCOMPARE(named(fit_faults(sell(), {"receiptHeading", "printReceiptButton", "saveReceiptButton"})),
                 QStringList{});
    }
};

QTEST_MAIN(SellFitTest)
#include "sell_fit_test.moc"
