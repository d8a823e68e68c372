/*
 * Splits CSV text into records one call at a time and writes records back as lines. The reader
 * keeps its position and line count between calls, so each call carries on where the last stopped,
 * and quoting decides whether a comma or line break is data or a separator. The writer quotes just
 * the fields that need it.
 */
#include "core/maintenance/csv.h"

#include <stdexcept>

namespace duvarin::csv {

// Only a view is kept, so the text must outlive the reader.
Reader::Reader(std::string_view text, std::size_t max_field) : text_(text), max_field_(max_field) {}

std::optional<Record> Reader::next() {
    // A line end after the last record adds no empty record, but a blank line in between gives a
    // record of one empty field.
    if (pos_ >= text_.size()) return std::nullopt;
    record_line_ = line_;
    Record rec;
    std::string field;
    bool quoted = false, was_quoted = false;
    auto too_long = [&] {
        throw std::runtime_error("Line " + std::to_string(record_line_) +
                                 ": a field is longer than " + std::to_string(max_field_) +
                                 " characters.");
    };
    while (pos_ < text_.size()) {
        char c = text_[pos_++];
        if (quoted) {
            if (c == '"') {
                // Two quotes inside a quoted field stand for one: "a""b" reads as a"b. A single
                // one closes the field.
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    field += '"';
                    ++pos_;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes still count, so the next record's line number stays
                // right.
                if (c == '\n') ++line_;
                field += c;
            }
            if (field.size() > max_field_) too_long();
            continue;
        }
        // A quote opens quoting only at the start of a field; in 5"x it is an ordinary character.
        if (c == '"' && field.empty() && !was_quoted) {
            quoted = was_quoted = true;
        } else if (c == ',') {
            rec.push_back(std::move(field));
            field.clear();
            was_quoted = false;
        } else if (c == '\n' || c == '\r') {
            // CR LF is taken as one line end, or it would give an extra blank record.
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            ++line_;
            rec.push_back(std::move(field));
            return rec;
        } else {
            field += c;
            if (field.size() > max_field_) too_long();
        }
    }
    if (quoted)
        throw std::runtime_error("Line " + std::to_string(record_line_) +
                                 ": a quoted field is never closed.");
    // The last record may lack a line end; "a," gives two fields, the second empty.
    rec.push_back(std::move(field));
    return rec;
}

std::string quote(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string format_record(const Record& record) {
    std::string out;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i) out += ',';
        out += quote(record[i]);
    }
    return out;
}

}  // namespace duvarin::csv
