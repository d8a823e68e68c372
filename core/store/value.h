#pragma once
// A database value that keeps its kind (null, whole number, real, text), and a row of
// them read by column name. Rows from the local file and from a Main till look the same.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/store/number_text.h"

namespace duvarin {

class Value {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::string>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(std::int64_t{v}) {}
    Value(long v) : v_(std::int64_t{v}) {}
    Value(long long v) : v_(std::int64_t{v}) {}
    Value(unsigned v) : v_(std::int64_t{v}) {}
    Value(unsigned long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(bool v) : v_(std::int64_t{v ? 1 : 0}) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    template <class T>
    Value(const std::optional<T>& v) {
        if (v) *this = Value(*v);
    }

    bool is_null() const { return std::holds_alternative<std::monostate>(v_); }
    bool is_int() const { return std::holds_alternative<std::int64_t>(v_); }
    bool is_real() const { return std::holds_alternative<double>(v_); }
    bool is_text() const { return std::holds_alternative<std::string>(v_); }
    bool is_number() const { return is_int() || is_real(); }

    const Storage& storage() const { return v_; }

    // Text form: null gives the fallback; numbers in their plain decimal form.
    std::string text(std::string_view fallback = "") const;
    // Numeric reads: null gives the fallback; text is parsed when it is a whole number
    // (or a real), else the fallback.
    double real(double fallback = 0.0) const;
    std::int64_t integer(std::int64_t fallback = 0) const;
    // A number, or nothing when the value is null or text that is not a number (text is
    // read as typed by people: read_number).
    std::optional<double> as_number() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    Storage v_;
};

using Params = std::vector<Value>;

// Shortest decimal text that reads back to the same double, always with a decimal
// point or exponent ("0.18", "0.0", "1e-07").
std::string real_to_text(double v);

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const std::vector<std::string>> columns, std::vector<Value> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}

    bool has(std::string_view column) const { return index_of(column) >= 0; }
    // The value of a column; a missing column reads as null.
    const Value& get(std::string_view column) const;
    const Value& at(std::size_t i) const { return values_.at(i); }
    std::size_t size() const { return values_.size(); }
    const std::vector<std::string>& columns() const;
    const std::vector<Value>& values() const { return values_; }

    std::string text(std::string_view column, std::string_view fallback = "") const {
        return get(column).text(fallback);
    }
    double real(std::string_view column, double fallback = 0.0) const {
        return get(column).real(fallback);
    }
    std::int64_t integer(std::string_view column, std::int64_t fallback = 0) const {
        return get(column).integer(fallback);
    }
    bool is_null(std::string_view column) const { return get(column).is_null(); }

private:
    int index_of(std::string_view column) const;
    std::shared_ptr<const std::vector<std::string>> columns_;
    std::vector<Value> values_;
};

using Rows = std::vector<Row>;

}  // namespace duvarin
