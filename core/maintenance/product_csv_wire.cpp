/*
 * Declares the product import's operations and the JSON forms of their arguments and answers. The
 * free functions at the end pack their parameters into an argument struct and call the matching
 * Operation, whose handler does the work. A file can go as one text, as a few numbered lines, or
 * as staged parts that are stored under an upload id and imported together by a later call. Lines
 * sent directly and lines read back from staged parts both go through import_numbered, so both
 * follow the same rules about savepoints and where an import ends.
 */
#include "core/maintenance/product_csv_wire.h"

#include <array>
#include <utility>

#include "core/maintenance/product_csv_rows.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/profile.h"
#include "core/store/transaction.h"

namespace duvarin {

// The position carries the meaning: 12 added, 3 skipped and one problem travel as [12, 3,
// ["..."]]. result_from_wire reads the same order, so the two must change together.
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
    // The order of the names is the order of the elements in to_wire and of the indexes in
    // from_wire; the argument structs below keep the same rule.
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
// The operation stays declared so that such a request is answered with this message; the path is
// not even read.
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
    // Takes the whole error text from the caller, because the same reader serves a header, the
    // fields of a line and a stored part, each with its own message.
    static csv::Record record_of(const WireJson& j, const std::string& wanted) {
        if (!j.is_array()) throw UserError(wanted);
        csv::Record r;
        for (const WireJson& f : j) {
            if (!f.is_string()) throw UserError(wanted);
            r.push_back(f.get<std::string>());
        }
        return r;
    }
    static std::vector<NumberedRecord> lines_of(const WireJson& j, const std::string& what) {
        const std::string wanted = what + " must be a list of [line number, fields] pairs.";
        if (!j.is_array()) throw UserError(wanted);
        std::vector<NumberedRecord> out;
        for (const WireJson& l : j) {
            if (!l.is_array() || l.size() != 2 || !whole_of(l[0]) || *whole_of(l[0]) < 0)
                throw UserError(wanted);
            out.push_back({static_cast<std::size_t>(*whole_of(l[0])), record_of(l[1], wanted)});
        }
        return out;
    }
    static ImportLinesArgs from_wire(const WireArgs& a) {
        ImportLinesArgs r;
        r.header = record_of(a.raw(0), a.what(0) + " must be a list of texts.");
        r.lines = lines_of(a.raw(1), a.what(1));
        return r;
    }
};

}  // namespace

// Beside LinesResult, where the operation's answer finds them.
WireJson result_to_wire(const LinesResult& r) {
    // Extends the three-element form of the counts with a fourth element, as in [12, 3, [],
    // false].
    WireJson j = duvarin::result_to_wire(r.counts);
    j.push_back(r.ended);
    return j;
}
LinesResult result_from_wire(const WireJson& j, std::type_identity<LinesResult>) {
    if (!j.is_array() || j.size() != 4 || !j[3].is_boolean()) unreadable_answer();
    LinesResult r;
    // The ImportResult reader insists on exactly three elements, so the counts are repacked
    // without the flag.
    r.counts = duvarin::result_from_wire(WireJson::array({j[0], j[1], j[2]}),
                                         std::type_identity<ImportResult>{});
    r.ended = j[3].get<bool>();
    return r;
}

namespace {

// Lines imported in the caller's transaction, one savepoint a line; the first failure
// ends them.
void import_numbered(const csv::Record& header, const std::vector<NumberedRecord>& lines,
                     LinesResult& out) {
    // Columns, pharmacy flag and default kind are worked out once, before the first line, so all
    // lines of a call are treated alike. A header without a name column throws here, before any
    // line is touched.
    const Columns cols = columns_of(header);
    if (!cols.has_name()) throw UserError(NO_NAME_COLUMN);
    const bool pharmacy = is_pharmacy();
    const std::string default_kind = default_item_kind();
    for (const NumberedRecord& l : lines) {
        // The try surrounds the inner transaction, so a failing line has left its savepoint by the
        // time the problem is noted, and the caller's transaction can still be committed.
        try {
            in_transaction([&] {
                import_record(cols, l.fields, l.line, pharmacy, default_kind, out.counts);
            });
        } catch (const std::exception& e) {
            out.counts.problems.push_back(e.what());
            out.ended = true;
            return;
        }
    }
}

LinesResult import_lines_here(const ImportLinesArgs& a) {
    LinesResult out;
    Transaction tx;
    import_numbered(a.header, a.lines, out);
    // Reached after a failing line too, since import_numbered reports that through out.ended
    // instead of throwing: if the third line fails, the first two are kept here.
    tx.commit();
    return out;
}
const Operation<ImportLinesArgs, LinesResult> IMPORT_PRODUCT_LINES{"import_product_lines",
                                                                   import_lines_here};

// A file sent by a client till in parts waits on the Main till until the last part is
// there; the parts of an upload never finished are cleared after two days.
struct StageArgs {
    static constexpr std::array<const char*, 4> kNames{"upload_id", "part", "header", "lines"};
    static constexpr std::size_t kRequired = 4;
    std::string upload_id;
    std::int64_t part = 0;
    ImportLinesArgs lines;

    WireJson to_wire() const {
        // The inner form is [header, lines]; its two elements are lifted out so that the four
        // arguments lie flat, in the order of kNames.
        WireJson j = lines.to_wire();
        return WireJson::array({upload_id, part, j[0], j[1]});
    }
    static StageArgs from_wire(const WireArgs& a) {
        StageArgs r{a.text(0), a.whole(1), {}};
        if (r.upload_id.empty()) throw UserError(a.what(0) + " must not be empty.");
        if (r.part < 0) throw UserError(a.what(1) + " must not be below 0.");
        r.lines.header = ImportLinesArgs::record_of(a.raw(2), a.what(2) + " must be a list of texts.");
        r.lines.lines = ImportLinesArgs::lines_of(a.raw(3), a.what(3));
        return r;
    }
};

void stage_here(const StageArgs& a) {
    Transaction tx;
    // Clears old parts of every upload, not just this one, so each new part sent also sweeps up
    // what others left behind.
    ex("DELETE FROM import_parts WHERE created_at < ?", {clock::moment_days_ago(2)});
    WireJson j = a.lines.to_wire();
    // Header and lines are stored as JSON text, which import_staged_here parses back. A row that
    // repeats a unique key replaces the old one instead of failing.
    ex("INSERT OR REPLACE INTO import_parts(upload_id, part, header, lines, created_at) "
       "VALUES(?, ?, ?, ?, ?)",
       {a.upload_id, a.part, wire_text(j[0]), wire_text(j[1]), clock::now()});
    tx.commit();
}
const Operation<StageArgs, void> STAGE_PRODUCT_LINES{"stage_product_lines", stage_here};

struct UploadArgs {
    static constexpr std::array<const char*, 2> kNames{"upload_id", "parts"};
    static constexpr std::size_t kRequired = 2;
    std::string upload_id;
    std::int64_t parts = 0;

    WireJson to_wire() const { return WireJson::array({upload_id, parts}); }
    static UploadArgs from_wire(const WireArgs& a) { return {a.text(0), a.whole(1)}; }
};

// Every part in one transaction: the whole file, or nothing of it.
LinesResult import_staged_here(const UploadArgs& a) {
    Transaction tx;
    Rows parts = q("SELECT part, header, lines FROM import_parts WHERE upload_id=? ORDER BY part",
                   {a.upload_id});
    // The count alone is not enough: with 3 parts expected, rows 0, 1 and 3 match in number but
    // fail at i = 2, where part 3 is found. The rows must be exactly 0 to parts - 1, which relies
    // on the ORDER BY above.
    bool whole = static_cast<std::int64_t>(parts.size()) == a.parts;
    for (std::size_t i = 0; whole && i < parts.size(); ++i)
        whole = parts[i].integer("part") == static_cast<std::int64_t>(i);
    if (!whole)
        throw UserError(
            "The file did not arrive whole at the Main till: nothing was imported. Import it "
            "again.");
    const std::string damaged =
        "A part of the file was damaged on the Main till: nothing was imported. Import it again.";
    LinesResult out;
    for (const Row& p : parts) {
        auto header = parse_wire(p.text("header"));
        auto lines = parse_wire(p.text("lines"));
        // Throwing here leaves before the commit, so lines taken from earlier parts are not kept
        // either.
        if (!header || !lines) throw UserError(damaged);
        // Each part carries its own header and the line numbers it was sent with, so it can be
        // imported without looking at the others.
        import_numbered(ImportLinesArgs::record_of(*header, damaged),
                        ImportLinesArgs::lines_of(*lines, "The stored lines"), out);
        // A failing line ends the import across parts as well. The lines before it are still
        // committed below, unlike the cases that throw.
        if (out.ended) break;
    }
    // Deleted in the same transaction as the import, so the lines and the removal of their parts
    // take effect together.
    ex("DELETE FROM import_parts WHERE upload_id=?", {a.upload_id});
    tx.commit();
    return out;
}
const Operation<UploadArgs, LinesResult> IMPORT_STAGED_PRODUCTS{"import_staged_products",
                                                                import_staged_here};

void discard_staged_here(const UploadArgs& a) {
    ex("DELETE FROM import_parts WHERE upload_id=?", {a.upload_id});
}
const Operation<UploadArgs, void> DISCARD_STAGED_PRODUCTS{"discard_staged_products",
                                                          discard_staged_here};

}  // namespace

ImportResult import_text(std::string text) { return IMPORT_PRODUCTS_TEXT({std::move(text)}); }

LinesResult import_lines(const csv::Record& header, std::vector<NumberedRecord> lines) {
    return IMPORT_PRODUCT_LINES({header, std::move(lines)});
}

void stage_lines(const std::string& upload_id, std::size_t part, const csv::Record& header,
                 std::vector<NumberedRecord> lines) {
    STAGE_PRODUCT_LINES({upload_id, static_cast<std::int64_t>(part), {header, std::move(lines)}});
}

LinesResult import_staged(const std::string& upload_id, std::size_t parts) {
    return IMPORT_STAGED_PRODUCTS({upload_id, static_cast<std::int64_t>(parts)});
}

void discard_staged(const std::string& upload_id) {
    // The handler looks at the upload id alone, so the number of parts is sent as 0.
    DISCARD_STAGED_PRODUCTS({upload_id, 0});
}

}  // namespace product_csv

}  // namespace duvarin
