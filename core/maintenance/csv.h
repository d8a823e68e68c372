#pragma once
// A small CSV reader and writer (RFC 4180: commas, double-quote quoting, doubled quotes,
// line breaks inside quotes; LF, CR LF or CR line ends).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duvarin::csv {

using Record = std::vector<std::string>;

class Reader {
public:
    // `max_field` caps one field's size; a longer field is an error, not a memory hog.
    explicit Reader(std::string_view text, std::size_t max_field = 64 * 1024);
    // The next record, or nothing at the end. Throws std::runtime_error for an unclosed
    // quote or an oversized field, naming the line.
    std::optional<Record> next();
    // Line number (1-based) where the last record returned began.
    std::size_t line() const { return record_line_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t record_line_ = 0;
    std::size_t max_field_;
};

// One field, quoted when it holds a comma, a quote or a line break.
std::string quote(std::string_view field);
// One record's line without its line end.
std::string format_record(const Record& record);

}  // namespace duvarin::csv
