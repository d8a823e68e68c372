/*
 * Translates between the store's Value, Params and Rows and the JSON that tills exchange. Going
 * out, value_to_wire writes each scalar and wire_text turns the finished JSON into text. Coming
 * in, parse_wire turns text into JSON, and both the parameter and the row readers pass their
 * scalars through value_from_wire, so the two follow the same rules. Text that cannot be parsed
 * gives an empty optional, while JSON of the wrong shape throws UserError.
 */
#include "core/store/wire_json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "core/store/errors.h"

namespace duvarin {

WireJson value_to_wire(const Value& v) {
    const auto& st = v.storage();
    if (auto* i = std::get_if<std::int64_t>(&st)) return *i;
    // JSON has no notation for NaN or infinity, so such a real is sent as null and arrives as a
    // null Value.
    if (auto* d = std::get_if<double>(&st)) return std::isfinite(*d) ? WireJson(*d) : WireJson();
    if (auto* s = std::get_if<std::string>(&st)) return *s;
    return nullptr;
}

Value value_from_wire(const WireJson& j, const std::string& what) {
    switch (j.type()) {
        case WireJson::value_t::null:
            return Value();
        case WireJson::value_t::boolean:
            return Value(j.get<bool>());
        case WireJson::value_t::number_integer:
            return Value(static_cast<long long>(j.get<std::int64_t>()));
        // The parser stores non-negative whole numbers as unsigned, so an ordinary 5 comes through
        // here. Value holds signed 64 bits, and without the check 2^63 would turn negative.
        case WireJson::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                throw UserError(what + " is too large a whole number.");
            return Value(static_cast<long long>(u));
        }
        case WireJson::value_t::number_float: {
            double d = j.get<double>();
            if (!std::isfinite(d)) throw UserError(what + " is not a finite number.");
            return Value(d);
        }
        case WireJson::value_t::string:
            return Value(j.get<std::string>());
        default:
            throw UserError(what + " must be a number, text or null.");
    }
}

WireJson params_to_wire(const Params& params) {
    WireJson out = WireJson::array();
    for (const Value& v : params) out.push_back(value_to_wire(v));
    return out;
}

Params params_from_wire(const WireJson* j) {
    Params out;
    // Both an absent list and an explicit null mean a statement without parameters.
    if (!j || j->is_null()) return out;
    if (!j->is_array()) throw UserError("The statement's params must be a list.");
    out.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i)
        out.push_back(value_from_wire((*j)[i], "Parameter " + std::to_string(i + 1)));
    return out;
}

WireJson rows_to_wire(const Rows& rows) {
    WireJson out = WireJson::array();
    for (const Row& r : rows) {
        WireJson obj = WireJson::object();
        const auto& cols = r.columns();
        // Without the contains test a later column of the same name would overwrite the earlier
        // one, and the result would differ from Row::get, which finds the first.
        for (std::size_t i = 0; i < r.size(); ++i)
            if (!obj.contains(cols[i])) obj[cols[i]] = value_to_wire(r.at(i));
        out.push_back(std::move(obj));
    }
    return out;
}

Rows rows_from_wire(const WireJson& j) {
    if (!j.is_array()) throw UserError("The Main till's rows are not a list.");
    Rows rows;
    rows.reserve(j.size());
    // Holds the column list last used. A row whose names or their order differ gets a new list,
    // and earlier rows keep the one they already share.
    std::shared_ptr<const std::vector<std::string>> columns;
    for (const WireJson& obj : j) {
        if (!obj.is_object()) throw UserError("A row from the Main till is not an object.");
        std::vector<std::string> names;
        std::vector<Value> values;
        names.reserve(obj.size());
        values.reserve(obj.size());
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            names.push_back(it.key());
            values.push_back(value_from_wire(it.value(), "A value of column " + it.key()));
        }
        // Rows of one statement share their column list.
        if (!columns || *columns != names)
            columns = std::make_shared<const std::vector<std::string>>(std::move(names));
        rows.emplace_back(columns, std::move(values));
    }
    return rows;
}

std::string wire_text(const WireJson& j) {
    // The -1 writes everything on one line. The replace handler puts U+FFFD in place of invalid
    // bytes, where the default handler would throw.
    return j.dump(-1, ' ', false, WireJson::error_handler_t::replace);
}

std::optional<WireJson> parse_wire(std::string_view text, int max_depth) {
    // Deep nesting is refused before parsing: copying or freeing such a value recurses.
    int depth = 0;
    // Brackets inside strings must not count as nesting, so the scan tracks quotes, and escapes
    // too, since the quote in \" does not end a string.
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Depth counts what is open at once, not the total: with max_depth 2, [[1],[2]] passes
            // and [[[1]]] is refused at its third bracket.
            if (++depth > max_depth) return std::nullopt;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // The scan above does not check that brackets match or that the text is valid; the parser
    // does, and marks a failure as a discarded value instead of throwing.
    WireJson j = WireJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace duvarin
