#include "core/maintenance/product_csv.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "core/maintenance/csv.h"
#include "core/sales/products.h"
#include "core/sales/stock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/declared_operation.h"
#include "core/store/number_text.h"
#include "core/store/profile.h"
#include "core/store/text.h"
#include "core/store/transaction.h"
#include "core/store/value.h"

namespace duvarin {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64ull * 1024 * 1024;

// Read as typed ("4,000"); empty or not a number gives the default.
double number_or(const std::string& field, double fallback) {
    return read_number(field).value_or(fallback);
}

bool yes(const std::string& field) {
    std::string v = lower_ascii(trimmed(field));
    return v == "yes" || v == "y" || v == "1" || v == "true";
}

std::string read_file(const std::filesystem::path& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error("Cannot open " + path.string() + ": " + ec.message());
    if (size > kMaxFileBytes) throw std::runtime_error("The file is too large to be a product list.");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::int64_t> supplier_for(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (auto s = q1("SELECT id FROM suppliers WHERE lower(name) = lower(?) ORDER BY id LIMIT 1",
                    {name}))
        return s->integer("id");
    return ex("INSERT INTO suppliers(name) VALUES(?)", {name});
}

void import_line(const std::map<std::string, std::size_t>& cols, const csv::Record& rec,
                 const std::string& name, bool pharmacy, const std::string& default_kind) {
    auto field = [&](const char* col) -> std::string {
        auto it = cols.find(col);
        if (it == cols.end() || it->second >= rec.size()) return "";
        return rec[it->second];
    };
    double price = number_or(field("selling_price"), 0);
    double cost = number_or(field("cost_price"), 0);
    double qty = number_or(field("stock_qty"), 0);
    double reorder = number_or(field("reorder_level"), 5);
    if (reorder == 0) reorder = 5;
    std::string sku = trimmed(field("sku")), category = trimmed(field("category"));
    std::string unit = trimmed(field("unit"));
    if (unit.empty()) unit = "pcs";
    std::string expiry_text = trimmed(field("expiry_date"));
    std::optional<std::string> expiry;
    if (!expiry_text.empty()) expiry = expiry_text;
    std::string kind_field = lower_ascii(trimmed(field("kind")));
    std::string kind = kind_field == "service" ? "Service" : kind_field == "product" ? "Product" : default_kind;
    double commission = number_or(field("commission"), 0);

    // One product and its opening stock go in together or not at all.
    in_transaction([&] {
        std::optional<std::int64_t> supplier = supplier_for(trimmed(field("supplier")));
        std::int64_t id = *ex(
            "INSERT INTO products(sku, name, category, unit, cost_price, selling_price, stock_qty, "
            "reorder_level, vat_applicable, supplier_id, expiry_date, kind, commission_pct, active) "
            "VALUES(?,?,?,?,?,?,0,?,?,?,?,?,?,1)",
            {sku, name, category, unit, cost, price, reorder, yes(field("vat")) ? 1 : 0, supplier,
             expiry, kind, commission});
        if (kind != "Service" && qty > 0) {
            if (pharmacy)
                add_batch(id, qty, "OPENING", expiry, cost, supplier, "Opening (CSV import)");
            else
                add_stock(id, qty, "Opening Stock", "CSV import");
        }
    });
}

}  // namespace

bool is_valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c >> 5) == 0x6) {
            n = 1, cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            n = 2, cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::filesystem::path write_product_csv_template(const std::filesystem::path& path) {
    const csv::Record rows[] = {
        {PRODUCT_CSV_HEADER.begin(), PRODUCT_CSV_HEADER.end()},
        {"Sugar 1kg", "Food & Beverages", "kg", "3000", "4000", "50", "5", "6001234567", "no",
         "Acme Distributors", "", "Product", "0"},
        {"Haircut", "Salon services", "each", "0", "3000", "", "", "", "no", "", "", "Service", "10"},
        {"Chicken plate", "Menu", "plate", "0", "12000", "", "", "", "yes", "", "", "Service", "0"},
    };
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot write " + path.string());
    for (const auto& r : rows) out << csv::format_record(r) << "\r\n";
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + path.string());
    return path;
}

namespace {

// The header's columns by trimmed, lower-cased name, and how many it has.
struct Columns {
    std::map<std::string, std::size_t> by_name;
    std::size_t width = 0;
    bool has_name() const { return by_name.count("name") > 0; }
};

Columns columns_of(const csv::Record& header) {
    Columns c;
    for (std::size_t i = 0; i < header.size(); ++i)
        c.by_name.emplace(lower_ascii(trimmed(header[i])), i);
    for (const auto& [k, i] : c.by_name) c.width = std::max(c.width, i + 1);
    return c;
}

const char* const kNoNameColumn = "The file has no 'name' column. Use the template.";

// One line of the file: added, skipped or noted as a problem. A failure of the database
// or of the Main till is thrown, after which no later line is imported.
void import_record(const Columns& cols, const csv::Record& rec, std::size_t line,
                   bool pharmacy, const std::string& default_kind, ImportResult& result) {
    if (rec.size() > cols.width) {
        // A stray comma shifts every later column: importing it would put wrong
        // prices on the shelf.
        result.problems.push_back("Line " + std::to_string(line) + " has " +
                                  std::to_string(rec.size()) + " fields but the header has " +
                                  std::to_string(cols.width) + "; it was left out.");
        return;
    }
    std::size_t name_at = cols.by_name.at("name");
    std::string name = name_at < rec.size() ? trimmed(rec[name_at]) : std::string();
    if (name.empty()) return;
    if (q1("SELECT 1 FROM products WHERE lower(name) = lower(?) AND active=1 LIMIT 1", {name})) {
        ++result.skipped;
        return;
    }
    import_line(cols.by_name, rec, name, pharmacy, default_kind);
    ++result.added;
}

// The file's text without its byte-order mark, or the reason it cannot be imported.
std::optional<std::string> checked_text(std::string text, ImportResult& result) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    if (!is_valid_utf8(text)) {
        result.problems.push_back(
            "The file is not UTF-8 text. Save it as \"CSV UTF-8\" and import it again.");
        return std::nullopt;
    }
    return text;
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
        result.problems.push_back(kNoNameColumn);
        return result;
    }
    const bool pharmacy = is_pharmacy();
    const std::string default_kind = default_item_kind();
    for (;;) {
        try {
            auto rec = reader.next();
            if (!rec) break;
            import_record(cols, *rec, reader.line(), pharmacy, default_kind, result);
        } catch (const std::exception& e) {
            result.problems.push_back(e.what());
            break;
        }
    }
    return result;
}

// The file's text, or the reason it cannot be read as a problem line.
std::optional<std::string> file_text(const std::filesystem::path& path, ImportResult& result) {
    try {
        return read_file(path);
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
        return std::nullopt;
    }
}

// The text travels, so a client till imports the file on its own disk.
struct ImportTextArgs {
    static constexpr std::array<const char*, 1> kNames{"text"};
    static constexpr std::size_t kRequired = 1;
    std::string text;

    WireJson to_wire() const { return WireJson::array({text}); }
    static ImportTextArgs from_wire(const WireArgs& a) { return {a.text(0)}; }
};
ImportResult import_text_here(const ImportTextArgs& a) { return import_products_text(a.text); }
const Operation<ImportTextArgs, ImportResult> IMPORT_PRODUCTS_TEXT{"import_products_text",
                                                                   import_text_here};

// The form older tills sent: a path on the Main till's own disk. Opening it would read the
// wrong machine's file and tell a password holder which files exist here.
struct ImportPathArgs {
    static constexpr std::array<const char*, 1> kNames{"path"};
    static constexpr std::size_t kRequired = 1;
    std::string path;

    WireJson to_wire() const { return WireJson::array({path}); }
    static ImportPathArgs from_wire(const WireArgs& a) { return {a.text(0)}; }
};
ImportResult refuse_path(const ImportPathArgs&) {
    throw UserError(
        "The Main till imports the file's text, never a file named by another till. Update "
        "this till and import again.");
}
const Operation<ImportPathArgs, ImportResult> IMPORT_PRODUCTS_FROM_CSV{"import_products_from_csv",
                                                                       refuse_path};

// A few lines of a file read on this till, with their line numbers: the import goes to
// the Main till a few products at a time, so progress shows and Cancel stops between them.
struct NumberedRecord {
    std::size_t line = 0;
    csv::Record fields;
};

struct ImportLinesArgs {
    static constexpr std::array<const char*, 2> kNames{"header", "lines"};
    static constexpr std::size_t kRequired = 2;
    csv::Record header;
    std::vector<NumberedRecord> lines;

    WireJson to_wire() const {
        WireJson lines_json = WireJson::array();
        for (const NumberedRecord& l : lines)
            lines_json.push_back(WireJson::array({l.line, l.fields}));
        return WireJson::array({header, lines_json});
    }
    static csv::Record record_of(const WireJson& j, const std::string& wanted) {
        if (!j.is_array()) throw UserError(wanted);
        csv::Record r;
        for (const WireJson& f : j) {
            if (!f.is_string()) throw UserError(wanted);
            r.push_back(f.get<std::string>());
        }
        return r;
    }
    static ImportLinesArgs from_wire(const WireArgs& a) {
        ImportLinesArgs r;
        r.header = record_of(a.raw(0), a.what(0) + " must be a list of texts.");
        const std::string wanted = a.what(1) + " must be a list of [line number, fields] pairs.";
        const WireJson& j = a.raw(1);
        if (!j.is_array()) throw UserError(wanted);
        for (const WireJson& l : j) {
            if (!l.is_array() || l.size() != 2 || !whole_of(l[0]) || *whole_of(l[0]) < 0)
                throw UserError(wanted);
            r.lines.push_back(
                {static_cast<std::size_t>(*whole_of(l[0])), record_of(l[1], wanted)});
        }
        return r;
    }
};

// What a few lines gave, and whether a failure ended the import among them.
struct LinesResult {
    ImportResult counts;
    bool ended = false;
};
WireJson result_to_wire(const LinesResult& r) {
    WireJson j = duvarin::result_to_wire(r.counts);
    j.push_back(r.ended);
    return j;
}
LinesResult result_from_wire(const WireJson& j, std::type_identity<LinesResult>) {
    if (!j.is_array() || j.size() != 4 || !j[3].is_boolean()) unreadable_answer();
    LinesResult r;
    r.counts = duvarin::result_from_wire(WireJson::array({j[0], j[1], j[2]}),
                                         std::type_identity<ImportResult>{});
    r.ended = j[3].get<bool>();
    return r;
}

// One transaction for the lines, one savepoint per line: a failing line is undone alone
// and the lines before it stay.
LinesResult import_lines_here(const ImportLinesArgs& a) {
    const Columns cols = columns_of(a.header);
    if (!cols.has_name()) throw UserError(kNoNameColumn);
    const bool pharmacy = is_pharmacy();
    const std::string default_kind = default_item_kind();
    LinesResult out;
    Transaction tx;
    for (const NumberedRecord& l : a.lines) {
        try {
            in_transaction([&] {
                import_record(cols, l.fields, l.line, pharmacy, default_kind, out.counts);
            });
        } catch (const std::exception& e) {
            out.counts.problems.push_back(e.what());
            out.ended = true;
            break;
        }
    }
    tx.commit();
    return out;
}
const Operation<ImportLinesArgs, LinesResult> IMPORT_PRODUCT_LINES{"import_product_lines",
                                                                   import_lines_here};

constexpr std::size_t kLinesPerCall = 25;
}  // namespace

WireJson result_to_wire(const ImportResult& r) {
    return WireJson::array({r.added, r.skipped, r.problems});
}

ImportResult result_from_wire(const WireJson& j, std::type_identity<ImportResult>) {
    if (!j.is_array() || j.size() != 3 || !j[2].is_array()) unreadable_answer();
    ImportResult r;
    r.added = result_from_wire(j[0], std::type_identity<int>{});
    r.skipped = result_from_wire(j[1], std::type_identity<int>{});
    for (const WireJson& p : j[2]) {
        if (!p.is_string()) unreadable_answer();
        r.problems.push_back(p.get<std::string>());
    }
    return r;
}

ImportResult import_products_from_csv(const std::filesystem::path& path) {
    ImportResult result;
    auto text = file_text(path, result);
    return text ? IMPORT_PRODUCTS_TEXT({std::move(*text)}) : result;
}

ImportResult import_products_from_csv(const std::filesystem::path& path,
                                      const ImportWatch& watch) {
    ImportResult result;
    auto raw = file_text(path, result);
    if (!raw) return result;
    auto text = checked_text(std::move(*raw), result);
    if (!text) return result;

    // The whole file is read first: the progress counts its lines.
    csv::Reader reader(*text);
    csv::Record header;
    std::vector<NumberedRecord> records;
    std::optional<std::string> unreadable;
    try {
        if (auto h = reader.next()) header = std::move(*h);
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
        return result;
    }
    if (!columns_of(header).has_name()) {
        result.problems.push_back(kNoNameColumn);
        return result;
    }
    try {
        while (auto rec = reader.next()) records.push_back({reader.line(), std::move(*rec)});
    } catch (const std::exception& e) {
        unreadable = e.what();  // the lines before it are imported first
    }

    const std::size_t total = records.size();
    if (watch.progress) watch.progress(0, total);
    for (std::size_t at = 0; at < total;) {
        if (watch.stop_requested && watch.stop_requested()) {
            // First, so a report that shows only a few problems still says it.
            result.problems.insert(result.problems.begin(),
                                   "Stopped at line " + std::to_string(records[at].line) +
                                       ": the import was cancelled. The products before that "
                                       "line were imported.");
            return result;
        }
        const std::size_t end = std::min(at + kLinesPerCall, total);
        ImportLinesArgs args{header, {}};
        for (std::size_t i = at; i < end; ++i) args.lines.push_back(std::move(records[i]));
        LinesResult part;
        try {
            part = IMPORT_PRODUCT_LINES(args);
        } catch (const std::exception& e) {
            result.problems.push_back(e.what());
            return result;
        }
        result.added += part.counts.added;
        result.skipped += part.counts.skipped;
        for (std::string& p : part.counts.problems) result.problems.push_back(std::move(p));
        at = end;
        if (watch.progress) watch.progress(at, total);
        if (part.ended) return result;
    }
    if (unreadable) result.problems.push_back(*unreadable);
    return result;
}

}  // namespace duvarin
