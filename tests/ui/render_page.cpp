// Renders one screen of the program to a PNG without a display, on a throw-away
// database: any page for any role and business type, or the sign-in screen, the
// first-run setup, the PIN switch and the calendar.
//
//   render_page OUT.png [--screen main|sign-in|setup|pin|calendar|widgets] [--page dashboard]
//               [--tab "Day / Cash-up"] [--role Admin|Manager|Cashier] [--type "General Retail"]
//               [--offer try|open|leave] [--size 1100x720] [--till] [--ledger] [--tables]
//               [--lots]
//               [--products]
//
// --till stocks a dozen products, completes one sale (its receipt is shown) and leaves
// four lines in the cart, to look at the Sell tab at work.
// --ledger adds customers, two credit sales (one part paid) and invoices, to look at the
// Customers, Invoices and Debtors tabs with data.
// --tables opens two tables and a hotel's rooms with one guest checked in, and serves one
// table with a line not yet held, to look at the Tables and Rooms tabs and the serving bar.
// --staff adds accounts of each role, employees and a saved payroll month (Users page).
// --expenses records a month's expenses, some with input VAT, for the Expenses tab.
// --suppliers adds a few suppliers, for the Suppliers tab.
// --stock-take stocks products of a few categories and units (one with a long name), to
// look at the Stock-take sheet with rows.
// --lots receives medicine lots from expired to undated, sells prescription-only and
// controlled medicines (one sale voided) and adjusts stock, to look at the Stock Movements
// tab and the Pharmacy tab's Expiry & Batches, Receive Stock and Controlled Register.
// --products stocks a catalogue with categories, a supplier, low stock, expired and soon
// expiring items (services too, for a service business), to look at the Products tab.
// --report-lists stocks a small catalogue and a month of sales (mobile money, one voided),
// for the Sales Report, Inventory Valuation, Mobile Money and Stock Alerts tabs.
// --float adds an agent's e-float lines, cash in the drawer and a morning of transactions,
// for the agency page.
// --overview records ten days of sales (one voided), low stock and a backup ten days old,
// for the dashboard's Overview.
// --day-close sells today by two cashiers in every way of paying, with a discount and
// one sale voided, for the Day / Cash-up tab.
// --balance stocks a few products, sells some and records the owner's fixed assets, a
// loan, capital put in and a drawing, for the Balance Sheet tab.
// --returns sells yesterday and today (one sale voided, one on credit), takes goods of one
// sale back, and shows yesterday's credit sale on the Returns tab with quantities typed.
#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "core/network/net_config.h"
#include "core/network/till_server.h"
#include "ui/shell/app.h"
#include "ui/shell/first_run_dialog.h"
#include "ui/shell/pin_switch_dialog.h"
#include "core/accounts/user_admin.h"
#include "core/agency/commission_bands.h"
#include "core/agency/float_accounts.h"
#include "core/agency/float_txns.h"
#include "core/inventory/expenses.h"
#include "core/inventory/suppliers.h"
#include "core/inventory/movements.h"
#include "core/reports/balance_ledgers.h"
#include "core/sales/customers.h"
#include "core/sales/debtors.h"
#include "core/sales/invoices.h"
#include "core/sales/receipt.h"
#include "core/sales/sale_return.h"
#include "core/sales/sale.h"
#include "core/sales/stock.h"
#include "core/sales/tabs.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "core/tax/employees.h"
#include "core/tax/payroll_runs.h"
#include "tests/ui/support/ui_world.h"
#include "tests/ui/support/widget_gallery.h"
#include "ui/pos/return_lines_model.h"
#include "ui/widgets/calendar_popup.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

bool save(QWidget* w, const QString& out) {
    QApplication::processEvents();
    settle();
    QApplication::processEvents();
    if (!w || !w->grab().save(out)) {
        std::fprintf(stderr, "could not render %s\n", qPrintable(out));
        return false;
    }
    std::printf("%s\n", qPrintable(out));
    return true;
}

std::optional<Page> page_named(const QString& word) {
    for (Page p : {Page::Agency, Page::Dashboard, Page::PointOfSale, Page::Inventory, Page::Users,
                   Page::Settings})
        if (page_caption(p).toLower().contains(word.toLower())) return p;
    return std::nullopt;
}

// A shop at work: products, one sale with its receipt, four lines in the cart.
void open_till(Session& session) {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    using duvarin::testing::line_for;
    const struct {
        const char* name;
        double price;
        const char* unit;
    } stock[] = {{"Sugar 1kg", 4500, "bag"},       {"Rice 5kg", 24000, "bag"},
                 {"Cooking oil 1L", 9000, "btl"},  {"Bread (sliced)", 5000, "loaf"},
                 {"Milk 500ml", 2000, "pkt"},      {"Soap bar", 3500, "pcs"},
                 {"Tea leaves 250g", 6000, "pkt"}, {"Salt 1kg", 1500, "pkt"},
                 {"Matches (10)", 1000, "box"},    {"Eggs tray", 13000, "tray"},
                 {"Paraffin 1L", 5500, "btl"},     {"Biscuits", 1200, "pkt"}};
    std::vector<std::int64_t> ids;
    for (const auto& p : stock)
        ids.push_back(add_product({.name = p.name, .price = p.price, .stock = 40, .vat = true,
                                   .unit = p.unit}));
    const Cart sold{line_for(ids[0], 2), line_for(ids[4], 3), line_for(ids[6], 1)};
    SaleDetails d;
    d.paid = 30000.0;
    d.served_by = "Grace Akello";
    SaleResult r = complete_sale(sold, d);
    ReceiptFigures f{r.ref, r.subtotal, r.vat, r.total, 0, "Cash", 30000, r.change,
                     "Walk-in", "Grace Akello"};
    session.last_receipt = LastReceipt{build_receipt_text(sold, f), r.ref};
    session.cart = {line_for(ids[1], 1), line_for(ids[2], 2), line_for(ids[9], 1),
                    line_for(ids[5], 4)};
}

// A restaurant's open tables and a hotel's rooms; one table served with a line not yet held.
void open_tables(Session& session) {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    using duvarin::testing::line_for;
    auto item = [](const char* name, double price) {
        return add_product({.name = name, .price = price, .stock = 0, .kind = "Service"});
    };
    auto beer = item("Nile Special", 5000), soda = item("Soda 500ml", 2000),
         chips = item("Chips & chicken", 18000), rolex = item("Rolex", 4000);
    const Cart table2{line_for(beer, 4), line_for(chips, 2), line_for(soda, 3)};
    auto served = open_tab("Table 2", table2, "Table", "Joy");
    open_tab("Terrace 5", {line_for(rolex, 2)}, "Table", "Sam");
    auto twelve = add_room("12", "Double", 80000);
    add_room("14", "Single", 50000);
    set_room_status(add_room("21", "Suite", 150000), "Needs cleaning");
    check_in(twelve, "Test Guest", 2);
    session.serve(served, "Table 2", table2);
    session.cart.push_back(line_for(soda, 1));
}

// A business that sells on account: customers, debts and invoices.
void open_ledger() {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    using duvarin::testing::line_for;
    const NewCustomer customers[] = {
        {"Acme Hardware Ltd", "Corporate", "0772 100200", "accounts@acme.co.ug", "1000234567", "5,000,000"},
        {"Bwino Stores", "Wholesale", "0701 555010", "", "1000987654", "2,000,000"},
        {"Kampala Youth NGO", "NGO", "0414 250300", "info@kyngo.org", "", ""},
        {"Okello James", "Retail", "0788 123456", "", "", "200,000"}};
    std::vector<std::int64_t> ids;
    for (const NewCustomer& c : customers) ids.push_back(add_customer(c));
    auto goods = add_product({.name = "Cement 50kg", .price = 36000, .stock = 100});
    const struct {
        const char* customer;
        double qty, paid;
    } credit[] = {{"Okello James", 2, 20000}, {"Bwino Stores", 5, 0}};
    for (const auto& c : credit) {
        SaleDetails d;
        d.method = "Credit / Account";
        d.customer_name = c.customer;
        d.paid = c.paid;
        d.served_by = "Grace Akello";
        complete_sale({line_for(goods, c.qty)}, d);
    }
    auto first = q1("SELECT id FROM sales ORDER BY id")->integer("id");
    record_debt_payment(first, 10000, "Mobile Money", "grace");
    const struct {
        std::size_t customer;
        const char* number;
        const char* subtotal;
        bool vat;
        double paid;
    } invoices[] = {{0, "INV-202606010930", "1,250,000", true, 1475000},
                    {1, "INV-202606151120", "480,000", true, 200000},
                    {2, "INV-202606281600", "300,000", false, 0}};
    for (const auto& i : invoices) {
        auto made = create_invoice({ids[i.customer], i.number, "2026-06-01", "2026-07-01",
                                    i.subtotal, i.vat, "Supplies as agreed"});
        if (i.paid > 0) record_invoice_payment(made.id, i.paid);
    }
}

// A month of what the shop spent.
void record_expenses() {
    const NewExpense spent[] = {
        {"2026-06-01", "Rent", "Nakawa Properties", "1,500,000", false, "Shop rent, June"},
        {"2026-06-03", "Supplies / Stock", "Bidco Uganda", "840,000", true, "Cooking oil, 40 cartons"},
        {"2026-06-05", "Utilities", "UMEME", "185,000", true, "Power, May"},
        {"2026-06-12", "Transport", "Boda delivery", "25,000", false, ""},
        {"2026-06-20", "Repairs & Maintenance", "", "60,000", false, "Fridge door seal"}};
    for (const NewExpense& e : spent) add_expense(e);
}

// A catalogue and this month's sales for the report lists.
void open_report_lists() {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    const std::int64_t soda = add_product({.name = "Coca-Cola 500ml", .price = 2000, .stock = 140, .cost = 1400});
    const std::int64_t rice = add_product({.name = "Rice 1kg", .price = 4500, .stock = 3, .cost = 3600, .unit = "kg"});
    const std::int64_t oil = add_product({.name = "Cooking oil 1L", .price = 9000, .stock = 24, .cost = 7200});
    add_product({.name = "Gift bag", .price = 0, .stock = 12, .cost = 500});
    ex("UPDATE products SET category = 'Drinks' WHERE id = ?", {soda});
    ex("UPDATE products SET category = 'Food' WHERE id IN (?, ?)", {rice, oil});
    const std::string month = duvarin::clock::today().substr(0, 8);
    struct S {
        const char* day;
        std::int64_t product;
        double qty;
        const char* method;
        const char* provider;
    } sales[] = {{"01", soda, 6, "Cash", ""},          {"01", oil, 2, "Mobile Money", "MTN"},
                 {"02", rice, 1, "Card", ""},          {"03", soda, 3, "Mobile Money", "Airtel"},
                 {"04", oil, 1, "Cash", ""},           {"05", soda, 10, "Mobile Money", ""}};
    int n = 0;
    for (const S& s : sales) {
        duvarin::clock::FixedClock at(month + s.day + "T10:00:00");
        SaleDetails d;
        d.method = s.method;
        d.served_by = ++n % 2 ? "grace" : "amos";
        d.momo_provider = s.provider;
        if (*s.provider) d.momo_ref = "TX" + std::to_string(4410 + n);
        SaleResult r = complete_sale({line_for(s.product, s.qty)}, d);
        if (n == 5)
            void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id"),
                      "Rang up twice", duvarin::testing::manager_approval("Grace Akello"));
    }
}

// The suppliers a corner shop buys from.
void add_suppliers() {
    const NewSupplier suppliers[] = {
        {"Bidco Uganda", "Sarah Namata", "0772 410200", "orders@bidco.co.ug", "Oils, soap", ""},
        {"Kakira Sugar", "", "0414 233500", "", "Sugar", "Delivers on Mondays"},
        {"Mukwano Industries", "Peter Okot", "0701 880112", "sales@mukwano.com",
         "Cooking oil, detergents", ""}};
    for (const NewSupplier& s : suppliers) add_supplier(s);
}

// Products of a few categories and units for the Stock-take sheet.
void open_stock_take() {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    const struct {
        const char* name;
        const char* category;
        double stock;
        const char* unit;
    } stock[] = {{"Sugar 1kg", "Food & Beverages", 40, "bag"},
                 {"Rice 5kg", "Food & Beverages", 12, "bag"},
                 {"Cooking oil 1L", "Food & Beverages", 7.5, "litre"},
                 {"Exercise books, 96 pages, ruled, hard cover (pack of 12)", "Stationery & Office",
                  30, "pack"},
                 {"Ballpoint pens (blue)", "Stationery & Office", 250, "pcs"},
                 {"Bar soap", "Household Items", 64, "pcs"},
                 {"Paraffin", "Household Items", 18.25, "litre"},
                 {"Hoe (medium)", "Hardware & Tools", 5, "pcs"}};
    for (const auto& p : stock) {
        auto id = add_product({.name = p.name, .stock = p.stock, .unit = p.unit});
        ex("UPDATE products SET category=? WHERE id=?", {p.category, id});
    }
}

// Medicine lots from expired to undated, prescription sales and manual adjustments.
void open_lots() {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    using duvarin::testing::line_for;
    auto day = [](int from_today) {
        return QDate::fromString(QString::fromStdString(clock::today()), Qt::ISODate)
            .addDays(from_today)
            .toString(Qt::ISODate)
            .toStdString();
    };
    const struct {
        const char* name;
        const char* drug_class;
        double price, cost;
        const char* batch;
        int expires_in;  // days; 0: no expiry
        double qty;
    } lots[] = {{"Amoxicillin 500mg caps", "POM", 500, 180, "AMX-2291", 120, 400},
                {"Amoxicillin 500mg caps", "POM", 500, 180, "AMX-1870", -3, 24},
                {"Paracetamol 500mg tabs", "OTC", 100, 30, "PCM-0412", 25, 1000},
                {"Morphine sulphate 10mg", "Controlled", 2500, 1200, "MOR-0007", 75, 60},
                {"ORS sachets", "OTC", 300, 120, "", 0, 150},
                {"Ciprofloxacin 500mg", "POM", 800, 350, "CIP-5520", 400, 90}};
    std::map<std::string, std::int64_t> ids;
    for (const auto& l : lots) {
        if (!ids.count(l.name)) {
            ids[l.name] = add_product({.name = l.name, .price = l.price, .stock = 0, .cost = l.cost});
            ex("UPDATE products SET drug_class=? WHERE id=?", {l.drug_class, ids[l.name]});
        }
        add_batch(ids[l.name], l.qty, l.batch,
                  l.expires_in ? std::optional<std::string>(day(l.expires_in)) : std::nullopt,
                  l.cost);
    }
    auto sell = [&](const char* name, double qty, const char* prescriber, const char* rx) {
        SaleDetails d;
        d.paid = 100000;
        d.served_by = "Grace Akello";
        d.rx_presc = prescriber;
        d.rx_no = rx;
        return complete_sale({line_for(ids[name], qty)}, d);
    };
    sell("Amoxicillin 500mg caps", 21, "Dr Okot", "RX-1042");
    sell("Paracetamol 500mg tabs", 20, "", "");
    SaleResult wrong = sell("Morphine sulphate 10mg", 5, "Dr Nansubuga", "RX-1043");
    sell("Ciprofloxacin 500mg", 10, "Dr Okot", "RX-1044");
    void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {wrong.ref})->integer("id"),
              "Wrong patient", duvarin::testing::manager_approval("Grace Akello"));
    adjust_stock(ids["ORS sachets"], "Damaged / Write-off", "-6", "Water damage");
    adjust_stock(ids["Paracetamol 500mg tabs"], "Transfer out", "-100", "To Ntinda branch");
}

// A catalogue for the Products tab: categories, a supplier, low stock and expiry dates.
void stock_products(bool services) {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    auto day = [](int from_today) {
        auto d = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()) +
                 std::chrono::days(from_today);
        std::chrono::year_month_day ymd(d);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
        return std::string(buf);
    };
    auto acme = *ex("INSERT INTO suppliers(name) VALUES('Acme Distributors')");
    const struct {
        const char* name;
        const char* category;
        double price, cost, stock;
        const char* unit;
        int expires_in;  // days; 0: no date
        const char* kind;
    } items[] = {
        {"Sugar 1kg", "Food & Beverages", 4500, 3800, 48, "kg", 200, "Product"},
        {"Milk 500ml", "Food & Beverages", 2000, 1500, 3, "pkt", 12, "Product"},
        {"Yoghurt 250ml", "Food & Beverages", 2500, 1900, 9, "cup", -3, "Product"},
        {"Rice 5kg", "Food & Beverages", 24000, 21000, 16, "bag", 0, "Product"},
        {"Soap bar", "Household", 3500, 2600, 2, "pcs", 0, "Product"},
        {"Paracetamol 500mg", "Medicines", 500, 300, 240, "tab", 45, "Product"},
        {"Amoxicillin 250mg", "Medicines", 800, 520, 4, "cap", -20, "Product"},
        {"Haircut", "Salon services", 15000, 0, 0, "each", 0, "Service"},
        {"Braiding", "Salon services", 60000, 0, 0, "each", 0, "Service"}};
    for (const auto& i : items) {
        if (!services && std::string(i.kind) == "Service") continue;
        auto id = add_product({.name = i.name, .price = i.price, .stock = i.stock, .cost = i.cost,
                               .kind = i.kind, .unit = i.unit});
        ex("UPDATE products SET category=?, supplier_id=?, expiry_date=? WHERE id=?",
           {i.category, i.cost > 2000 ? Value(acme) : Value(),
            i.expires_in ? Value(day(i.expires_in)) : Value(), id});
    }
}

// A shop with staff: accounts of each role and employees with a saved payroll month.
void add_staff() {
    create_account({"boss", "Second Admin", "Admin", "render-pass"});
    create_account({"mary", "Mary Nansubuga", "Manager", "render-pass"});
    ex("UPDATE users SET active = 0 WHERE username = 'boss'");
    const NewEmployee staff[] = {
        {"Grace Akello", "Cashier", "Shop floor", "450,000", "1002003004", "NS-0001", "MTN 0772 100200"},
        {"Peter Okot", "Store keeper", "Stores", "380,000", "", "NS-0002", ""},
        {"Sarah Namata", "Manager", "Admin", "1,200,000", "1009876543", "NS-0003", "Stanbic 9030"},
        {"John Mugisha", "Driver", "Deliveries", "300,000", "", "", ""}};
    for (const NewEmployee& e : staff) add_employee(e);
    ex("UPDATE employees SET active = 0 WHERE name = 'John Mugisha'");
    save_payroll_run("2026-05", 5000);
}

// An agent's morning: three lines, cash in the drawer and a dozen movements.
void open_float() {
    auto mtn = add_float_account("MTN Float", 1500000, "MTN");
    auto airtel = add_float_account("Airtel Money", 800000, "Airtel");
    add_float_account("Stanbic Agent Banking", 2000000, "Bank / other");
    set_opening_cash(1200000.0, duvarin::testing::manager_approval("owner"), "grace");
    const struct {
        std::int64_t account;
        const char* type;
        double amount;
        const char* ref;
    } moves[] = {{mtn, "Customer deposit (cash in)", 50000, "0772 410200"},
                 {mtn, "Customer withdrawal (cash out)", 120000, "0788 123456"},
                 {airtel, "Customer deposit (cash in)", 20000, "0701 555010"},
                 {airtel, "Customer withdrawal (cash out)", 350000, ""},
                 {mtn, "Customer deposit (cash in)", 2000, "0772 100200"},
                 {mtn, "Buy float (top-up)", 300000, "MTN-TOPUP-88"},
                 {airtel, "Customer withdrawal (cash out)", 45000, "0755 909090"},
                 {mtn, "Customer deposit (cash in)", 1250000, "0772 777000"}};
    for (const auto& m : moves)
        record_float_txn(m.account, m.type, m.amount,
                         parse_commission("", m.amount, m.account == mtn ? "MTN" : "Airtel", m.type),
                         m.ref, "", "grace");
    transfer_float(mtn, airtel, 200000, 1500, "Rebalance", "grace");
    record_float_txn(mtn, "Commission received", 48500, {}, "", "", "grace");
}

// Today's takings at a till with two cashiers: each way of paying, a discount, a void.
void open_day_close() {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    auto rice = add_product({.name = "Rice 5kg", .price = 24000, .stock = 200});
    auto soap = add_product({.name = "Bar soap", .price = 3500, .stock = 200});
    const struct {
        std::int64_t product;
        double qty;
        const char* method;
        const char* cashier;
        double discount;
    } sales[] = {{rice, 2, "Cash", "Grace Akello", 0},     {soap, 3, "Mobile Money", "amos", 0},
                 {rice, 1, "Card", "Grace Akello", 0},     {soap, 6, "Cash", "amos", 1000},
                 {rice, 3, "Credit / Account", "amos", 0}, {soap, 1, "Cash", "Grace Akello", 0},
                 {rice, 1, "Bank Transfer", "amos", 0}};
    for (const auto& s : sales) {
        SaleDetails d;
        d.method = s.method;
        d.served_by = s.cashier;
        d.order_disc = s.discount;
        d.paid = std::string(s.method) == "Credit / Account" ? 0 : 1e6;
        complete_sale({line_for(s.product, s.qty)}, d);
    }
    auto first = q1("SELECT id FROM sales ORDER BY id")->integer("id");
    void_sale(first + 1, "wrong item", duvarin::testing::manager_approval("Grace Akello"));
}

// A small shop's balance sheet with each of the owner's ledgers in use.
void open_balance() {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    auto rice = add_product({.name = "Rice 5kg", .price = 24000, .stock = 120, .cost = 19000});
    auto soap = add_product({.name = "Bar soap", .price = 3500, .stock = 300, .cost = 2600});
    SaleDetails cash;
    cash.paid = 1e7;
    complete_sale({line_for(rice, 20), line_for(soap, 60)}, cash);
    add_fixed_asset("Kiosk and shelves", 3500000);
    add_fixed_asset("Deep freezer", 1800000);
    add_liability("Centenary Bank loan", 2000000);
    add_liability("Mukwano distributors", 450000, "Creditor");
    add_capital_txn("Capital in", 5000000);
    add_capital_txn("Drawing", 50000, "school fees");
}

// Selects the tab with this caption (its exact text first, else the first that contains
// it, ignoring case) in any tab widget of `root`, and every tab that holds it.
// Ten days of sales (one of today's voided), staff on a service business's sales, two
// items low on stock and a backup ten days old, for the dashboard's Overview.
void open_overview(bool services) {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    const char* kind = services ? "Service" : "Product";
    const struct {
        const char* name;
        double price;
    } items[] = {{"Sugar 1kg", 4500}, {"Rice 5kg", 24000}, {"Cooking oil 1L", 9000},
                 {"Milk 500ml", 2000}, {"Soap bar", 3500}, {"Tea leaves 250g", 6000}};
    std::vector<std::int64_t> ids;
    for (const auto& i : items)
        ids.push_back(add_product({.name = i.name, .price = i.price, .stock = 200, .kind = kind,
                                   .commission_pct = services ? 10.0 : 0.0}));
    const char* staff[] = {"Joy", "Sam", "Grace Akello"};
    const char* methods[] = {"Cash", "Mobile Money", "Card", "Cash"};
    const QDate today = QDate::fromString(QString::fromStdString(clock::today()), Qt::ISODate);
    int n = 0;
    for (int back = 9; back >= 0; --back) {
        const std::string day = today.addDays(-back).toString(Qt::ISODate).toStdString();
        for (int k = 0; k < 3 + back % 3; ++k, ++n) {
            clock::FixedClock at(day + "T" + std::to_string(10 + k) + ":00:00");
            SaleDetails d;
            d.method = methods[n % 4];
            d.served_by = "Grace Akello";
            if (services) d.staff = staff[n % 3];
            if (n % 5 == 0) d.customer_name = "Okello John";
            complete_sale({line_for(ids[n % 6], 1 + n % 2), line_for(ids[(n + 2) % 6], 1)}, d);
        }
    }
    SaleResult wrong = complete_sale({line_for(ids[1], 1)}, {});
    void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {wrong.ref})->integer("id"), "wrong item", duvarin::testing::manager_approval("Grace Akello"));
    ex("UPDATE products SET stock_qty = 3 WHERE id = ?", {ids[1]});
    ex("UPDATE products SET stock_qty = 2.5 WHERE id = ?", {ids[3]});
    set_setting("last_auto_backup", today.addDays(-10).toString(Qt::ISODate).toStdString());
    set_setting("last_manual_backup", "");
}

// Sales of yesterday and today, one voided and one on credit, and a return of today; gives
// the credit sale's receipt number.
std::string open_returns() {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    auto oil = add_product({.name = "Cooking oil Golden Fry 5 litres", .price = 48500, .stock = 60, .vat = true});
    auto soap = add_product({.name = "Soap bar Mukwano 800g", .price = 3500, .stock = 200});
    auto lamp = add_product({.name = "Solar lantern with charger", .price = 185000, .stock = 20});
    auto fix = add_product({.name = "Phone screen fitting", .price = 15000, .stock = 0, .kind = "Service"});
    const QDate today = QDate::fromString(QString::fromStdString(clock::today()), Qt::ISODate);
    const std::string yesterday = today.addDays(-1).toString(Qt::ISODate).toStdString();
    std::string credit_ref;
    {
        clock::FixedClock at(yesterday + "T16:20:00");
        SaleDetails cash;
        cash.paid = 1e6;
        cash.served_by = "Grace Akello";
        complete_sale({line_for(soap, 4), line_for(oil, 1)}, cash);
        SaleDetails credit;
        credit.method = "Credit / Account";
        credit.customer_name = "Kampala Youth NGO";
        credit.paid = 100000.0;
        credit.served_by = "Grace Akello";
        credit_ref = complete_sale({line_for(oil, 2), line_for(lamp, 1), line_for(soap, 6),
                                    line_for(fix, 1)}, credit).ref;
    }
    SaleDetails momo;
    momo.method = "Mobile Money";
    momo.paid = 52000.0;
    momo.customer_name = "Okello James";
    const std::string momo_ref = complete_sale({line_for(oil, 1), line_for(soap, 1)}, momo).ref;
    SaleDetails cash;
    cash.paid = 1e6;
    complete_sale({line_for(soap, 2)}, cash);
    SaleResult wrong = complete_sale({line_for(lamp, 1)}, cash);
    void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {wrong.ref})->integer("id"), "Rang up twice",
              duvarin::testing::manager_approval("Grace Akello"));
    ReturnableSale s = *find_sale_for_return(momo_ref);
    return_sale({s.sale_id, {{s.lines[1].sale_item_id, 1, true}}, "Damaged", "", "Original method",
                 "grace"});
    return credit_ref;
}

// The Returns tab with the sale shown and a quantity typed on two of its lines.
void show_return(QWidget* root, const std::string& ref) {
    auto* entry = root->findChild<QLineEdit*>("returnRefEntry");
    auto* lines = root->findChild<QTreeView*>("returnLinesList");
    if (!entry || !lines) return;
    entry->setText(QString::fromStdString(ref));
    emit entry->returnPressed();
    QAbstractItemModel* m = lines->model();
    m->setData(m->index(0, ReturnLinesModel::Return), "1", Qt::EditRole);
    m->setData(m->index(2, ReturnLinesModel::Return), "2", Qt::EditRole);
    m->setData(m->index(2, ReturnLinesModel::ToStock), Qt::Unchecked, Qt::CheckStateRole);
}

bool select_tab(QWidget* root, const QString& caption) {
    const auto all = root->findChildren<QTabWidget*>();
    for (bool exact : {true, false}) {
        for (QTabWidget* tabs : all) {
            const QStringList captions = sub_tab_captions(tabs);
            for (int i = 0; i < captions.size(); ++i) {
                if (exact ? captions[i] != caption.trimmed()
                          : !captions[i].contains(caption.trimmed(), Qt::CaseInsensitive))
                    continue;
                tabs->setCurrentIndex(i);
                for (QWidget* w = tabs; w && w != root; w = w->parentWidget())
                    for (QTabWidget* outer : all)
                        if (int at = outer->indexOf(w); at >= 0) outer->setCurrentIndex(at);
                return true;
            }
        }
    }
    QStringList known;
    for (QTabWidget* tabs : all) known << sub_tab_captions(tabs);
    std::fprintf(stderr, "no tab like %s; this page has: %s\n", qPrintable(caption),
                 qPrintable(known.join(", ")));
    return false;
}

}  // namespace

// A month of sales at different hours, by two people, some paid by mobile money, one
// voided, and a few expenses: the Business Report and Profit & Loss tabs with figures.
void open_business() {
    using duvarin::testing::add_product;
    using duvarin::testing::line_for;
    const std::int64_t sugar = add_product({.name = "Sugar 1kg", .price = 4500, .stock = 5000, .cost = 3800});
    const std::int64_t rice = add_product({.name = "Rice 5kg", .price = 24000, .stock = 5000, .cost = 20000});
    const std::int64_t soap = add_product({.name = "Soap bar", .price = 3500, .stock = 5000, .cost = 2600});
    const std::string month = clock::today().substr(0, 8);
    const int today = std::stoi(clock::today().substr(8, 2));
    for (int day = 1; day <= today; ++day) {
        for (int i = 0; i < 3 + (day * 7) % 5; ++i) {
            char moment[32];
            std::snprintf(moment, sizeof moment, "%s%02dT%02d:%02d:00", month.c_str(), day,
                          8 + (i * 5 + day) % 11, (i * 13) % 60);
            clock::FixedClock at(moment);
            SaleDetails d;
            d.paid = 1e6;
            d.served_by = i % 2 ? "Grace Akello" : "amos";
            if (i % 3 == 2) {
                d.method = "Mobile Money";
                d.momo_provider = i % 2 ? "MTN MoMo" : "Airtel Money";
                d.momo_ref = "MP" + std::to_string(day * 100 + i);
            }
            SaleResult r = complete_sale({line_for(i % 2 ? rice : sugar, 1 + i % 3), line_for(soap, 1)}, d);
            if (day == 2 && i == 0)
                void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id"), "Wrong item", duvarin::testing::manager_approval("Grace Akello"));
        }
    }
    ex("INSERT INTO expenses(expense_date, category, total) VALUES(?, 'Rent', 150000), (?, 'Transport', 20000)",
       {month + "01", clock::today()});
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QCommandLineParser cli;
    cli.addHelpOption();
    cli.addPositionalArgument("out", "PNG file to write");
    cli.addOptions({{"screen", "main, sign-in, setup, pin, calendar or widgets", "screen", "main"},
                    {"page", "page to open (a word of its caption)", "page", ""},
                    {"tab", "tab of the page to show (its caption)", "tab", ""},
                    {"role", "Admin, Manager or Cashier", "role", "Admin"},
                    {"type", "business type", "type", "General Retail"},
                    {"offer", "sign-in demo offer: try, open or leave", "offer", "open"},
                    {"size", "window size WxH", "size", "1100x720"},
                    {"till", "a shop at work: a receipt and a filled cart"},
                    {"ledger", "customers, credit sales and invoices"},
                    {"tables", "open tables, rooms with a guest, a table served"},
                    {"expenses", "a month of expenses"},
                    {"suppliers", "a few suppliers"},
                    {"stock-take", "products of a few categories for the Stock-take sheet"},
                    {"lots", "medicine lots, prescription sales and stock adjustments"},
                    {"products", "a catalogue with low stock and expiry dates"},
                    {"client", "a client till of a Main till served from this process"},
                    {"staff", "accounts of each role, employees and a saved payroll month"},
                    {"float", "an agent's e-float lines and a morning of transactions"},
                    {"overview", "ten days of sales, low stock and an old backup"},
                    {"business", "a month of sales at different hours, one voided, and expenses"},
                    {"report-lists", "a catalogue and a month of sales for the report lists"},
                    {"day-close", "today's sales by two cashiers, one voided"},
                    {"balance", "fixed assets, loans, capital and drawings with a few sales"},
                    {"returns", "sales of two days, a return, a sale shown on the Returns tab"}});
    cli.process(qapp);
    if (cli.positionalArguments().size() != 1) cli.showHelp(2);
    const QString out = cli.positionalArguments().front();
    const QString screen = cli.value("screen");
    const QStringList size = cli.value("size").split('x');

    if (cli.value("offer") == "leave") qputenv("DUVARIN_DEMO", "1");
    UiWorld world;
    world.dialogs().echo = true;
    if (screen != "setup") world.set_up_business(cli.value("type").toStdString());
    if (cli.value("offer") == "open" && !cli.isSet("till") && !cli.isSet("products"))
        duvarin::testing::add_product({.name = "Sugar 1kg"});
    world.add_account("grace", "render-pass", cli.value("role").toStdString(), "Grace Akello",
                      "1234");
    world.add_account("amos", "render-pass", "Cashier", "", "5678");

    // The Main till's server on a thread of this process; the window is its client till.
    std::unique_ptr<duvarin::TillServer> main_till;
    if (cli.isSet("client")) {
        main_till = std::make_unique<duvarin::TillServer>("127.0.0.1", 0, "render");
        duvarin::set_net_config("client", "127.0.0.1", main_till->port(), "render");
    }
    App app;
    if (size.size() == 2) app.resize(size[0].toInt(), size[1].toInt());
    app.show();
    if (screen == "sign-in") return save(&app, out) ? 0 : 1;

    sign_in(app, "grace", "render-pass");
    app.post_login_timer()->stop();
    if (!app.session.user) return 1;
    if (screen == "setup") {
        app.post_login_checks();
        return save(app.findChild<FirstRunDialog*>(), out) ? 0 : 1;
    }
    if (screen == "pin") {
        app.pin_switch();
        return save(app.findChild<PinSwitchDialog*>(), out) ? 0 : 1;
    }
    if (screen == "widgets") {
        QWidget* area = app.content_area();
        for (QWidget* w : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            w->hide();
        auto* holder = new QWidget(area);
        new QVBoxLayout(holder);
        area->layout()->addWidget(holder);
        build_widget_gallery(holder);
        return save(&app, out) ? 0 : 1;
    }
    if (screen == "calendar") {
        auto* entry = new QLineEdit("2026-03-17", &app);
        return save(new CalendarPopup(&app, entry), out) ? 0 : 1;
    }
    if (cli.isSet("till")) open_till(app.session);
    if (cli.isSet("ledger")) open_ledger();
    if (cli.isSet("tables")) open_tables(app.session);
    if (cli.isSet("expenses")) record_expenses();
    if (cli.isSet("suppliers")) add_suppliers();
    if (cli.isSet("stock-take")) open_stock_take();
    if (cli.isSet("lots")) open_lots();
    if (cli.isSet("products"))
        stock_products(cli.value("type").startsWith("Salon") ||
                       cli.value("type").startsWith("Restaurant") ||
                       cli.value("type").startsWith("Hotel"));
    if (cli.isSet("staff")) add_staff();
    if (cli.isSet("float")) open_float();
    if (cli.isSet("overview"))
        open_overview(cli.value("type").startsWith("Salon") ||
                      cli.value("type").startsWith("Restaurant") ||
                      cli.value("type").startsWith("Hotel"));
    if (cli.isSet("business")) open_business();
    if (cli.isSet("report-lists")) open_report_lists();
    if (cli.isSet("day-close")) open_day_close();
    if (cli.isSet("balance")) open_balance();
    std::string return_ref;
    if (cli.isSet("returns")) return_ref = open_returns();
    if (!cli.value("page").isEmpty()) {
        auto page = page_named(cli.value("page"));
        if (!page) {
            std::fprintf(stderr, "no page like %s\n", qPrintable(cli.value("page")));
            return 2;
        }
        app.select(page_caption(*page), *page);
    }
    if (!cli.value("tab").isEmpty() && !select_tab(app.content_area(), cli.value("tab"))) return 2;
    if (!return_ref.empty()) {
        settle();
        show_return(app.content_area(), return_ref);
    }
    const bool saved = save(&app, out);
    if (main_till) duvarin::set_net_config("standalone");
    return saved ? 0 : 1;
}
