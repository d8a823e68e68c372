/*
 * Gives a whole operation typed access to its positional JSON arguments. The constructor checks
 * the list's shape and length once; the readers then check the kind of a single argument when it
 * is asked for. They build on raw, which gives null for a position left out, and on what, which
 * names the argument in refusals.
 */
#include "core/store/wire_args.h"

#include <cmath>

#include "core/store/errors.h"

namespace duvarin {

namespace {
// raw() returns a reference, so an argument left out needs a lasting null object to refer to.
const WireJson kNull;
}

std::optional<std::int64_t> whole_of(const WireJson& j) {
    if (j.is_number_integer()) return j.get<std::int64_t>();
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(u);
        return std::nullopt;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Only integral reals pass: 3.0 gives 3 and 3.5 gives nothing. The bound lies below the
        // 64-bit limit of about 9.22e18, which keeps the cast in range.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e18)
            return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

WireArgs::WireArgs(std::string fn, const WireJson* args, std::span<const char* const> names,
                   std::size_t required)
    : fn_(std::move(fn)), args_(args), names_(names.begin(), names.end()) {
    // An explicit null counts as no list at all, so it is accepted when `required` is 0.
    if (args_ && args_->is_null()) args_ = nullptr;
    if (args_ && !args_->is_array()) throw UserError("The call's args must be a list.");
    std::size_t n = args_ ? args_->size() : 0;
    // This counts positions only; a null among the required arguments passes here and is left to
    // the reader of that position.
    if (n < required)
        throw UserError(fn_ + " needs at least " + std::to_string(required) + " arguments (" +
                        std::to_string(n) + " given).");
    if (n > names_.size())
        throw UserError(fn_ + " takes at most " + std::to_string(names_.size()) + " arguments (" +
                        std::to_string(n) + " given).");
}

bool WireArgs::given(std::size_t i) const {
    return args_ && i < args_->size();
}

const WireJson& WireArgs::raw(std::size_t i) const {
    return given(i) ? (*args_)[i] : kNull;
}

std::string WireArgs::what(std::size_t i) const {
    // Positions count from 0 in code and from 1 in messages, so i = 0 reads "argument 1". A
    // position without a name makes at() throw.
    return fn_ + ": argument " + std::to_string(i + 1) + " (" + names_.at(i) + ")";
}

std::int64_t WireArgs::whole(std::size_t i) const {
    auto v = whole_of(raw(i));
    if (!v) throw UserError(what(i) + " must be a whole number.");
    return *v;
}

std::optional<std::int64_t> WireArgs::optional_whole(std::size_t i) const {
    if (raw(i).is_null()) return std::nullopt;
    return whole(i);
}

double WireArgs::number(std::size_t i, double fallback) const {
    // Only an argument left out takes the fallback here. An explicit null is refused as not a
    // number, whereas text() gives its fallback for both.
    if (!given(i)) return fallback;
    const WireJson& j = raw(i);
    if (!j.is_number() || !std::isfinite(j.get<double>()))
        throw UserError(what(i) + " must be a number.");
    return j.get<double>();
}

std::string WireArgs::text(std::size_t i, const std::string& fallback) const {
    const WireJson& j = raw(i);
    if (j.is_null()) return fallback;
    if (!j.is_string()) throw UserError(what(i) + " must be text.");
    return j.get<std::string>();
}

std::optional<std::string> WireArgs::optional_text(std::size_t i) const {
    if (raw(i).is_null()) return std::nullopt;
    return text(i);
}

Value WireArgs::value(std::size_t i, const Value& fallback) const {
    // An explicit null is kept as a null Value, so a caller can tell "set to nothing" from "left
    // out".
    if (!given(i)) return fallback;
    return value_from_wire(raw(i), what(i));
}

}  // namespace duvarin
