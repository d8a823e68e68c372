/*
 * Keeps running totals of sales, returns and cost of goods in tables of their own, moved by SQLite
 * triggers as source rows change. ensure_sale_totals sets up the tables and triggers and fills the
 * tables when one was missing. recounts() states the same figures as plain SELECTs over the source
 * rows; the rebuild stores them and sale_totals_differences compares them with what the triggers
 * kept. A rule therefore lives twice, in the trigger text and in recounts(), and both have to
 * change together.
 */
#include "core/store/sale_totals.h"

#include <cmath>
#include <map>

#include "core/store/db.h"
#include "core/store/transaction.h"

namespace duvarin {

// ensure_sale_totals looks for these names to decide on a recount. A table added to kTables but
// not here would stay unfilled in a file that already has the others.
const std::vector<std::string> SALE_TOTALS_TABLES = {
    "sale_day_totals", "momo_day_totals", "person_day_totals",
    "name_day_totals", "cost_qty_totals", "cost_day_totals", "product_totals",
    "product_day_lines", "name_totals"};

namespace {

// Key columns are NOT NULL because SQLite treats nulls in a key as distinct, so an upsert would
// add rows instead of meeting the old one; the statements below turn null keys into '' or -1.
// cost_qty_totals keeps quantities so that a new cost price can reprice past days: with 3 sold on
// a day, a cost going from 10 to 12 adds 36 - 30 = 6 to that day.
const char* const kTables = R"SQL(
CREATE TABLE IF NOT EXISTS sale_day_totals (day TEXT NOT NULL, payment_method TEXT NOT NULL,
  voided INTEGER NOT NULL, n INTEGER NOT NULL DEFAULT 0, total REAL NOT NULL DEFAULT 0,
  discount REAL NOT NULL DEFAULT 0, vat REAL NOT NULL DEFAULT 0,
  commission REAL NOT NULL DEFAULT 0, PRIMARY KEY (day, payment_method, voided));
CREATE TABLE IF NOT EXISTS momo_day_totals (day TEXT NOT NULL, provider TEXT NOT NULL,
  n INTEGER NOT NULL DEFAULT 0, total REAL NOT NULL DEFAULT 0,
  PRIMARY KEY (day, provider));
CREATE TABLE IF NOT EXISTS person_day_totals (day TEXT NOT NULL, person TEXT NOT NULL,
  entries INTEGER NOT NULL DEFAULT 0, clients INTEGER NOT NULL DEFAULT 0,
  revenue REAL NOT NULL DEFAULT 0, commission REAL NOT NULL DEFAULT 0,
  items REAL NOT NULL DEFAULT 0, PRIMARY KEY (day, person));
CREATE TABLE IF NOT EXISTS name_day_totals (day TEXT NOT NULL, name TEXT NOT NULL,
  qty REAL NOT NULL DEFAULT 0, revenue REAL NOT NULL DEFAULT 0,
  PRIMARY KEY (day, name));
CREATE TABLE IF NOT EXISTS cost_qty_totals (product_id INTEGER NOT NULL, day TEXT NOT NULL,
  qty REAL NOT NULL DEFAULT 0, PRIMARY KEY (product_id, day));
CREATE TABLE IF NOT EXISTS cost_day_totals (day TEXT NOT NULL PRIMARY KEY,
  cost REAL NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS product_totals (product_id INTEGER PRIMARY KEY,
  revenue REAL NOT NULL DEFAULT 0, lines INTEGER NOT NULL DEFAULT 0, last_day TEXT, name TEXT);
CREATE INDEX IF NOT EXISTS idx_product_totals_rank ON product_totals(revenue DESC, name);
CREATE TABLE IF NOT EXISTS product_day_lines (product_id INTEGER NOT NULL, day TEXT NOT NULL,
  lines INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (product_id, day));
CREATE TABLE IF NOT EXISTS name_totals (name TEXT NOT NULL PRIMARY KEY,
  lines INTEGER NOT NULL DEFAULT 0, qty REAL NOT NULL DEFAULT 0, revenue REAL NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS idx_stock_adj_of_sale ON stock_adjustments(substr(notes, 6))
  WHERE adj_type IN ('Sale', 'Return') AND notes LIKE 'Sale %';
)SQL";

// Who a sale counts for: its staff member, else its cashier, else nobody ("").
std::string person(const std::string& row) {
    // TRIM only decides whether a name is blank; the name itself is kept as stored. A staff of two
    // spaces falls through to served_by.
    return "CASE WHEN TRIM(COALESCE(" + row + ".staff, '')) <> '' THEN " + row +
           ".staff WHEN TRIM(COALESCE(" + row + ".served_by, '')) <> '' THEN " + row +
           ".served_by ELSE '' END";
}

// Sales without a date share the day '', here and in the recounts.
std::string day(const std::string& row) { return "COALESCE(" + row + ".sale_date, '')"; }

// A movement of a sale that was voided counts for no cost of goods.
std::string of_voided_sale(const std::string& row) {
    // "Sale " is five characters, so substr from 6 gives the reference: 'Sale A17' gives 'A17'.
    // COALESCE makes a movement without notes plainly false, so under NOT it still counts.
    return "(COALESCE(" + row + ".notes, '') LIKE 'Sale %' AND EXISTS (SELECT 1 FROM sales v "
           "WHERE v.voided = 1 AND v.sale_ref = substr(" + row + ".notes, 6)))";
}

// What a live sale's lines add to (sign "") or take from (sign "-") each product's totals: its
// revenue, its lines, and the last day it sold (read back from the days still holding lines).
std::string product_statements(const std::string& r, const std::string& sign) {
    // The common tail of the statements below: the sale's lines that name a product, and none at
    // all when the sale is not live.
    const std::string lines = " FROM sale_items WHERE sale_id = " + r + ".id AND product_id IS "
                              "NOT NULL AND " + r + ".voided = 0";
    // The sign goes in front of each value and the upsert adds either way: 500 kept and a line of
    // 200 taken out is 500 + -200 = 300. A sale without a date still adds revenue and lines but
    // gets no row in product_day_lines. When taking out, last_day is given as NULL, which leaves
    // the kept day for the next step to correct.
    std::string out =
        "INSERT INTO product_day_lines SELECT product_id, " + r + ".sale_date, " + sign + "1" +
        lines + " AND " + r + ".sale_date IS NOT NULL ON CONFLICT DO UPDATE SET "
        "lines = lines + excluded.lines;\n"
        "INSERT INTO product_totals(product_id, revenue, lines, last_day, name) SELECT "
        "product_id, " + sign + "COALESCE(line_total, 0), " + sign + "1, " +
        (sign.empty() ? r + ".sale_date" : std::string("NULL")) +
        ", (SELECT p.name FROM products p WHERE p.id = sale_items.product_id)" + lines +
        " ON CONFLICT DO UPDATE SET revenue = revenue + excluded.revenue, "
        "lines = lines + excluded.lines, last_day = CASE WHEN excluded.last_day IS NULL THEN "
        "last_day WHEN last_day IS NULL OR excluded.last_day > last_day THEN excluded.last_day "
        "ELSE last_day END;\n";
    // Days left without lines have to go before MAX is read, or an emptied day would still count
    // as the last one. With lines on day 3 and day 5, taking out the sale of day 5 deletes that
    // row and last_day falls back to day 3; with no day left it becomes null.
    if (!sign.empty())
        out += "DELETE FROM product_day_lines WHERE product_id IN (SELECT product_id" + lines +
               ") AND day = " + r + ".sale_date AND lines <= 0;\n"
               "UPDATE product_totals SET last_day = (SELECT MAX(d.day) FROM product_day_lines d "
               "WHERE d.product_id = product_totals.product_id) WHERE product_id IN "
               "(SELECT product_id" + lines + ");\n";
    return out;
}

// What one sale row adds (sign "+") to or takes (sign "-") from the totals.
std::string sale_statements(const std::string& row, const std::string& sign) {
    // The row is "new" or "old", names that exist only inside a trigger. Adding is done with an
    // empty sign.
    const std::string r = row;
    const std::string total = "COALESCE(" + r + ".total, 0)";
    std::string out;
    // Voided sales count here too, under their own key; the other totals take only voided = 0.
    // Voiding a cash sale of 100 takes 1 and 100 from the day's (Cash, 0) row and puts them in its
    // (Cash, 1) row. A null voided becomes -1, apart from both.
    out += "INSERT INTO sale_day_totals VALUES(" + day(r) + ", COALESCE(" + r +
           ".payment_method, ''), COALESCE(" + r + ".voided, -1), " + sign + "1, " + sign + total +
           ", " + sign + "COALESCE(" + r + ".discount, 0), " + sign + "COALESCE(" + r +
           ".vat, 0), " + sign + "COALESCE(" + r + ".commission, 0)) ON CONFLICT DO UPDATE SET "
           "n = n + excluded.n, total = total + excluded.total, "
           "discount = discount + excluded.discount, vat = vat + excluded.vat, "
           "commission = commission + excluded.commission;\n";
    // The reference decides, not the payment method: a live sale with a momo_ref counts here
    // whatever its payment_method says.
    out += "INSERT INTO momo_day_totals SELECT " + day(r) + ", CASE WHEN COALESCE(" + r +
           ".momo_provider, '') <> '' THEN " + r + ".momo_provider ELSE 'Mobile Money' END, " +
           sign + "1, " + sign + total + " WHERE " + r + ".voided = 0 AND COALESCE(" + r +
           ".momo_ref, '') <> '' ON CONFLICT DO UPDATE SET n = n + excluded.n, "
           "total = total + excluded.total;\n";
    // The items are summed from the lines stored at this moment. TOTAL gives 0.0 when there are
    // none, where SUM would give null and break the NOT NULL column.
    out += "INSERT INTO person_day_totals SELECT " + day(r) + ", " + person(r) + ", " + sign +
           "1, " + sign + "1, " + sign + total + ", " + sign + "COALESCE(" + r +
           ".commission, 0), " + sign + "(SELECT TOTAL(qty) FROM sale_items WHERE sale_id = " + r +
           ".id) WHERE " + r + ".voided = 0 ON CONFLICT DO UPDATE SET "
           "entries = entries + excluded.entries, clients = clients + excluded.clients, "
           "revenue = revenue + excluded.revenue, commission = commission + excluded.commission, "
           "items = items + excluded.items;\n";
    // Line by line: two lines of one name meet in the upsert, and nothing is sorted.
    out += "INSERT INTO name_day_totals SELECT " + day(r) + ", COALESCE(product_name, ''), " +
           sign + "COALESCE(qty, 0), " + sign + "COALESCE(line_total, 0) FROM sale_items "
           "WHERE sale_id = " + r + ".id AND " + r + ".voided = 0 ON CONFLICT DO UPDATE SET "
           "qty = qty + excluded.qty, revenue = revenue + excluded.revenue;\n";
    // The same sums without the day, plus a count of sale lines.
    out += "INSERT INTO name_totals SELECT COALESCE(product_name, ''), " + sign + "1, " + sign +
           "COALESCE(qty, 0), " + sign + "COALESCE(line_total, 0) FROM sale_items WHERE sale_id = " +
           r + ".id AND " + r + ".voided = 0 ON CONFLICT DO UPDATE SET lines = lines + "
           "excluded.lines, qty = qty + excluded.qty, revenue = revenue + excluded.revenue;\n";
    out += product_statements(r, sign);
    return out;
}

// The movements of the sale `row` (by its reference) in or out of the cost of goods.
std::string sale_movements(const std::string& row, const std::string& sign) {
    // The conditions repeat those of idx_stock_adj_of_sale, and the compared expression is the
    // indexed one, so SQLite can find the movements through that partial index. Changing one side
    // alone would lose it.
    const std::string moves =
        " FROM stock_adjustments sa WHERE substr(sa.notes, 6) = " + row + ".sale_ref AND "
        "sa.adj_type IN ('Sale', 'Return') AND sa.notes LIKE 'Sale %'";
    // Quantities are moved for any movement with a product id, even if the product has since been
    // removed. The cost uses the product's present price, and a missing product or price adds 0.
    return "INSERT INTO cost_qty_totals SELECT sa.product_id, COALESCE(sa.adj_date, ''), " + sign +
           "COALESCE(sa.qty, 0)" + moves + " AND sa.product_id IS NOT NULL "
           "ON CONFLICT DO UPDATE SET qty = qty + excluded.qty;\n"
           "INSERT INTO cost_day_totals SELECT COALESCE(sa.adj_date, ''), " + sign +
           "COALESCE(sa.qty * (SELECT p.cost_price FROM products p WHERE p.id = sa.product_id), 0)" +
           moves + " ON CONFLICT DO UPDATE SET cost = cost + excluded.cost;\n";
}

// A return counts for whoever its sale counts for; a return whose sale is not found goes to ''.
std::string return_person(const std::string& sale_id) {
    return "COALESCE((SELECT " + person("s") + " FROM sales s WHERE s.id = " + sale_id + "), '')";
}

// Each name has to start with "totals_": ensure_sale_totals drops the old triggers by that
// pattern, and a leftover one would make its CREATE TRIGGER fail at the next start.
std::string triggers() {
    std::string t;
    // A sale and its lines may arrive in either order and are counted once. Lines stored after the
    // sale are added by totals_line_added; lines stored before it find no sale there and are
    // picked up here, when the sale comes in.
    t += "CREATE TRIGGER totals_sale_added AFTER INSERT ON sales BEGIN\n" +
         sale_statements("new", "") + "END;\n";
    // Any change of what the totals hold moves the sale out of its old rows and into its new.
    t += "CREATE TRIGGER totals_sale_changed AFTER UPDATE OF sale_date, "
         "payment_method, voided, total, discount, vat, commission, momo_provider, momo_ref, "
         "staff, served_by ON sales BEGIN\n" +
         sale_statements("old", "-") + sale_statements("new", "") + "END;\n";
    // A sale voided (or given back its void): its movements leave (or rejoin) the cost of
    // goods, unless another voided sale of that reference already keeps them out.
    const std::string alone =
        " AND new.sale_ref IS NOT NULL AND NOT EXISTS (SELECT 1 FROM sales o WHERE o.voided = 1 "
        "AND o.sale_ref = new.sale_ref AND o.id <> new.id)";
    // IS and IS NOT make a null voided count as not voided. If two sales share a reference,
    // voiding the first takes the movements out and voiding the second changes nothing, so they
    // are not subtracted twice.
    t += "CREATE TRIGGER totals_sale_voided AFTER UPDATE OF voided ON sales WHEN "
         "old.voided IS NOT 1 AND new.voided IS 1" + alone + " BEGIN\n" +
         sale_movements("new", "-") + "END;\n";
    // The mirror case: with both voided, giving back one changes nothing, and giving back the
    // other puts the movements in again.
    t += "CREATE TRIGGER totals_sale_unvoided AFTER UPDATE OF voided ON sales WHEN "
         "old.voided IS 1 AND new.voided IS NOT 1" + alone + " BEGIN\n" +
         sale_movements("new", "") + "END;\n";
    // The line takes its day, person and live state from its sale, so a line of a voided sale adds
    // nothing. The person's row is updated rather than upserted because the sale's own trigger has
    // already made it, with the entry and client counted there; only the items are still to be
    // added. A line without a product id counts by name alone.
    t += "CREATE TRIGGER totals_line_added AFTER INSERT ON sale_items BEGIN\n"
         "INSERT INTO name_day_totals SELECT " + day("s") + ", COALESCE(new.product_name, ''), "
         "COALESCE(new.qty, 0), COALESCE(new.line_total, 0) FROM sales s WHERE s.id = new.sale_id "
         "AND s.voided = 0 ON CONFLICT DO UPDATE SET qty = qty + excluded.qty, "
         "revenue = revenue + excluded.revenue;\n"
         "INSERT INTO name_totals SELECT COALESCE(new.product_name, ''), 1, COALESCE(new.qty, 0), "
         "COALESCE(new.line_total, 0) FROM sales s WHERE s.id = new.sale_id AND s.voided = 0 "
         "ON CONFLICT DO UPDATE SET lines = lines + excluded.lines, qty = qty + excluded.qty, "
         "revenue = revenue + excluded.revenue;\n"
         "UPDATE person_day_totals SET items = items + COALESCE(new.qty, 0) WHERE (day, person) = "
         "(SELECT " + day("s") + ", " + person("s") + " FROM sales s WHERE s.id = new.sale_id "
         "AND s.voided = 0);\n"
         "INSERT INTO product_day_lines SELECT new.product_id, s.sale_date, 1 FROM sales s "
         "WHERE s.id = new.sale_id AND s.voided = 0 AND s.sale_date IS NOT NULL AND "
         "new.product_id IS NOT NULL ON CONFLICT DO UPDATE SET lines = lines + excluded.lines;\n"
         "INSERT INTO product_totals(product_id, revenue, lines, last_day, name) SELECT "
         "new.product_id, COALESCE(new.line_total, 0), 1, s.sale_date, (SELECT p.name FROM "
         "products p WHERE p.id = new.product_id) FROM sales s WHERE s.id = new.sale_id AND "
         "s.voided = 0 AND "
         "new.product_id IS NOT NULL ON CONFLICT DO UPDATE SET revenue = revenue + "
         "excluded.revenue, lines = lines + excluded.lines, last_day = CASE WHEN "
         "excluded.last_day IS NULL THEN last_day WHEN last_day IS NULL OR excluded.last_day > "
         "last_day THEN excluded.last_day ELSE last_day END;\nEND;\n";
    // Movements stored while their sale is voided are skipped here. That fits
    // totals_sale_unvoided, which adds all movements of the reference, so these come in then and
    // are counted once. The cost is read from the products row, so a movement of an unknown
    // product adds a quantity but no cost.
    t += "CREATE TRIGGER totals_movement_added AFTER INSERT ON stock_adjustments "
         "WHEN new.adj_type IN ('Sale', 'Return') AND new.product_id IS NOT NULL AND NOT " +
         of_voided_sale("new") + " BEGIN\n"
         "INSERT INTO cost_qty_totals VALUES(new.product_id, COALESCE(new.adj_date, ''), "
         "COALESCE(new.qty, 0)) ON CONFLICT DO UPDATE SET qty = qty + excluded.qty;\n"
         "INSERT INTO cost_day_totals SELECT COALESCE(new.adj_date, ''), "
         "COALESCE(new.qty * p.cost_price, 0) FROM products p WHERE p.id = new.product_id "
         "ON CONFLICT DO UPDATE SET cost = cost + excluded.cost;\nEND;\n";
    // Cost of goods is priced at today's cost: a new cost price reprices every day the
    // product was sold.
    t += "CREATE TRIGGER totals_cost_price_changed AFTER UPDATE OF cost_price ON "
         "products WHEN old.cost_price IS NOT new.cost_price BEGIN\n"
         "INSERT INTO cost_day_totals SELECT c.day, COALESCE(c.qty * new.cost_price, 0) - "
         "COALESCE(c.qty * old.cost_price, 0) FROM cost_qty_totals c WHERE c.product_id = new.id "
         "ON CONFLICT DO UPDATE SET cost = cost + excluded.cost;\nEND;\n";
    // The best sellers are ranked by revenue, then name, straight from an index.
    t += "CREATE TRIGGER totals_product_renamed AFTER UPDATE OF name ON products WHEN "
         "old.name IS NOT new.name BEGIN\n"
         "UPDATE product_totals SET name = new.name WHERE product_id = new.id;\nEND;\n";
    // Takes the product's cost out of each day, as the recount does by joining products. Its
    // quantities stay, because their recount does not look at products.
    t += "CREATE TRIGGER totals_product_removed AFTER DELETE ON products BEGIN\n"
         "INSERT INTO cost_day_totals SELECT c.day, -COALESCE(c.qty * old.cost_price, 0) "
         "FROM cost_qty_totals c WHERE c.product_id = old.id "
         "ON CONFLICT DO UPDATE SET cost = cost + excluded.cost;\nEND;\n";
    // A return falls on its own date, adds an entry but no client, and lowers the revenue of the
    // sale's person; commission is left as it was. Its items follow with the return lines. WHERE 1
    // is there for SQLite's rule that a SELECT feeding an upsert has a WHERE, so that ON is not
    // taken for a join's.
    t += "CREATE TRIGGER totals_return_added AFTER INSERT ON returns BEGIN\n"
         "INSERT INTO person_day_totals SELECT COALESCE(new.return_date, ''), " +
         return_person("new.sale_id") + ", 1, 0, -COALESCE(new.total, 0), 0, 0 WHERE 1 "
         "ON CONFLICT DO UPDATE SET entries = entries + excluded.entries, "
         "revenue = revenue + excluded.revenue;\nEND;\n";
    // The return has to be stored before its lines: the day and person are read from it, and
    // totals_return_added does not look for earlier lines. The 0 keeps returned goods out of the
    // count of sale lines, and the product totals are left alone, as in their recount.
    t += "CREATE TRIGGER totals_return_line_added AFTER INSERT ON return_items "
         "BEGIN\n"
         "INSERT INTO name_day_totals SELECT COALESCE(r.return_date, ''), "
         "COALESCE(new.product_name, ''), -COALESCE(new.qty, 0), -COALESCE(new.line_total, 0) "
         "FROM returns r WHERE r.id = new.return_id ON CONFLICT DO UPDATE SET "
         "qty = qty + excluded.qty, revenue = revenue + excluded.revenue;\n"
         "INSERT INTO name_totals VALUES(COALESCE(new.product_name, ''), 0, "
         "-COALESCE(new.qty, 0), -COALESCE(new.line_total, 0)) ON CONFLICT DO UPDATE SET "
         "qty = qty + excluded.qty, revenue = revenue + excluded.revenue;\n"
         "UPDATE person_day_totals SET items = items - COALESCE(new.qty, 0) WHERE (day, person) = "
         "(SELECT COALESCE(r.return_date, ''), " + return_person("r.sale_id") +
         " FROM returns r WHERE r.id = new.return_id);\nEND;\n";
    return t;
}

// Each total counted afresh from the lines, as SELECTs giving the tables' columns in order.
struct Recount {
    std::string table;
    // The table's primary key; a shorter list would make different rows fall together in the
    // comparison.
    std::vector<std::string> keys;
    std::vector<std::string> sums;
    // Gives the keys, the sums, then text and also, in the table's own column order. Both the
    // rebuild and the comparison match columns by position, so a swapped pair would be stored or
    // compared under the wrong name.
    std::string select;
    std::string text = {};  // a column compared as text ("" when none)
    std::string also = {};  // a column only written (a copy kept for an index)
};

// Keys are built with the same expressions and defaults as in the triggers; a difference there
// would show as one row too many on each side. Returns join the sales through UNION ALL with
// negative amounts: a line of 5 sold and 2 given back on the same day leaves a quantity of 3.
std::vector<Recount> recounts() {
    const std::string s_person = person("s");
    return {
        {"sale_day_totals", {"day", "payment_method", "voided"},
         {"n", "total", "discount", "vat", "commission"},
         "SELECT COALESCE(sale_date, ''), COALESCE(payment_method, ''), COALESCE(voided, -1), "
         "COUNT(*), TOTAL(total), TOTAL(discount), TOTAL(vat), TOTAL(commission) FROM sales "
         "GROUP BY 1, 2, 3"},
        {"momo_day_totals", {"day", "provider"}, {"n", "total"},
         "SELECT COALESCE(sale_date, ''), CASE WHEN COALESCE(momo_provider, '') <> '' THEN "
         "momo_provider ELSE 'Mobile Money' END, COUNT(*), TOTAL(total) FROM sales "
         "WHERE voided = 0 AND COALESCE(momo_ref, '') <> '' GROUP BY 1, 2"},
        {"person_day_totals", {"day", "person"}, {"entries", "clients", "revenue", "commission", "items"},
         "SELECT day, who, SUM(e), SUM(c), TOTAL(rev), TOTAL(com), TOTAL(items) FROM ("
         "SELECT " + day("s") + " AS day, " + s_person + " AS who, 1 AS e, 1 AS c, s.total AS rev, "
         "s.commission AS com, (SELECT TOTAL(qty) FROM sale_items WHERE sale_id = s.id) AS items "
         "FROM sales s WHERE s.voided = 0 UNION ALL SELECT COALESCE(r.return_date, ''), " +
         return_person("r.sale_id") + ", 1, 0, -r.total, 0, -(SELECT TOTAL(qty) FROM return_items "
         "WHERE return_id = r.id) FROM returns r) GROUP BY 1, 2"},
        {"name_day_totals", {"day", "name"}, {"qty", "revenue"},
         "SELECT day, name, TOTAL(qty), TOTAL(rev) FROM (SELECT " + day("s") +
         " AS day, COALESCE(si.product_name, '') AS name, si.qty AS qty, si.line_total AS rev "
         "FROM sale_items si JOIN sales s ON s.id = si.sale_id WHERE s.voided = 0 UNION ALL "
         "SELECT COALESCE(r.return_date, ''), COALESCE(ri.product_name, ''), -ri.qty, "
         "-ri.line_total FROM return_items ri JOIN returns r ON r.id = ri.return_id) "
         "GROUP BY 1, 2"},
        {"name_totals", {"name"}, {"lines", "qty", "revenue"},
         "SELECT name, SUM(l), TOTAL(qty), TOTAL(rev) FROM (SELECT COALESCE(si.product_name, '') "
         "AS name, 1 AS l, si.qty AS qty, si.line_total AS rev FROM sale_items si JOIN sales s "
         "ON s.id = si.sale_id WHERE s.voided = 0 UNION ALL SELECT COALESCE(product_name, ''), 0, "
         "-qty, -line_total FROM return_items) GROUP BY 1"},
        {"cost_qty_totals", {"product_id", "day"}, {"qty"},
         "SELECT sa.product_id, COALESCE(sa.adj_date, ''), TOTAL(sa.qty) FROM stock_adjustments sa "
         "WHERE sa.adj_type IN ('Sale', 'Return') AND sa.product_id IS NOT NULL AND NOT " +
         of_voided_sale("sa") + " GROUP BY 1, 2"},
        {"cost_day_totals", {"day"}, {"cost"},
         "SELECT COALESCE(sa.adj_date, ''), TOTAL(sa.qty * p.cost_price) FROM stock_adjustments sa "
         "JOIN products p ON p.id = sa.product_id WHERE sa.adj_type IN ('Sale', 'Return') AND NOT " +
         of_voided_sale("sa") + " GROUP BY 1"},
        {"product_totals", {"product_id"}, {"revenue", "lines"},
         "SELECT si.product_id, TOTAL(si.line_total), COUNT(*), MAX(s.sale_date), "
         "(SELECT p.name FROM products p WHERE p.id = si.product_id) FROM sale_items si "
         "JOIN sales s ON s.id = si.sale_id WHERE s.voided = 0 AND si.product_id IS NOT NULL "
         "GROUP BY 1",
         "last_day", "name"},
        {"product_day_lines", {"product_id", "day"}, {"lines"},
         "SELECT si.product_id, s.sale_date, COUNT(*) FROM sale_items si JOIN sales s "
         "ON s.id = si.sale_id WHERE s.voided = 0 AND si.product_id IS NOT NULL AND "
         "s.sale_date IS NOT NULL GROUP BY 1, 2"},
    };
}

// Needs an open transaction, which both callers provide: a failure between the DELETE and the
// INSERT would otherwise leave a table empty. The triggers watch none of these tables, so the
// writes set nothing else off.
void rebuild_on(Connection& conn) {
    for (const Recount& r : recounts()) {
        conn.execute("DELETE FROM " + r.table);
        conn.execute("INSERT INTO " + r.table + " " + r.select);
    }
}

}  // namespace

// Returns whether the totals were counted afresh. It opens its own transaction, so it cannot be
// called inside one.
bool ensure_sale_totals(Connection& conn) {
    // A file that lacks any of the tables (older, or from before one was added) gets all of
    // them counted again.
    // A layout from before a column was added is counted again whole.
    if (!conn.query("SELECT 1 FROM sqlite_master WHERE name = 'product_totals'").empty() &&
        conn.query("SELECT 1 FROM pragma_table_info('product_totals') WHERE name = 'name'").empty())
        conn.exec_script("DROP TABLE product_totals");
    // Looked up before kTables runs, because afterwards no table would be missing. A
    // product_totals dropped just above is found missing here and so leads to the recount.
    bool fresh = false;
    for (const std::string& table : SALE_TOTALS_TABLES)
        if (conn.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {table})
                .empty())
            fresh = true;
    // IMMEDIATE takes the write lock at once, so no other connection can store a sale between the
    // new triggers and the count.
    conn.exec_script("BEGIN IMMEDIATE");
    try {
        conn.exec_script(kTables);
        // Made again at each start, so a newer program's rules replace an older one's.
        for (const Row& t : conn.query("SELECT name FROM sqlite_master WHERE type = 'trigger' "
                                       "AND name GLOB 'totals_*'"))
            conn.exec_script("DROP TRIGGER \"" + t.text("name") + "\"");
        conn.exec_script(triggers());
        // Tables that were all present keep their figures. A rule changed in the triggers applies
        // to later changes only, until rebuild_sale_totals is run.
        if (fresh) rebuild_on(conn);
        conn.exec_script("COMMIT");
    } catch (...) {
        // Schema changes are part of a SQLite transaction, so this also brings back the dropped
        // triggers; the first error is then passed on.
        conn.exec_script("ROLLBACK");
        throw;
    }
    return fresh;
}

// Counts all the tables again as one change, for use after edits that the triggers do not watch,
// such as an update of a sale_items row.
void rebuild_sale_totals() {
    in_transaction([] { rebuild_on(detail::thread_connection()); });
}

// Changes nothing and gives one sentence per differing figure; an empty list means kept and
// counted agree. A sentence reads like "name_totals Soap: qty kept 5.000000, counted 3.000000".
std::vector<std::string> sale_totals_differences() {
    // Held until the function returns, so the kept and the counted figures are all read under one
    // snapshot.
    ReadSnapshot snapshot;
    std::vector<std::string> out;
    struct Side {
        std::vector<double> sums;
        std::string text;
    };
    for (const Recount& r : recounts()) {
        std::string keys, columns;
        for (const auto& k : r.keys) keys += (keys.empty() ? "" : ", ") + k;
        columns = keys;
        for (const auto& c : r.sums) columns += ", " + c;
        if (!r.text.empty()) columns += ", " + r.text;
        // The recount's name list needs one name for each column the SELECT gives, so it includes
        // the written-only column that is left out of the comparison: product_totals compares up
        // to last_day but lists name as well.
        std::string recounted = columns;
        if (!r.also.empty()) recounted += ", " + r.also;
        const std::size_t n = r.sums.size();
        auto key_of = [&](const Row& row) {
            std::string k;
            // Keys are joined for the map and for the message, as in "12 / Cash / 0".
            for (const auto& c : r.keys) k += (k.empty() ? "" : " / ") + row.get(c).text();
            return k;
        };
        auto side_of = [&](const Row& row) {
            Side s;
            for (const auto& c : r.sums) s.sums.push_back(row.real(c, 0.0));
            if (!r.text.empty()) s.text = row.text(r.text);
            return s;
        };
        // Both sides keyed alike; a row on one side only is zeros (and no text) on the other.
        std::map<std::string, std::pair<Side, Side>> rows;
        for (const Row& row : q("SELECT " + columns + " FROM " + r.table))
            rows[key_of(row)].first = side_of(row);
        // WITH gives the SELECT's columns the table's names by position, so key_of and side_of can
        // read both sides alike.
        for (const Row& row :
             q("WITH recount(" + recounted + ") AS (" + r.select + ") SELECT * FROM recount"))
            rows[key_of(row)].second = side_of(row);
        for (auto& [key, sides] : rows) {
            Side& kept = sides.first;
            Side& count = sides.second;
            // A side that the map made by itself has an empty list; filling both to n zeros keeps
            // the loop below inside its bounds.
            kept.sums.resize(n);
            count.sums.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                const bool money = r.sums[i] == "total" || r.sums[i] == "discount" ||
                                   r.sums[i] == "vat" || r.sums[i] == "commission" ||
                                   r.sums[i] == "revenue" || r.sums[i] == "cost";
                // Running sums and a fresh count add floating-point numbers in different orders,
                // so tiny gaps are expected. Money may differ by up to 0.005: 100.004 against 100
                // passes, 100.01 is reported. Counts and quantities get 0.0005, so a single
                // missing sale shows.
                if (std::fabs(kept.sums[i] - count.sums[i]) > (money ? 0.005 : 0.0005))
                    out.push_back(r.table + " " + key + ": " + r.sums[i] + " kept " +
                                  std::to_string(kept.sums[i]) + ", counted " +
                                  std::to_string(count.sums[i]));
            }
            // Compared exactly; a table without a text column has "" on both sides. A null
            // last_day and a row missing from the recount both read as empty text, so a product
            // whose sales were all voided does not differ.
            if (kept.text != count.text)
                out.push_back(r.table + " " + key + ": " + r.text + " kept \"" + kept.text +
                              "\", counted \"" + count.text + "\"");
        }
    }
    return out;
}

}  // namespace duvarin
