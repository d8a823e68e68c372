/*
 * Turns the records of a product file into products, suppliers and opening stock. The header
 * becomes a map from column name to position, so columns may come in any order and optional ones
 * may be missing. import_products_text checks the text and header, then passes each record to
 * import_record, which leaves out unfit or known ones and hands the rest to import_line. Each
 * product is its own transaction, so a failure later in the file does not undo earlier ones.
 */
#include "core/maintenance/product_csv_rows.h"

#include <algorithm>
#include <optional>

#include "core/maintenance/product_csv_text.h"
#include "core/sales/stock.h"
#include "core/store/db.h"
#include "core/store/number_text.h"
#include "core/store/profile.h"
#include "core/store/text.h"
#include "core/store/transaction.h"
#include "core/store/value.h"

namespace duvarin::product_csv {

namespace {

// Read as typed ("4,000"); empty or not a number gives the default.
double number_or(const std::string& field, double fallback) {
    return read_number(field).value_or(fallback);
}

// Case and outer spaces do not matter; other text, blank included, counts as no.
bool yes(const std::string& field) {
    std::string v = lower_ascii(trimmed(field));
    return v == "yes" || v == "y" || v == "1" || v == "true";
}

// Finds a supplier by name without regard to ASCII case, taking the lowest id among duplicates, or
// creates one. It is called inside the product's transaction, so a new supplier does not outlast a
// product that failed. A blank name gives no supplier.
std::optional<std::int64_t> supplier_for(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (auto s = q1("SELECT id FROM suppliers WHERE lower(name) = lower(?) ORDER BY id LIMIT 1",
                    {name}))
        return s->integer("id");
    return ex("INSERT INTO suppliers(name) VALUES(?)", {name});
}

void import_line(const std::map<std::string, std::size_t>& cols, const csv::Record& rec,
                 const std::string& name, bool pharmacy, const std::string& default_kind) {
    // A column absent from the header and a record too short to reach it both read as empty text,
    // so the defaults below apply to either.
    auto field = [&](const char* col) -> std::string {
        auto it = cols.find(col);
        if (it == cols.end() || it->second >= rec.size()) return "";
        return rec[it->second];
    };
    double price = number_or(field("selling_price"), 0);
    double cost = number_or(field("cost_price"), 0);
    double qty = number_or(field("stock_qty"), 0);
    double reorder = number_or(field("reorder_level"), 5);
    // A typed 0 is treated like a blank: both end up with a reorder level of 5.
    if (reorder == 0) reorder = 5;
    std::string sku = trimmed(field("sku")), category = trimmed(field("category"));
    std::string unit = trimmed(field("unit"));
    if (unit.empty()) unit = "pcs";
    std::string expiry_text = trimmed(field("expiry_date"));
    // Left without a value when blank, so the product gets NULL and not an empty date.
    std::optional<std::string> expiry;
    if (!expiry_text.empty()) expiry = expiry_text;
    std::string kind_field = lower_ascii(trimmed(field("kind")));
    // A kind other than these two words, or a blank one, takes the shop's default.
    std::string kind = kind_field == "service" ? "Service" : kind_field == "product" ? "Product" : default_kind;
    double commission = number_or(field("commission"), 0);

    // One product and its opening stock go in together or not at all.
    in_transaction([&] {
        std::optional<std::int64_t> supplier = supplier_for(trimmed(field("supplier")));
        // Stock starts at 0 here; the stock calls below add the opening quantity.
        std::int64_t id = *ex(
            "INSERT INTO products(sku, name, category, unit, cost_price, selling_price, stock_qty, "
            "reorder_level, vat_applicable, supplier_id, expiry_date, kind, commission_pct, active) "
            "VALUES(?,?,?,?,?,?,0,?,?,?,?,?,?,1)",
            {sku, name, category, unit, cost, price, reorder, yes(field("vat")) ? 1 : 0, supplier,
             expiry, kind, commission});
        // A service gets no stock even if the file gives a quantity, and a zero or negative
        // quantity is passed over while the product itself still goes in. A pharmacy's stock goes
        // in as a batch, which carries the expiry date, cost and supplier.
        if (kind != "Service" && qty > 0) {
            if (pharmacy)
                add_batch(id, qty, "OPENING", expiry, cost, supplier, "Opening (CSV import)");
            else
                add_stock(id, qty, "Opening Stock", "CSV import");
        }
    });
}

}  // namespace

// emplace keeps the first position when a column name is repeated. The width is one past the
// highest position kept: "Name,Unit,SKU" maps name to 0, unit to 1 and sku to 2, giving 3.
Columns columns_of(const csv::Record& header) {
    Columns c;
    for (std::size_t i = 0; i < header.size(); ++i)
        c.by_name.emplace(lower_ascii(trimmed(header[i])), i);
    for (const auto& [k, i] : c.by_name) c.width = std::max(c.width, i + 1);
    return c;
}

void import_record(const Columns& cols, const csv::Record& rec, std::size_t line,
                   bool pharmacy, const std::string& default_kind, ImportResult& result) {
    // An unquoted price of 4,000 under a 13-column header makes 14 fields, so the line is refused.
    // A shorter record is accepted, its missing fields read as empty.
    if (rec.size() > cols.width) {
        // A stray comma shifts every later column: importing it would put wrong
        // prices on the shelf.
        result.problems.push_back("Line " + std::to_string(line) + " has " +
                                  std::to_string(rec.size()) + " fields but the header has " +
                                  std::to_string(cols.width) + "; it was left out.");
        return;
    }
    // at() throws when there is no name column, so has_name() must be checked before records are
    // passed in.
    std::size_t name_at = cols.by_name.at("name");
    std::string name = name_at < rec.size() ? trimmed(rec[name_at]) : std::string();
    // A line without a name is passed over silently, counted neither as added nor as skipped.
    if (name.empty()) return;
    // Inactive products do not block a name. A name repeated within the file is skipped the second
    // time, because its first line is already in the table.
    if (q1("SELECT 1 FROM products WHERE name = ? COLLATE NOCASE AND active=1 LIMIT 1", {name})) {
        ++result.skipped;
        return;
    }
    import_line(cols.by_name, rec, name, pharmacy, default_kind);
    // Reached only when import_line did not throw, so a failed product is not counted.
    ++result.added;
}

ImportResult import_products_text(std::string raw) {
    ImportResult result;
    auto text = checked_text(std::move(raw), result);
    if (!text) return result;
    csv::Reader reader(*text);
    Columns cols;
    try {
        if (auto header = reader.next()) cols = columns_of(*header);
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
        return result;
    }
    if (!cols.has_name()) {
        result.problems.push_back(NO_NAME_COLUMN);
        return result;
    }
    // Both are read once, so the whole file is imported under the same shop settings.
    const bool pharmacy = is_pharmacy();
    const std::string default_kind = default_item_kind();
    for (;;) {
        try {
            auto rec = reader.next();
            if (!rec) break;
            import_record(cols, *rec, reader.line(), pharmacy, default_kind, result);
        } catch (const std::exception& e) {
            // Reading and database errors alike end the loop here; the counts and problems
            // gathered so far are still returned.
            result.problems.push_back(e.what());
            break;
        }
    }
    return result;
}

}  // namespace duvarin::product_csv
