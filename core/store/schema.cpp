/*
 * Brings the shop's database to the current shape at start-up, by steps that each look first and
 * do nothing where their work is already done. init_db drives it in a fixed order: tables, then
 * columns added since, then starting rows, then indexes, and the report totals last. The order
 * matters because seeding, indexes and totals name columns that only the column steps guarantee.
 * Table texts and column steps run on the connection opened in init_db, while the seeding helpers
 * use q1, ex and the settings functions, which take no connection. A till working on a remote
 * store leaves before any of this.
 */
#include "core/store/schema.h"

#include <string>
#include <utility>
#include <vector>

#include "core/store/call_history.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/default_taxes.h"
#include "core/store/deployment.h"
#include "core/store/passwords.h"
#include "core/store/sale_totals.h"

namespace duvarin {

namespace {

using Cols = std::vector<std::pair<const char*, const char*>>;

// Tables as first created; later columns come from the migration steps below.
const char* const kCoreTables = R"SQL(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE IF NOT EXISTS products (id INTEGER PRIMARY KEY AUTOINCREMENT, sku TEXT,
  name TEXT NOT NULL, category TEXT, unit TEXT DEFAULT 'pcs', cost_price REAL DEFAULT 0,
  selling_price REAL DEFAULT 0, stock_qty REAL DEFAULT 0, reorder_level REAL DEFAULT 5,
  vat_applicable INTEGER DEFAULT 0, active INTEGER DEFAULT 1, notes TEXT);
CREATE TABLE IF NOT EXISTS stock_adjustments (id INTEGER PRIMARY KEY AUTOINCREMENT,
  product_id INTEGER, product_name TEXT, adj_date TEXT, adj_type TEXT, qty REAL, notes TEXT,
  created_at TEXT);
CREATE TABLE IF NOT EXISTS sales (id INTEGER PRIMARY KEY AUTOINCREMENT, sale_ref TEXT,
  sale_date TEXT, customer_id INTEGER DEFAULT 0, customer_name TEXT DEFAULT 'Walk-in',
  subtotal REAL DEFAULT 0, discount REAL DEFAULT 0, vat REAL DEFAULT 0, total REAL DEFAULT 0,
  paid_amount REAL DEFAULT 0, change_given REAL DEFAULT 0, payment_method TEXT DEFAULT 'Cash',
  status TEXT DEFAULT 'Completed', served_by TEXT, notes TEXT);
CREATE TABLE IF NOT EXISTS sale_items (id INTEGER PRIMARY KEY AUTOINCREMENT, sale_id INTEGER,
  product_id INTEGER, product_name TEXT, unit TEXT, qty REAL, unit_price REAL,
  discount_pct REAL DEFAULT 0, line_total REAL);
CREATE TABLE IF NOT EXISTS customers (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,
  email TEXT, phone TEXT, tin TEXT, customer_type TEXT DEFAULT 'Retail',
  credit_limit REAL DEFAULT 0, notes TEXT);
CREATE TABLE IF NOT EXISTS invoices (id INTEGER PRIMARY KEY AUTOINCREMENT, number TEXT,
  customer_id INTEGER, customer_name TEXT, issue_date TEXT, due_date TEXT, subtotal REAL,
  vat REAL, total REAL, paid_amount REAL DEFAULT 0, status TEXT DEFAULT 'Unpaid', notes TEXT);
CREATE TABLE IF NOT EXISTS taxes (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,
  calc TEXT, rate REAL DEFAULT 0, amount REAL DEFAULT 0, period TEXT DEFAULT 'Annual',
  notes TEXT);
CREATE TABLE IF NOT EXISTS expenses (id INTEGER PRIMARY KEY AUTOINCREMENT, expense_date TEXT,
  category TEXT, vendor TEXT, description TEXT, subtotal REAL, vat REAL, total REAL);
CREATE TABLE IF NOT EXISTS employees (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,
  position TEXT, department TEXT, gross_salary REAL NOT NULL, tin TEXT, nssf_number TEXT,
  bank_details TEXT, active INTEGER DEFAULT 1);
CREATE TABLE IF NOT EXISTS payroll (id INTEGER PRIMARY KEY AUTOINCREMENT, employee_id INTEGER,
  employee_name TEXT, period TEXT, gross REAL, paye REAL, nssf_employee REAL,
  nssf_employer REAL, lst REAL, net REAL, created_at TEXT);
CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT UNIQUE NOT NULL, password_hash TEXT NOT NULL, full_name TEXT,
  role TEXT DEFAULT 'Cashier', active INTEGER DEFAULT 1, created_at TEXT);
CREATE TABLE IF NOT EXISTS suppliers (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,
  contact_person TEXT, phone TEXT, email TEXT, supplies TEXT, notes TEXT);
CREATE TABLE IF NOT EXISTS product_batches (id INTEGER PRIMARY KEY AUTOINCREMENT,
  product_id INTEGER, batch_no TEXT, expiry_date TEXT, qty_received REAL DEFAULT 0,
  qty_remaining REAL DEFAULT 0, cost_price REAL DEFAULT 0, supplier_id INTEGER,
  received_date TEXT);
)SQL";

// IF NOT EXISTS skips a table that is already there, whatever its columns, so a column written
// into this text reaches new files only. Provider therefore stands here and again as an _add_col
// step in init_db; a further column needs the same second step.
const char* const kHospitalityTables = R"SQL(
CREATE TABLE IF NOT EXISTS open_tabs (id INTEGER PRIMARY KEY AUTOINCREMENT, label TEXT,
  tab_kind TEXT DEFAULT 'Table', cart TEXT, staff TEXT, customer TEXT DEFAULT 'Walk-in',
  room_id INTEGER, opened_at TEXT);
CREATE TABLE IF NOT EXISTS rooms (id INTEGER PRIMARY KEY AUTOINCREMENT, number TEXT,
  room_type TEXT, nightly_rate REAL DEFAULT 0, status TEXT DEFAULT 'Vacant',
  active INTEGER DEFAULT 1);
CREATE TABLE IF NOT EXISTS float_accounts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT,
  kind TEXT DEFAULT 'efloat', balance REAL DEFAULT 0, active INTEGER DEFAULT 1,
  provider TEXT DEFAULT '');
)SQL";

// Ids such as account_id and sale_id are plain integers with no foreign key declared, so the
// database does not check that the row they name exists. Expected, actual and variance are
// ordinary columns too: whoever inserts a check or a cash-up must work out the variance. The
// approved_by column of audit_log and cash_refunds of cash_ups are missing here because init_db
// adds them afterwards.
const char* const kLedgerTables = R"SQL(
CREATE TABLE IF NOT EXISTS float_txns (id INTEGER PRIMARY KEY AUTOINCREMENT, ts TEXT,
  txn_date TEXT, account_id INTEGER, account_name TEXT, txn_type TEXT, amount REAL,
  commission REAL DEFAULT 0, ref TEXT, notes TEXT, username TEXT);
CREATE TABLE IF NOT EXISTS float_checks (id INTEGER PRIMARY KEY AUTOINCREMENT, ts TEXT,
  check_date TEXT, account_id INTEGER, account_name TEXT, expected REAL, actual REAL,
  variance REAL, username TEXT);
CREATE TABLE IF NOT EXISTS float_comm_bands (id INTEGER PRIMARY KEY AUTOINCREMENT,
  provider TEXT, kind TEXT, min_amt REAL, max_amt REAL, commission REAL DEFAULT 0,
  pct REAL DEFAULT 0);
CREATE TABLE IF NOT EXISTS fixed_assets (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT,
  cost REAL DEFAULT 0, purchase_date TEXT, notes TEXT, active INTEGER DEFAULT 1);
CREATE TABLE IF NOT EXISTS liabilities (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT,
  amount REAL DEFAULT 0, kind TEXT DEFAULT 'Loan', notes TEXT, active INTEGER DEFAULT 1);
CREATE TABLE IF NOT EXISTS capital_txns (id INTEGER PRIMARY KEY AUTOINCREMENT, txn_date TEXT,
  kind TEXT DEFAULT 'Capital in', amount REAL DEFAULT 0, notes TEXT);
CREATE TABLE IF NOT EXISTS audit_log (id INTEGER PRIMARY KEY AUTOINCREMENT, ts TEXT,
  username TEXT, action TEXT, details TEXT);
CREATE TABLE IF NOT EXISTS sign_in_failures (username TEXT PRIMARY KEY,
  failures INTEGER NOT NULL DEFAULT 0, locked_until TEXT);
CREATE TABLE IF NOT EXISTS cash_ups (id INTEGER PRIMARY KEY AUTOINCREMENT, business_date TEXT,
  cashier TEXT, opening_float REAL DEFAULT 0, cash_sales REAL DEFAULT 0,
  momo_sales REAL DEFAULT 0, card_sales REAL DEFAULT 0, other_sales REAL DEFAULT 0,
  expected_cash REAL DEFAULT 0, counted_cash REAL DEFAULT 0, variance REAL DEFAULT 0,
  notes TEXT, created_at TEXT);
CREATE TABLE IF NOT EXISTS debt_payments (id INTEGER PRIMARY KEY AUTOINCREMENT,
  sale_id INTEGER, sale_ref TEXT, customer_name TEXT, amount REAL DEFAULT 0, pay_date TEXT,
  method TEXT DEFAULT 'Cash', username TEXT, created_at TEXT);
)SQL";

// Goods brought back: a return of some lines of a sale, each line with what it gave back;
// the lots each sale line was taken from (so returned goods go back to the same batch);
// store credit given to (and later spent by) a customer named on a sale.
const char* const kReturnTables = R"SQL(
CREATE TABLE IF NOT EXISTS returns (id INTEGER PRIMARY KEY AUTOINCREMENT, return_ref TEXT,
  return_date TEXT, sale_id INTEGER, sale_ref TEXT, customer_name TEXT, reason TEXT,
  note TEXT, subtotal REAL DEFAULT 0, discount REAL DEFAULT 0, vat REAL DEFAULT 0,
  total REAL DEFAULT 0, debt_reduced REAL DEFAULT 0, refund REAL DEFAULT 0,
  refund_method TEXT, served_by TEXT, approved_by TEXT, created_at TEXT);
CREATE TABLE IF NOT EXISTS return_items (id INTEGER PRIMARY KEY AUTOINCREMENT,
  return_id INTEGER, sale_item_id INTEGER, product_id INTEGER, product_name TEXT, unit TEXT,
  qty REAL, unit_price REAL, line_total REAL DEFAULT 0, discount REAL DEFAULT 0,
  vat REAL DEFAULT 0, refund REAL DEFAULT 0, restocked INTEGER DEFAULT 1, batch_no TEXT);
CREATE TABLE IF NOT EXISTS sale_item_lots (sale_item_id INTEGER NOT NULL,
  batch_id INTEGER NOT NULL, qty REAL NOT NULL, qty_returned REAL NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS store_credit (id INTEGER PRIMARY KEY AUTOINCREMENT,
  customer_name TEXT NOT NULL, amount REAL NOT NULL, entry_date TEXT, ref TEXT,
  username TEXT, created_at TEXT);
CREATE INDEX IF NOT EXISTS idx_returns_date ON returns(return_date);
CREATE INDEX IF NOT EXISTS idx_returns_sale ON returns(sale_id);
CREATE INDEX IF NOT EXISTS idx_returns_ref ON returns(return_ref);
CREATE INDEX IF NOT EXISTS idx_return_items_return ON return_items(return_id);
CREATE INDEX IF NOT EXISTS idx_return_items_sale_item ON return_items(sale_item_id);
CREATE INDEX IF NOT EXISTS idx_sale_item_lots_item ON sale_item_lots(sale_item_id);
CREATE INDEX IF NOT EXISTS idx_store_credit_customer ON store_credit(customer_name COLLATE NOCASE);
)SQL";

// The last reference number given each day under each letter ("S20261218" → 41), so the
// next one is one look-up however many sales or returns the day already has.
const char* const kCounterTables = R"SQL(
CREATE TABLE IF NOT EXISTS day_counters (prefix TEXT PRIMARY KEY, last INTEGER NOT NULL);
)SQL";

// What the Main till keeps of other tills' whole operations: each request id done (or
// given up by its till) with its result, so asking again never does it twice; and the
// parts of a product file sent by a client till until the whole file has arrived.
const char* const kCallTables = R"SQL(
CREATE TABLE IF NOT EXISTS completed_calls (request_id TEXT PRIMARY KEY, fn TEXT NOT NULL,
  result TEXT NOT NULL, created_at TEXT NOT NULL, withdrawn INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS idx_completed_calls_created ON completed_calls(created_at);
CREATE TABLE IF NOT EXISTS import_parts (upload_id TEXT NOT NULL, part INTEGER NOT NULL,
  header TEXT NOT NULL, lines TEXT NOT NULL, created_at TEXT NOT NULL,
  PRIMARY KEY (upload_id, part));
)SQL";

// Indexes for date-range reports, sale look-ups and batch reads. They change no result;
// the wide ones cover the period report's queries so a year reads no table rows, and the
// dashboard's best sellers of all time without sorting every sale line by name. A sale's
// lines come in the order written and the first batches to sell come in expiry order
// straight from an index, so a sale, a void or a return never sorts.
const char* const kIndexes = R"SQL(
DROP INDEX IF EXISTS idx_sale_items_sale;
CREATE INDEX IF NOT EXISTS idx_sales_date ON sales(sale_date, voided, payment_method, total, discount);
CREATE INDEX IF NOT EXISTS idx_sales_ref ON sales(sale_ref);
CREATE INDEX IF NOT EXISTS idx_sales_voided ON sales(sale_ref) WHERE voided = 1;
CREATE INDEX IF NOT EXISTS idx_sales_open_debts ON sales(sale_date, id) WHERE voided = 0 AND status = 'Credit';
CREATE INDEX IF NOT EXISTS idx_sale_items_sale_lines ON sale_items(sale_id, id, product_name, qty, line_total);
CREATE INDEX IF NOT EXISTS idx_sale_items_product ON sale_items(product_id);
CREATE INDEX IF NOT EXISTS idx_sale_items_name ON sale_items(product_name, qty, line_total);
CREATE INDEX IF NOT EXISTS idx_stock_adj_date ON stock_adjustments(adj_date);
CREATE INDEX IF NOT EXISTS idx_stock_adj_sales ON stock_adjustments(adj_type, adj_date, product_id, qty, notes);
CREATE INDEX IF NOT EXISTS idx_stock_adj_product ON stock_adjustments(product_id);
CREATE INDEX IF NOT EXISTS idx_batches_product ON product_batches(product_id);
CREATE INDEX IF NOT EXISTS idx_batches_first_to_sell ON product_batches(product_id,
  (expiry_date IS NULL OR expiry_date = ''), expiry_date) WHERE qty_remaining > 0;
CREATE INDEX IF NOT EXISTS idx_batches_on_shelf_expiry ON product_batches(expiry_date) WHERE qty_remaining > 0;
CREATE INDEX IF NOT EXISTS idx_products_active_expiry ON products(expiry_date) WHERE active = 1;
CREATE INDEX IF NOT EXISTS idx_products_sku ON products(sku COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS idx_products_name ON products(name COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS idx_expenses_date ON expenses(expense_date);
CREATE INDEX IF NOT EXISTS idx_float_txns_date ON float_txns(txn_date);
CREATE INDEX IF NOT EXISTS idx_float_txns_account ON float_txns(account_id);
CREATE INDEX IF NOT EXISTS idx_debt_payments_sale ON debt_payments(sale_id);
CREATE INDEX IF NOT EXISTS idx_cash_ups_date ON cash_ups(business_date);
CREATE INDEX IF NOT EXISTS idx_payroll_period ON payroll(period);
)SQL";

// Adds the listed columns in turn, each after its own look at the table, so a file holding only
// some of them gets just the rest. SQLite appends a new column at the end, so column order can
// differ between an upgraded file and a new one: inserts should name their columns.
void add_cols(Connection& conn, const char* table, const Cols& cols) {
    for (const auto& [name, ddl] : cols) _add_col(conn, table, name, ddl);
}

// Writes the starting settings of a new shop. It needs the settings table, so it runs after the
// core tables are created.
void default_settings() {
    // The company_name row stands for the whole set. Its presence is what counts, not its value,
    // so a shop that blanked its name is not reset. A default added to the list later will not
    // reach a file that already has this row; that needs a step of its own.
    if (q1("SELECT 1 FROM settings WHERE key='company_name'")) return;
    const std::vector<std::pair<const char*, Value>> defaults = {
        {"company_name", "My Business"},
        {"business_type", "General Retail"},
        {"company_tin", ""},
        {"company_reg_no", ""},
        {"company_pobox", ""},
        {"company_address", ""},
        {"company_phone", ""},
        {"company_email", ""},
        {"currency", "UGX"},
        {"vat_rate", 0.18},
        {"nssf_employee_rate", 0.05},
        {"nssf_employer_rate", 0.1},
        {"receipt_footer", "Thank you for your business!"},
    };
    // These include guarded keys such as currency and vat_rate. They pass because the guard sits
    // in SettingArgs::from_wire, which only a call from another till goes through; a call made
    // here goes to store_setting without it.
    for (const auto& [key, value] : defaults) set_setting(key, value);
}

// Moves a shop from a retired business type to the one that took its place. For example, a stored
// "Hardware Store" becomes "General Retail". A type not listed on the left, or no type at all,
// stays as it is.
void fold_business_types() {
    static const std::pair<const char*, const char*> kFold[] = {
        {"Pharmacy / Drug Store", "Pharmacy / Clinic"},
        {"Clinic / Health Centre", "Pharmacy / Clinic"},
        {"Restaurant / Café", "Restaurant / Bar"},
        {"Bar / Nightclub", "Restaurant / Bar"},
        {"Hardware Store", "General Retail"},
        {"Electronics Shop", "General Retail"},
        {"Wholesale / Distribution", "General Retail"},
        {"School / Training Centre", "General Retail"},
    };
    // Read once, before the loop, so the comparisons use the type as it was stored. No replacement
    // name appears among the old names, so at most one pair matches and a second start finds
    // nothing to change. Keep that true when adding pairs.
    std::string type = get_setting("business_type", "");
    for (const auto& [old_name, new_name] : kFold)
        if (type == old_name) set_setting("business_type", new_name);
}

// Gives an empty users table one Admin account named admin, so that somebody can sign in to a new
// file. What is stored is the hash of initial_admin_password(), not the password.
void first_admin() {
    // One user of whatever role, active or not, is enough to stop this. If the table is ever
    // emptied, the next start creates admin again.
    if (q1("SELECT 1 FROM users LIMIT 1")) return;
    ex("INSERT INTO users(username, password_hash, full_name, role, active, created_at) "
       "VALUES('admin', ?, 'Administrator', 'Admin', 1, ?)",
       {make_password_hash(initial_admin_password()), clock::now()});
}

// Gives stock that has no batch a first one, so that it can be found through product_batches. An
// active product with 24 in stock and no batch row gets one batch with 24 received and 24
// remaining, dated today. Any batch row, even one sold out, excludes the product, so a restart
// does not add the stock twice. Zero, negative or NULL stock is passed over, since NULL > 0 is not
// true in SQL.
void opening_batches() {
    // NULLIF turns an empty batch number into NULL so that COALESCE can put 'OPENING' in its
    // place. The cost is tested against '' as well as NULL because SQLite lets a REAL column hold
    // text, and an empty text would otherwise be copied into the batch.
    ex("INSERT INTO product_batches(product_id, batch_no, expiry_date, qty_received, "
       "qty_remaining, cost_price, supplier_id, received_date) "
       "SELECT p.id, COALESCE(NULLIF(p.batch_no, ''), 'OPENING'), p.expiry_date, p.stock_qty, "
       "p.stock_qty, CASE WHEN p.cost_price IS NULL OR p.cost_price = '' THEN 0 "
       "ELSE p.cost_price END, NULL, ? "
       "FROM products p WHERE p.active = 1 AND p.stock_qty > 0 "
       "AND NOT EXISTS (SELECT 1 FROM product_batches b WHERE b.product_id = p.id) "
       "ORDER BY p.id",
       {clock::today()});
}

}  // namespace

void _add_col(Connection& conn, std::string_view table, std::string_view column,
              std::string_view ddl) {
    std::string t(table);
    for (const Row& r : conn.query("PRAGMA table_info(" + t + ")"))
        if (r.text("name") == column) return;
    // Rows already in the table read the declared default afterwards, or NULL when there is none.
    // Steps that rely on older rows having a value, such as voided = 0, depend on this.
    conn.exec_script("ALTER TABLE " + t + " ADD COLUMN " + std::string(column) + " " +
                     std::string(ddl));
}

// Needs the taxes table. One row of any kind counts as filled, so edited taxes are left alone,
// while a table emptied by hand is filled again at the next start.
void seed_default_taxes() {
    if (q1("SELECT 1 FROM taxes LIMIT 1")) return;
    // The amount is always seeded as 0; only the rate comes from the list.
    for (const TaxSeed& t : DEFAULT_TAXES_UG)
        ex("INSERT INTO taxes(name, calc, rate, amount, period, notes) VALUES(?,?,?,0,?,?)",
           {t.name, t.calc, t.rate, t.period, t.notes});
}

void init_db() {
    // A client till keeps no database of its own: the Main till keeps the schema.
    if (store_is_remote()) return;
    Connection conn = connect();
    // First, because the settings, users and taxes seeded below, and the tables altered below, are
    // created here.
    conn.exec_script(kCoreTables);
    default_settings();
    // batch_no and expiry_date must be in place before opening_batches copies them and before
    // idx_products_active_expiry is created.
    add_cols(conn, "products",
             {{"batch_no", "TEXT"},
              {"expiry_date", "TEXT"},
              {"generic_name", "TEXT"},
              {"brand_name", "TEXT"},
              {"strength", "TEXT"},
              {"formulation", "TEXT"},
              {"nda_reg_no", "TEXT"},
              {"drug_class", "TEXT DEFAULT 'OTC'"},
              {"cold_chain", "INTEGER DEFAULT 0"},
              {"pack_size", "REAL DEFAULT 1"},
              {"sell_unit", "TEXT"},
              {"supplier_id", "INTEGER"}});
    add_cols(conn, "sales", {{"prescriber_name", "TEXT"}, {"prescription_no", "TEXT"}});
    add_cols(conn, "sale_items", {{"batch_no", "TEXT"}, {"expiry_date", "TEXT"}});
    add_cols(conn, "customers", {{"allergies", "TEXT"}});
    // An older sales layout may lack any of these.
    add_cols(conn, "sales",
             {{"sale_ref", "TEXT"},
              {"sale_date", "TEXT"},
              {"customer_name", "TEXT DEFAULT 'Walk-in'"},
              {"subtotal", "REAL DEFAULT 0"},
              {"discount", "REAL DEFAULT 0"},
              {"vat", "REAL DEFAULT 0"},
              {"total", "REAL DEFAULT 0"},
              {"paid_amount", "REAL DEFAULT 0"},
              {"change_given", "REAL DEFAULT 0"},
              {"payment_method", "TEXT DEFAULT 'Cash'"},
              {"status", "TEXT DEFAULT 'Completed'"},
              {"served_by", "TEXT"},
              {"notes", "TEXT"}});
    // The default of 0 makes sales from before voiding existed count as live. Without it they
    // would hold NULL and drop out of every `voided = 0` condition, such as the one in the open
    // debts index.
    add_cols(conn, "sales",
             {{"momo_provider", "TEXT"},
              {"momo_ref", "TEXT"},
              {"voided", "INTEGER DEFAULT 0"},
              {"void_reason", "TEXT"},
              {"voided_by", "TEXT"},
              {"voided_at", "TEXT"}});
    // Items from before this column become 'Product' with no commission.
    add_cols(conn, "products", {{"kind", "TEXT DEFAULT 'Product'"}, {"commission_pct", "REAL DEFAULT 0"}});
    // Must come before the totals, which sum commission per day and group sales by staff.
    add_cols(conn, "sales", {{"staff", "TEXT"}, {"commission", "REAL DEFAULT 0"}});
    // The moment of completion, for sales by hour; older sales have none.
    add_cols(conn, "sales", {{"created_at", "TEXT"}});
    conn.exec_script(kHospitalityTables);
    // Does nothing on a new file, whose table was just created with the column; it is for a
    // float_accounts made before provider was added.
    _add_col(conn, "float_accounts", "provider", "TEXT DEFAULT ''");
    conn.exec_script(kLedgerTables);
    // Who approved the change, apart from who asked for it.
    add_cols(conn, "audit_log", {{"approved_by", "TEXT"}});
    // Cash given back for returns that day, taken off the expected cash.
    add_cols(conn, "cash_ups", {{"cash_refunds", "REAL DEFAULT 0"}});
    // No default, so existing users have a NULL pin until one is set.
    _add_col(conn, "users", "pin", "TEXT");
    // Calls are remembered from the day this file first kept them.
    const bool calls_new = conn.query("SELECT 1 FROM sqlite_master WHERE name='completed_calls'").empty();
    // Must stay below the calls_new look-up: once this has run the table exists, and a first start
    // could no longer be told from a later one.
    conn.exec_script(kCallTables);
    conn.exec_script(kReturnTables);
    conn.exec_script(kCounterTables);
    // For a file whose completed_calls came before withdrawals; its calls then read as 0, not
    // withdrawn.
    add_cols(conn, "completed_calls", {{"withdrawn", "INTEGER NOT NULL DEFAULT 0"}});
    // Only on the start that created the table. Repeating it later would move the starting moment
    // forward, past calls that are already recorded.
    if (calls_new) remember_calls_from_now();
    // After default_settings, though a new file is not affected: its "General Retail" is not a
    // retired name.
    fold_business_types();
    first_admin();
    seed_default_taxes();
    // Runs on each start, so a product that has stock but still no batch by then is picked up too.
    opening_batches();
    // After all column steps, since the indexes name added columns such as voided and expiry_date,
    // and a missing one would stop the script. IF NOT EXISTS looks at an index's name only: to
    // change the columns of an existing index, give it a new name and drop the old one, as the
    // script does with idx_sale_items_sale.
    conn.exec_script(kIndexes);
    // Last: built from every table above the first time a file meets them.
    ensure_sale_totals(conn);
}

}  // namespace duvarin
