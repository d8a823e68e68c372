#include "core/maintenance/product_csv_wire.h"

#include <array>
#include <utility>

#include "core/maintenance/product_csv_rows.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/profile.h"
#include "core/store/transaction.h"

namespace duvarin {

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

namespace product_csv {

namespace {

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

}  // namespace

// Beside LinesResult, where the operation's answer finds them.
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

namespace {

LinesResult import_lines_here(const ImportLinesArgs& a) {
    const Columns cols = columns_of(a.header);
    if (!cols.has_name()) throw UserError(NO_NAME_COLUMN);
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

}  // namespace

ImportResult import_text(std::string text) { return IMPORT_PRODUCTS_TEXT({std::move(text)}); }

LinesResult import_lines(const csv::Record& header, std::vector<NumberedRecord> lines) {
    return IMPORT_PRODUCT_LINES({header, std::move(lines)});
}

}  // namespace product_csv

}  // namespace duvarin
