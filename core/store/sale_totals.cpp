#include "core/store/sale_totals.h"

#include <cmath>
#include <map>

#include "core/store/db.h"
#include "core/store/transaction.h"

namespace duvarin {

const std::vector<std::string> SALE_TOTALS_TABLES = {
    "sale_day_totals", "momo_day_totals", "person_day_totals",
    "name_day_totals", "cost_qty_totals", "cost_day_totals"};

namespace {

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
CREATE INDEX IF NOT EXISTS idx_stock_adj_of_sale ON stock_adjustments(substr(notes, 6))
  WHERE adj_type IN ('Sale', 'Return') AND notes LIKE 'Sale %';
)SQL";

// Who a sale counts for: its staff member, else its cashier, else nobody ("").
std::string person(const std::string& row) {
    return "CASE WHEN TRIM(COALESCE(" + row + ".staff, '')) <> '' THEN " + row +
           ".staff WHEN TRIM(COALESCE(" + row + ".served_by, '')) <> '' THEN " + row +
           ".served_by ELSE '' END";
}

std::string day(const std::string& row) { return "COALESCE(" + row + ".sale_date, '')"; }

// A movement of a sale that was voided counts for no cost of goods.
std::string of_voided_sale(const std::string& row) {
    return "(COALESCE(" + row + ".notes, '') LIKE 'Sale %' AND EXISTS (SELECT 1 FROM sales v "
           "WHERE v.voided = 1 AND v.sale_ref = substr(" + row + ".notes, 6)))";
}

// What one sale row adds (sign "+") to or takes (sign "-") from the totals.
std::string sale_statements(const std::string& row, const std::string& sign) {
    const std::string r = row;
    const std::string total = "COALESCE(" + r + ".total, 0)";
    std::string out;
    out += "INSERT INTO sale_day_totals VALUES(" + day(r) + ", COALESCE(" + r +
           ".payment_method, ''), COALESCE(" + r + ".voided, -1), " + sign + "1, " + sign + total +
           ", " + sign + "COALESCE(" + r + ".discount, 0), " + sign + "COALESCE(" + r +
           ".vat, 0), " + sign + "COALESCE(" + r + ".commission, 0)) ON CONFLICT DO UPDATE SET "
           "n = n + excluded.n, total = total + excluded.total, "
           "discount = discount + excluded.discount, vat = vat + excluded.vat, "
           "commission = commission + excluded.commission;\n";
    out += "INSERT INTO momo_day_totals SELECT " + day(r) + ", CASE WHEN COALESCE(" + r +
           ".momo_provider, '') <> '' THEN " + r + ".momo_provider ELSE 'Mobile Money' END, " +
           sign + "1, " + sign + total + " WHERE " + r + ".voided = 0 AND COALESCE(" + r +
           ".momo_ref, '') <> '' ON CONFLICT DO UPDATE SET n = n + excluded.n, "
           "total = total + excluded.total;\n";
    out += "INSERT INTO person_day_totals SELECT " + day(r) + ", " + person(r) + ", " + sign +
           "1, " + sign + "1, " + sign + total + ", " + sign + "COALESCE(" + r +
           ".commission, 0), " + sign + "(SELECT TOTAL(qty) FROM sale_items WHERE sale_id = " + r +
           ".id) WHERE " + r + ".voided = 0 ON CONFLICT DO UPDATE SET "
           "entries = entries + excluded.entries, clients = clients + excluded.clients, "
           "revenue = revenue + excluded.revenue, commission = commission + excluded.commission, "
           "items = items + excluded.items;\n";
    out += "INSERT INTO name_day_totals SELECT " + day(r) +
           ", COALESCE(product_name, ''), " + sign + "TOTAL(qty), " + sign +
           "TOTAL(line_total) FROM sale_items WHERE sale_id = " + r + ".id AND " + r +
           ".voided = 0 GROUP BY COALESCE(product_name, '') ON CONFLICT DO UPDATE SET "
           "qty = qty + excluded.qty, revenue = revenue + excluded.revenue;\n";
    return out;
}

// The movements of the sale `row` (by its reference) in or out of the cost of goods.
std::string sale_movements(const std::string& row, const std::string& sign) {
    const std::string moves =
        " FROM stock_adjustments sa WHERE substr(sa.notes, 6) = " + row + ".sale_ref AND "
        "sa.adj_type IN ('Sale', 'Return') AND sa.notes LIKE 'Sale %' AND sa.product_id IS NOT NULL";
    return "INSERT INTO cost_qty_totals SELECT sa.product_id, COALESCE(sa.adj_date, ''), " + sign +
           "TOTAL(sa.qty)" + moves + " GROUP BY sa.product_id, COALESCE(sa.adj_date, '') "
           "ON CONFLICT DO UPDATE SET qty = qty + excluded.qty;\n"
           "INSERT INTO cost_day_totals SELECT COALESCE(sa.adj_date, ''), " + sign +
           "TOTAL(sa.qty * p.cost_price) FROM stock_adjustments sa JOIN products p "
           "ON p.id = sa.product_id WHERE substr(sa.notes, 6) = " + row + ".sale_ref AND "
           "sa.adj_type IN ('Sale', 'Return') AND sa.notes LIKE 'Sale %' "
           "GROUP BY COALESCE(sa.adj_date, '') ON CONFLICT DO UPDATE SET cost = cost + excluded.cost;\n";
}

std::string return_person(const std::string& sale_id) {
    return "COALESCE((SELECT " + person("s") + " FROM sales s WHERE s.id = " + sale_id + "), '')";
}

std::string triggers() {
    std::string t;
    t += "CREATE TRIGGER IF NOT EXISTS totals_sale_added AFTER INSERT ON sales BEGIN\n" +
         sale_statements("new", "") + "END;\n";
    // Any change of what the totals hold moves the sale out of its old rows and into its new.
    t += "CREATE TRIGGER IF NOT EXISTS totals_sale_changed AFTER UPDATE OF sale_date, "
         "payment_method, voided, total, discount, vat, commission, momo_provider, momo_ref, "
         "staff, served_by ON sales BEGIN\n" +
         sale_statements("old", "-") + sale_statements("new", "") + "END;\n";
    // A sale voided (or given back its void): its movements leave (or rejoin) the cost of
    // goods, unless another voided sale of that reference already keeps them out.
    const std::string alone =
        " AND new.sale_ref IS NOT NULL AND NOT EXISTS (SELECT 1 FROM sales o WHERE o.voided = 1 "
        "AND o.sale_ref = new.sale_ref AND o.id <> new.id)";
    t += "CREATE TRIGGER IF NOT EXISTS totals_sale_voided AFTER UPDATE OF voided ON sales WHEN "
         "old.voided IS NOT 1 AND new.voided IS 1" + alone + " BEGIN\n" +
         sale_movements("new", "-") + "END;\n";
    t += "CREATE TRIGGER IF NOT EXISTS totals_sale_unvoided AFTER UPDATE OF voided ON sales WHEN "
         "old.voided IS 1 AND new.voided IS NOT 1" + alone + " BEGIN\n" +
         sale_movements("new", "") + "END;\n";
    t += "CREATE TRIGGER IF NOT EXISTS totals_line_added AFTER INSERT ON sale_items BEGIN\n"
         "INSERT INTO name_day_totals SELECT " + day("s") + ", COALESCE(new.product_name, ''), "
         "COALESCE(new.qty, 0), COALESCE(new.line_total, 0) FROM sales s WHERE s.id = new.sale_id "
         "AND s.voided = 0 ON CONFLICT DO UPDATE SET qty = qty + excluded.qty, "
         "revenue = revenue + excluded.revenue;\n"
         "UPDATE person_day_totals SET items = items + COALESCE(new.qty, 0) WHERE (day, person) = "
         "(SELECT " + day("s") + ", " + person("s") + " FROM sales s WHERE s.id = new.sale_id "
         "AND s.voided = 0);\nEND;\n";
    t += "CREATE TRIGGER IF NOT EXISTS totals_movement_added AFTER INSERT ON stock_adjustments "
         "WHEN new.adj_type IN ('Sale', 'Return') AND new.product_id IS NOT NULL AND NOT " +
         of_voided_sale("new") + " BEGIN\n"
         "INSERT INTO cost_qty_totals VALUES(new.product_id, COALESCE(new.adj_date, ''), "
         "COALESCE(new.qty, 0)) ON CONFLICT DO UPDATE SET qty = qty + excluded.qty;\n"
         "INSERT INTO cost_day_totals SELECT COALESCE(new.adj_date, ''), "
         "TOTAL(new.qty * p.cost_price) FROM products p WHERE p.id = new.product_id "
         "ON CONFLICT DO UPDATE SET cost = cost + excluded.cost;\nEND;\n";
    // Cost of goods is priced at today's cost: a new cost price reprices every day the
    // product was sold.
    t += "CREATE TRIGGER IF NOT EXISTS totals_cost_price_changed AFTER UPDATE OF cost_price ON "
         "products WHEN old.cost_price IS NOT new.cost_price BEGIN\n"
         "INSERT INTO cost_day_totals SELECT c.day, TOTAL(c.qty * new.cost_price) - "
         "TOTAL(c.qty * old.cost_price) FROM cost_qty_totals c WHERE c.product_id = new.id "
         "GROUP BY c.day ON CONFLICT DO UPDATE SET cost = cost + excluded.cost;\nEND;\n";
    t += "CREATE TRIGGER IF NOT EXISTS totals_product_removed AFTER DELETE ON products BEGIN\n"
         "INSERT INTO cost_day_totals SELECT c.day, -TOTAL(c.qty * old.cost_price) "
         "FROM cost_qty_totals c WHERE c.product_id = old.id GROUP BY c.day "
         "ON CONFLICT DO UPDATE SET cost = cost + excluded.cost;\nEND;\n";
    t += "CREATE TRIGGER IF NOT EXISTS totals_return_added AFTER INSERT ON returns BEGIN\n"
         "INSERT INTO person_day_totals SELECT COALESCE(new.return_date, ''), " +
         return_person("new.sale_id") + ", 1, 0, -COALESCE(new.total, 0), 0, 0 WHERE 1 "
         "ON CONFLICT DO UPDATE SET entries = entries + excluded.entries, "
         "revenue = revenue + excluded.revenue;\nEND;\n";
    t += "CREATE TRIGGER IF NOT EXISTS totals_return_line_added AFTER INSERT ON return_items "
         "BEGIN\n"
         "INSERT INTO name_day_totals SELECT COALESCE(r.return_date, ''), "
         "COALESCE(new.product_name, ''), -COALESCE(new.qty, 0), -COALESCE(new.line_total, 0) "
         "FROM returns r WHERE r.id = new.return_id ON CONFLICT DO UPDATE SET "
         "qty = qty + excluded.qty, revenue = revenue + excluded.revenue;\n"
         "UPDATE person_day_totals SET items = items - COALESCE(new.qty, 0) WHERE (day, person) = "
         "(SELECT COALESCE(r.return_date, ''), " + return_person("r.sale_id") +
         " FROM returns r WHERE r.id = new.return_id);\nEND;\n";
    return t;
}

// Each total counted afresh from the lines, as SELECTs giving the tables' columns in order.
struct Recount {
    std::string table;
    std::vector<std::string> keys;
    std::vector<std::string> sums;
    std::string select;
};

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
        {"cost_qty_totals", {"product_id", "day"}, {"qty"},
         "SELECT sa.product_id, COALESCE(sa.adj_date, ''), TOTAL(sa.qty) FROM stock_adjustments sa "
         "WHERE sa.adj_type IN ('Sale', 'Return') AND sa.product_id IS NOT NULL AND NOT " +
         of_voided_sale("sa") + " GROUP BY 1, 2"},
        {"cost_day_totals", {"day"}, {"cost"},
         "SELECT COALESCE(sa.adj_date, ''), TOTAL(sa.qty * p.cost_price) FROM stock_adjustments sa "
         "JOIN products p ON p.id = sa.product_id WHERE sa.adj_type IN ('Sale', 'Return') AND NOT " +
         of_voided_sale("sa") + " GROUP BY 1"},
    };
}

void rebuild_on(Connection& conn) {
    for (const Recount& r : recounts()) {
        conn.execute("DELETE FROM " + r.table);
        conn.execute("INSERT INTO " + r.table + " " + r.select);
    }
}

}  // namespace

bool ensure_sale_totals(Connection& conn) {
    const bool fresh =
        conn.query("SELECT 1 FROM sqlite_master WHERE name = 'sale_day_totals'").empty();
    conn.exec_script("BEGIN IMMEDIATE");
    try {
        conn.exec_script(kTables);
        conn.exec_script(triggers());
        if (fresh) rebuild_on(conn);
        conn.exec_script("COMMIT");
    } catch (...) {
        conn.exec_script("ROLLBACK");
        throw;
    }
    return fresh;
}

void rebuild_sale_totals() {
    in_transaction([] { rebuild_on(detail::thread_connection()); });
}

std::vector<std::string> sale_totals_differences() {
    ReadSnapshot snapshot;
    std::vector<std::string> out;
    for (const Recount& r : recounts()) {
        std::string key_cols, sum_cols;
        for (const auto& k : r.keys) key_cols += (key_cols.empty() ? "" : ", ") + k;
        for (const auto& c : r.sums) sum_cols += ", " + c;
        // Both sides keyed alike; a row only on one side counts as zeros on the other.
        std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> rows;
        auto key_of = [&](const Row& row) {
            std::string k;
            for (const auto& c : r.keys) k += (k.empty() ? "" : " / ") + row.get(c).text();
            return k;
        };
        // Name the recount's columns as the table's.
        std::string names;
        for (const auto& k : r.keys) names += (names.empty() ? "" : ", ") + k;
        for (const auto& c : r.sums) names += ", " + c;
        const std::size_t n = r.sums.size();
        for (const Row& row : q("SELECT " + key_cols + sum_cols + " FROM " + r.table)) {
            auto& [kept, count] = rows[key_of(row)];
            kept.resize(n);
            for (std::size_t i = 0; i < n; ++i) kept[i] = row.real(r.sums[i], 0.0);
        }
        for (const Row& raw : q("WITH recount(" + names + ") AS (" + r.select + ") SELECT * FROM recount")) {
            auto& [kept, count] = rows[key_of(raw)];
            count.resize(n);
            for (std::size_t i = 0; i < n; ++i) count[i] = raw.real(r.sums[i], 0.0);
        }
        for (auto& [key, pair] : rows) {
            auto& [kept, count] = pair;
            kept.resize(n);
            count.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                const bool money = r.sums[i] != "qty" && r.sums[i] != "items";
                if (std::fabs(kept[i] - count[i]) > (money ? 0.005 : 0.0005))
                    out.push_back(r.table + " " + key + ": " + r.sums[i] + " kept " +
                                  std::to_string(kept[i]) + ", counted " + std::to_string(count[i]));
            }
        }
    }
    return out;
}

}  // namespace duvarin
