/*
 * Checks what init_db() makes of a data folder: a fresh file gets its tables, default settings, an
 * administrator and taxes, and an older one is brought up to date without losing its rows. Tests
 * on StoreTest begin after a first init_db(), so they change some rows and call it again to play
 * the next start. Tests with TempStore store(false) begin without a database and lay down old
 * tables themselves before the call.
 */
#include "core/store/schema.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/default_taxes.h"
#include "core/store/passwords.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::snapshot_tables;
using testing::StoreTest;
using testing::TempStore;

// The SQL has to name its result n. A COUNT without GROUP BY gives one row even over an empty
// table, so the result of q1() is used without a check.
std::int64_t count(const std::string& sql) { return q1(sql)->integer("n"); }

// Each table's columns as "name TYPE [pk] [notnull] [=default]", in order.
std::string layout_of(const std::string& table) {
    std::string out;
    for (const Row& r : q("PRAGMA table_info(" + table + ")")) {
        if (!out.empty()) out += ", ";
        out += r.text("name") + " " + r.text("type");
        // pk is the column's place in the primary key, counted from 1, and 0 outside it. Each
        // column of a joint key is therefore marked, as upload_id and part are in import_parts.
        if (r.integer("pk")) out += " pk";
        if (r.integer("notnull")) out += " notnull";
        // The default comes back as SQL text, quotes included: unit shows ='pcs' and reorder_level
        // shows =5. A column without a default has null here and shows nothing.
        if (!r.is_null("dflt_value")) out += " =" + r.text("dflt_value");
    }
    return out;
}

TEST_F(StoreTest, FreshDatabaseHasEveryTableWithItsColumnsInOrder) {
    // The order of the tables is the order in which they are created, and the order within a
    // layout is that of the columns. A new column or table therefore has to be entered here at the
    // very place where init_db() puts it.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"settings", "key TEXT pk, value TEXT"},
        {"products", "id INTEGER pk, sku TEXT, name TEXT notnull, category TEXT, unit TEXT ='pcs', cost_price REAL =0, selling_price REAL =0, stock_qty REAL =0, reorder_level REAL =5, vat_applicable INTEGER =0, active INTEGER =1, notes TEXT, batch_no TEXT, expiry_date TEXT, generic_name TEXT, brand_name TEXT, strength TEXT, formulation TEXT, nda_reg_no TEXT, drug_class TEXT ='OTC', cold_chain INTEGER =0, pack_size REAL =1, sell_unit TEXT, supplier_id INTEGER, kind TEXT ='Product', commission_pct REAL =0"},
        {"stock_adjustments", "id INTEGER pk, product_id INTEGER, product_name TEXT, adj_date TEXT, adj_type TEXT, qty REAL, notes TEXT, created_at TEXT"},
        {"sales", "id INTEGER pk, sale_ref TEXT, sale_date TEXT, customer_id INTEGER =0, customer_name TEXT ='Walk-in', subtotal REAL =0, discount REAL =0, vat REAL =0, total REAL =0, paid_amount REAL =0, change_given REAL =0, payment_method TEXT ='Cash', status TEXT ='Completed', served_by TEXT, notes TEXT, prescriber_name TEXT, prescription_no TEXT, momo_provider TEXT, momo_ref TEXT, voided INTEGER =0, void_reason TEXT, voided_by TEXT, voided_at TEXT, staff TEXT, commission REAL =0, created_at TEXT"},
        {"sale_items", "id INTEGER pk, sale_id INTEGER, product_id INTEGER, product_name TEXT, unit TEXT, qty REAL, unit_price REAL, discount_pct REAL =0, line_total REAL, batch_no TEXT, expiry_date TEXT"},
        {"customers", "id INTEGER pk, name TEXT notnull, email TEXT, phone TEXT, tin TEXT, customer_type TEXT ='Retail', credit_limit REAL =0, notes TEXT, allergies TEXT"},
        {"invoices", "id INTEGER pk, number TEXT, customer_id INTEGER, customer_name TEXT, issue_date TEXT, due_date TEXT, subtotal REAL, vat REAL, total REAL, paid_amount REAL =0, status TEXT ='Unpaid', notes TEXT"},
        {"taxes", "id INTEGER pk, name TEXT notnull, calc TEXT, rate REAL =0, amount REAL =0, period TEXT ='Annual', notes TEXT"},
        {"expenses", "id INTEGER pk, expense_date TEXT, category TEXT, vendor TEXT, description TEXT, subtotal REAL, vat REAL, total REAL"},
        {"employees", "id INTEGER pk, name TEXT notnull, position TEXT, department TEXT, gross_salary REAL notnull, tin TEXT, nssf_number TEXT, bank_details TEXT, active INTEGER =1"},
        {"payroll", "id INTEGER pk, employee_id INTEGER, employee_name TEXT, period TEXT, gross REAL, paye REAL, nssf_employee REAL, nssf_employer REAL, lst REAL, net REAL, created_at TEXT"},
        {"users", "id INTEGER pk, username TEXT notnull, password_hash TEXT notnull, full_name TEXT, role TEXT ='Cashier', active INTEGER =1, created_at TEXT, pin TEXT"},
        {"suppliers", "id INTEGER pk, name TEXT notnull, contact_person TEXT, phone TEXT, email TEXT, supplies TEXT, notes TEXT"},
        {"product_batches", "id INTEGER pk, product_id INTEGER, batch_no TEXT, expiry_date TEXT, qty_received REAL =0, qty_remaining REAL =0, cost_price REAL =0, supplier_id INTEGER, received_date TEXT"},
        {"open_tabs", "id INTEGER pk, label TEXT, tab_kind TEXT ='Table', cart TEXT, staff TEXT, customer TEXT ='Walk-in', room_id INTEGER, opened_at TEXT"},
        {"rooms", "id INTEGER pk, number TEXT, room_type TEXT, nightly_rate REAL =0, status TEXT ='Vacant', active INTEGER =1"},
        {"float_accounts", "id INTEGER pk, name TEXT, kind TEXT ='efloat', balance REAL =0, active INTEGER =1, provider TEXT =''"},
        {"float_txns", "id INTEGER pk, ts TEXT, txn_date TEXT, account_id INTEGER, account_name TEXT, txn_type TEXT, amount REAL, commission REAL =0, ref TEXT, notes TEXT, username TEXT"},
        {"float_checks", "id INTEGER pk, ts TEXT, check_date TEXT, account_id INTEGER, account_name TEXT, expected REAL, actual REAL, variance REAL, username TEXT"},
        {"float_comm_bands", "id INTEGER pk, provider TEXT, kind TEXT, min_amt REAL, max_amt REAL, commission REAL =0, pct REAL =0"},
        {"fixed_assets", "id INTEGER pk, name TEXT, cost REAL =0, purchase_date TEXT, notes TEXT, active INTEGER =1"},
        {"liabilities", "id INTEGER pk, name TEXT, amount REAL =0, kind TEXT ='Loan', notes TEXT, active INTEGER =1"},
        {"capital_txns", "id INTEGER pk, txn_date TEXT, kind TEXT ='Capital in', amount REAL =0, notes TEXT"},
        {"audit_log", "id INTEGER pk, ts TEXT, username TEXT, action TEXT, details TEXT, approved_by TEXT"},
        {"sign_in_failures", "username TEXT pk, failures INTEGER notnull =0, locked_until TEXT"},
        {"cash_ups", "id INTEGER pk, business_date TEXT, cashier TEXT, opening_float REAL =0, cash_sales REAL =0, momo_sales REAL =0, card_sales REAL =0, other_sales REAL =0, expected_cash REAL =0, counted_cash REAL =0, variance REAL =0, notes TEXT, created_at TEXT, cash_refunds REAL =0"},
        {"debt_payments", "id INTEGER pk, sale_id INTEGER, sale_ref TEXT, customer_name TEXT, amount REAL =0, pay_date TEXT, method TEXT ='Cash', username TEXT, created_at TEXT"},
        {"completed_calls", "request_id TEXT pk, fn TEXT notnull, result TEXT notnull, created_at TEXT notnull, withdrawn INTEGER notnull =0"},
        {"import_parts", "upload_id TEXT pk notnull, part INTEGER pk notnull, header TEXT notnull, lines TEXT notnull, created_at TEXT notnull"},
        {"returns", "id INTEGER pk, return_ref TEXT, return_date TEXT, sale_id INTEGER, sale_ref TEXT, customer_name TEXT, reason TEXT, note TEXT, subtotal REAL =0, discount REAL =0, vat REAL =0, total REAL =0, debt_reduced REAL =0, refund REAL =0, refund_method TEXT, served_by TEXT, approved_by TEXT, created_at TEXT"},
        {"return_items", "id INTEGER pk, return_id INTEGER, sale_item_id INTEGER, product_id INTEGER, product_name TEXT, unit TEXT, qty REAL, unit_price REAL, line_total REAL =0, discount REAL =0, vat REAL =0, refund REAL =0, restocked INTEGER =1, batch_no TEXT"},
        {"sale_item_lots", "sale_item_id INTEGER notnull, batch_id INTEGER notnull, qty REAL notnull, qty_returned REAL notnull =0"},
        {"store_credit", "id INTEGER pk, customer_name TEXT notnull, amount REAL notnull, entry_date TEXT, ref TEXT, username TEXT, created_at TEXT"},
        {"day_counters", "prefix TEXT pk, last INTEGER notnull"},
        {"sale_day_totals", "day TEXT pk notnull, payment_method TEXT pk notnull, voided INTEGER pk notnull, n INTEGER notnull =0, total REAL notnull =0, discount REAL notnull =0, vat REAL notnull =0, commission REAL notnull =0"},
        {"momo_day_totals", "day TEXT pk notnull, provider TEXT pk notnull, n INTEGER notnull =0, total REAL notnull =0"},
        {"person_day_totals", "day TEXT pk notnull, person TEXT pk notnull, entries INTEGER notnull =0, clients INTEGER notnull =0, revenue REAL notnull =0, commission REAL notnull =0, items REAL notnull =0"},
        {"name_day_totals", "day TEXT pk notnull, name TEXT pk notnull, qty REAL notnull =0, revenue REAL notnull =0"},
        {"cost_qty_totals", "product_id INTEGER pk notnull, day TEXT pk notnull, qty REAL notnull =0"},
        {"cost_day_totals", "day TEXT pk notnull, cost REAL notnull =0"},
        {"product_totals", "product_id INTEGER pk, revenue REAL notnull =0, lines INTEGER notnull =0, last_day TEXT, name TEXT"},
        {"product_day_lines", "product_id INTEGER pk notnull, day TEXT pk notnull, lines INTEGER notnull =0"},
        {"name_totals", "name TEXT pk notnull, lines INTEGER notnull =0, qty REAL notnull =0, revenue REAL notnull =0"},
    };
    std::vector<std::string> created;
    // SQLite keeps tables of its own under names that begin with sqlite_, such as the one behind
    // AUTOINCREMENT, and they are left out. On a fresh file the rowid order is the order of
    // creation.
    for (const Row& r : q("SELECT name FROM sqlite_master WHERE type='table' "
                          "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"))
        created.push_back(r.text("name"));
    // Stops the test on a mismatch, because the loop reads created at each index of expected.
    ASSERT_EQ(created.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(created[i], expected[i].first) << "table order at " << i;
        EXPECT_EQ(layout_of(expected[i].first), expected[i].second) << expected[i].first;
    }
    // table_info says nothing of UNIQUE, so the one unique index on users is counted apart. The
    // column name is quoted because unique is an SQL keyword.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM pragma_index_list('users') WHERE \"unique\"=1"), 1);
}

TEST_F(StoreTest, FreshDatabaseGetsDefaultSettingsAdminAndTaxes) {
    // Listed in the order of insertion, which the query below follows by rowid. Rates are compared
    // as stored text, so "0.1" and "0.10" would not be the same.
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"company_name", "My Business"}, {"business_type", "General Retail"},
        {"company_tin", ""}, {"company_reg_no", ""}, {"company_pobox", ""},
        {"company_address", ""}, {"company_phone", ""}, {"company_email", ""},
        {"currency", "UGX"}, {"vat_rate", "0.18"}, {"nssf_employee_rate", "0.05"},
        {"nssf_employer_rate", "0.1"}, {"receipt_footer", "Thank you for your business!"},
    };
    // The moment its memory of other tills' calls starts: now.
    auto since = get_setting("calls_known_since");
    // The value is read through the pointer just below, so a missing row has to end the test here.
    ASSERT_TRUE(since);
    // Five seconds allow for the time between the first start and this check.
    EXPECT_LE(std::abs(std::stoll(*since) - clock::seconds_now()), 5);
    // calls_known_since is left out because its value differs from run to run; it was checked
    // above.
    Rows rows = q("SELECT key, value FROM settings WHERE key <> 'calls_known_since' ORDER BY rowid");
    ASSERT_EQ(rows.size(), settings.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].text("key"), settings[i].first);
        EXPECT_EQ(rows[i].text("value"), settings[i].second) << settings[i].first;
    }
    // These two must have no row at all, which is not the same as the blank company fields above
    // that do have one.
    EXPECT_FALSE(get_setting("setup_done").has_value());
    EXPECT_FALSE(get_setting("country").has_value());

    auto admin = q1("SELECT * FROM users");
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->text("username"), "admin");
    EXPECT_EQ(admin->text("full_name"), "Administrator");
    EXPECT_EQ(admin->text("role"), "Admin");
    EXPECT_EQ(admin->integer("active"), 1);
    // Stored salted and slow, never as the bare digest.
    EXPECT_EQ(admin->text("password_hash").rfind("$argon2id$", 0), 0u);
    // This password applies because INITIAL_ADMIN_PASSWORD is not set for this store.
    EXPECT_TRUE(check_password(admin->text("password_hash"), "kiosk507").ok);

    Rows taxes = q("SELECT * FROM taxes ORDER BY id");
    // The checks below index up to 13, so a shorter list must stop the test first.
    ASSERT_EQ(taxes.size(), 14u);
    for (std::size_t i = 0; i < taxes.size(); ++i) {
        // Rows are matched to DEFAULT_TAXES_UG by position, so the ids have to rise in the order
        // of that table.
        EXPECT_EQ(taxes[i].text("name"), DEFAULT_TAXES_UG[i].name);
        EXPECT_EQ(taxes[i].text("calc"), DEFAULT_TAXES_UG[i].calc);
        EXPECT_EQ(taxes[i].real("rate"), DEFAULT_TAXES_UG[i].rate);
        EXPECT_EQ(taxes[i].real("amount"), 0.0);
        EXPECT_EQ(taxes[i].text("period"), DEFAULT_TAXES_UG[i].period);
    }
    // The loop compares the rows with the very table they were made from, so an edit to the table
    // would pass it. These fixed values pin the first and last names and one rate.
    EXPECT_EQ(taxes[0].text("name"), "VAT");
    EXPECT_EQ(taxes[13].text("name"), "Digital Services Tax");
    EXPECT_EQ(taxes[5].real("rate"), 1.5);
}

TEST_F(StoreTest, SecondRunChangesNothing) {
    // The rows of the seeded tables, and the text of every table and index.
    auto snapshot = [] {
        std::string sql;
        // Sorted by name, so the text depends on what the schema holds and not on the order in
        // which it was made.
        for (const Row& r : q("SELECT sql FROM sqlite_master ORDER BY name"))
            sql += r.text("sql") + "\n";
        // The rows would give away a repeated seeding: a new administrator would carry another
        // salted hash, and a restarted calls_known_since could carry another time. product_batches
        // is included because init_db() can add opening lots to it.
        return std::pair(snapshot_tables({"settings", "users", "taxes", "product_batches"}), sql);
    };
    // Taken after the first init_db(), which the fixture has already run.
    auto before = snapshot();
    init_db();
    EXPECT_EQ(snapshot(), before);
}

TEST(InitDb, InitialAdminPasswordComesFromTheDeployment) {
    ::setenv("INITIAL_ADMIN_PASSWORD", "s3cret-shop", 1);
    // The first start happens while this store is made, and that is when the variable is read. It
    // is set just before and removed right after, so the stores of later tests get the usual
    // password.
    TempStore store;
    ::unsetenv("INITIAL_ADMIN_PASSWORD");
    std::string stored = q1("SELECT password_hash FROM users")->text("password_hash");
    EXPECT_TRUE(check_password(stored, "s3cret-shop").ok);
    // The password from the environment replaces the usual one rather than standing beside it.
    EXPECT_FALSE(check_password(stored, "kiosk507").ok);
}

TEST_F(StoreTest, DeletedTaxesComeBackAtTheNextStart) {
    // The country setting does not keep the list away: the same number of taxes comes back as on a
    // fresh file.
    set_setting("country", "Kenya");
    ex("DELETE FROM taxes");
    init_db();
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM taxes"), 14);
    // Leaves just the row with the lowest id, so the table is short but not empty, and only an
    // empty one is filled again.
    ex("DELETE FROM taxes WHERE id > (SELECT MIN(id) FROM taxes)");
    init_db();
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM taxes"), 1);  // any row keeps the list as it is
}

TEST(InitDb, ExistingCompanyNameKeepsOutTheDefaults) {
    TempStore store(false);
    // The folder has no database yet, so the settings table is made by hand before a value can be
    // stored in it.
    ex("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT)");
    set_setting("company_name", "");
    init_db();
    // The company_name row is enough to keep out the other defaults, so the count stays at 1.
    // calls_known_since is not one of those defaults and is left out of the count.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM settings WHERE key <> 'calls_known_since'"), 1);
    EXPECT_EQ(get_setting("company_name"), std::optional<std::string>(""));
}

// A Main till of the version before kept its calls in a table made at the first call:
// they stay answerable, and its memory of them is not restarted.
TEST(InitDb, CallsKeptByTheVersionBeforeStay) {
    TempStore store(false);
    // This older table lacks the withdrawn column, which init_db() has to add without dropping the
    // rows.
    ex("CREATE TABLE completed_calls (request_id TEXT PRIMARY KEY, fn TEXT NOT NULL, result "
       "TEXT NOT NULL, created_at TEXT NOT NULL)");
    ex("INSERT INTO completed_calls VALUES('till2-1', 'complete_sale', '[]', "
       "'2026-06-30T14:00:00')");
    init_db();
    // The query would fail if the column were missing, and it finds the old row only if that row
    // was given 0 in the new column.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM completed_calls WHERE withdrawn = 0"), 1);
    // A fresh file gets this setting with the time of its first start. Here it must stay absent,
    // since the calls already kept are older than this start.
    EXPECT_FALSE(get_setting("calls_known_since").has_value());
}

TEST_F(StoreTest, InactiveOnlyUserGetsNoNewAdministrator) {
    // The administrator made at the first start is the only user, so afterwards nobody is active.
    ex("UPDATE users SET active=0");
    init_db();
    // Any row in users, active or not, keeps init_db() from adding an administrator, so switching
    // off the last user does not bring back the initial password.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM users"), 1);
}

TEST_F(StoreTest, RetiredBusinessTypesFoldIntoCurrentOnes) {
    // Four old names fold into the pharmacy and restaurant types and four into general retail. The
    // match is on the whole text and minds case, so "bar / nightclub" stays as it is, and so does
    // "Other", which is still in use.
    const std::pair<const char*, const char*> cases[] = {
        {"Pharmacy / Drug Store", "Pharmacy / Clinic"},
        {"Clinic / Health Centre", "Pharmacy / Clinic"},
        {"Restaurant / Café", "Restaurant / Bar"},
        {"Bar / Nightclub", "Restaurant / Bar"},
        {"Hardware Store", "General Retail"},
        {"Electronics Shop", "General Retail"},
        {"Wholesale / Distribution", "General Retail"},
        {"School / Training Centre", "General Retail"},
        {"Other", "Other"},
        {"bar / nightclub", "bar / nightclub"},
    };
    for (auto [stored, becomes] : cases) {
        // Each case overwrites the result of the one before and then plays a start of its own,
        // because the fold is done in init_db().
        set_setting("business_type", stored);
        init_db();
        EXPECT_EQ(get_setting("business_type", ""), becomes) << stored;
    }
}

// A product gets an opening lot when it is active, has stock and has no batch row yet. The five
// products here each try one side of that rule, and their ids run from 1 in the order of insertion
// because the table starts empty.
TEST_F(StoreTest, OpeningBatchesGiveUnbatchedStockALot) {
    // Holds the date still, so that the lot's received_date can be compared with a fixed day
    // below.
    clock::FixedClock at("2026-03-02T10:00:00");
    // id 1: stock, no batch, no batch number, no cost -> OPENING lot at cost 0
    ex("INSERT INTO products(name, stock_qty, cost_price, batch_no) VALUES('Rice', 12, NULL, '')");
    // id 2: batches all used up -> none
    ex("INSERT INTO products(name, stock_qty) VALUES('Salt', 4)");
    // The batch has nothing left while the product still shows 4 in stock, so only the batch row
    // itself can hold back an opening lot.
    ex("INSERT INTO product_batches(product_id, batch_no, qty_received, qty_remaining) "
       "VALUES(2, 'B1', 10, 0)");
    // id 3: inactive -> none; id 4: no stock -> none
    ex("INSERT INTO products(name, stock_qty, active) VALUES('Old', 3, 0)");
    ex("INSERT INTO products(name, stock_qty) VALUES('Empty', 0)");
    // id 5: own batch number, expiry and cost
    ex("INSERT INTO products(name, stock_qty, cost_price, batch_no, expiry_date) "
       "VALUES('Milk', 2.5, 1800, 'L77', '2026-04-01')");
    init_db();

    // Product 2 is left out because its batch was put in by the test. Of the other four only 1 and
    // 5 qualify, and ordering by id puts the Rice lot before the Milk lot.
    Rows b = q("SELECT * FROM product_batches WHERE product_id IN (1, 3, 4, 5) ORDER BY id");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].integer("product_id"), 1);
    EXPECT_EQ(b[0].text("batch_no"), "OPENING");
    // The whole stock of 12 counts both as received and as remaining, so the lots add up to the
    // stock on hand from the start.
    EXPECT_EQ(b[0].real("qty_received"), 12);
    EXPECT_EQ(b[0].real("qty_remaining"), 12);
    // The product's cost is null, and the lot takes it as 0 rather than passing the null on.
    EXPECT_EQ(b[0].real("cost_price"), 0);
    EXPECT_TRUE(b[0].is_null("supplier_id"));
    EXPECT_EQ(b[0].text("received_date"), "2026-03-02");
    // A batch number on the product is used for its lot; OPENING only fills in where there is
    // none.
    EXPECT_EQ(b[1].text("batch_no"), "L77");
    EXPECT_EQ(b[1].text("expiry_date"), "2026-04-01");
    EXPECT_EQ(b[1].real("qty_remaining"), 2.5);
    EXPECT_EQ(b[1].real("cost_price"), 1800);
    // Still just B1: a used-up batch counts as a batch.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM product_batches WHERE product_id=2"), 1);
    // The lots describe stock that was already counted, so no adjustment is written for them.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM stock_adjustments"), 0);
    init_db();
    // B1, OPENING and L77 make three. The second start finds a batch for both products that
    // qualified and adds nothing.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM product_batches"), 3);
}

TEST(InitDb, OlderSalesLayoutIsRepaired) {
    TempStore store(false);
    // Only three of the columns of today's sales table, with one sale in it, so the missing ones
    // have to be added to a table that is already in use.
    ex("CREATE TABLE sales (id INTEGER PRIMARY KEY AUTOINCREMENT, sale_ref TEXT, total REAL)");
    ex("INSERT INTO sales(sale_ref, total) VALUES('S20240101-001', 500)");
    ex("CREATE TABLE float_accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
       "kind TEXT DEFAULT 'efloat', balance REAL DEFAULT 0, active INTEGER DEFAULT 1)");
    // The tables exist under their usual names, so making only the missing tables would not be
    // enough here; their columns must be brought up to date as well.
    init_db();
    auto sale = q1("SELECT * FROM sales");
    // The old sale must read as an ordinary finished one: the columns it gained show their
    // defaults instead of null, so code that filters on status or voided still finds it.
    EXPECT_EQ(sale->text("status"), "Completed");
    EXPECT_EQ(sale->text("customer_name"), "Walk-in");
    EXPECT_EQ(sale->text("payment_method"), "Cash");
    EXPECT_EQ(sale->integer("voided"), 0);
    // What the row held before is kept as it was.
    EXPECT_EQ(sale->real("total"), 500);
    // find() gives npos when the text is not there. The search includes the default, so a provider
    // column that was added without one would fail too.
    EXPECT_NE(layout_of("float_accounts").find("provider TEXT =''"), std::string::npos);
}

TEST_F(StoreTest, ReportIndexesExist) {
    // Indexes are looked up by name, so renaming one in the schema means renaming it here. Names
    // in sqlite_master are unique, so 1 means present and 0 missing.
    for (const char* idx : {"idx_sales_date", "idx_sales_ref", "idx_sale_items_sale_lines",
                            "idx_sale_items_name", "idx_stock_adj_date", "idx_stock_adj_product",
                            "idx_batches_product", "idx_float_txns_date"})
        EXPECT_EQ(count(std::string("SELECT COUNT(*) AS n FROM sqlite_master WHERE name='") + idx +
                        "'"),
                  1)
            << idx;
}

TEST(InitDb, RefusesAFileThatIsNotADatabase) {
    // No database is made at first, so that the file can be filled with other bytes before
    // anything opens it.
    TempStore store(false);
    { std::FILE* f = std::fopen(store.db().c_str(), "w"); std::fputs(std::string(5000, 'z').c_str(), f); std::fclose(f); }
    // The file does not begin with the header that SQLite expects, so using it fails. init_db()
    // has to pass that failure on to its caller; the type of the exception is left open.
    EXPECT_ANY_THROW(init_db());
}

}  // namespace
}  // namespace duvarin
