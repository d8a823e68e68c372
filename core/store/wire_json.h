#pragma once
// Values, rows and parameters as the till network writes them: JSON whose objects keep
// their members in order, numbers keeping whole or real kind.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/store/value.h"

namespace duvarin {

using WireJson = nlohmann::ordered_json;

// null, whole number, real number or text. A real that is not finite travels as null.
WireJson value_to_wire(const Value& v);
// A JSON scalar as a Value: yes/no become 1/0. Throws UserError naming `what` for a list,
// an object, a number that is not finite or a whole number beyond 64 bits.
Value value_from_wire(const WireJson& j, const std::string& what);

WireJson params_to_wire(const Params& params);
// A missing member is an empty list; anything but a list of scalars is refused.
Params params_from_wire(const WireJson* j);

// One object per row, keyed by column name (the first of two equal names wins).
WireJson rows_to_wire(const Rows& rows);
// Throws UserError when `j` is not a list of objects of scalars.
Rows rows_from_wire(const WireJson& j);

// JSON text for the wire; text that is not UTF-8 is mended rather than refused.
std::string wire_text(const WireJson& j);

// Parses a request or reply body. Nothing for text that is not JSON in UTF-8, or that
// nests deeper than `max_depth` lists and objects.
std::optional<WireJson> parse_wire(std::string_view text, int max_depth = 64);

}  // namespace duvarin
