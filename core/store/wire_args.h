#pragma once
// Reading a whole operation's `args` list by position, with the operation's defaults for
// trailing arguments left out. Every refusal is a UserError naming the argument.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/store/wire_json.h"
#include "core/store/value.h"

namespace duvarin {

class WireArgs {
  public:
    // `names` lists the operation's parameters; the first `required` must be given.
    WireArgs(std::string fn, const WireJson* args, std::span<const char* const> names,
             std::size_t required);
    WireArgs(std::string fn, const WireJson* args, std::initializer_list<const char*> names,
             std::size_t required)
        : WireArgs(std::move(fn), args, std::span<const char* const>(names.begin(), names.size()),
                   required) {}

    const WireJson& raw(std::size_t i) const;
    std::int64_t whole(std::size_t i) const;
    std::optional<std::int64_t> optional_whole(std::size_t i) const;  // null gives nothing
    double number(std::size_t i, double fallback = 0.0) const;
    std::string text(std::size_t i, const std::string& fallback = "") const;  // null: fallback
    std::optional<std::string> optional_text(std::size_t i) const;
    Value value(std::size_t i, const Value& fallback = Value()) const;

    // "fn: argument n (name)" for messages about one argument.
    std::string what(std::size_t i) const;

  private:
    bool given(std::size_t i) const;
    std::string fn_;
    const WireJson* args_;
    std::vector<const char*> names_;
};

// A whole number from JSON (an integral real counts), or nothing.
std::optional<std::int64_t> whole_of(const WireJson& j);

}  // namespace duvarin
