#pragma once
// Reads of tens of thousands of rows (the whole catalogue) without building a Row of
// Values for each: several times quicker than q for the same rows.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/store/value.h"

namespace duvarin {

// One row of a streamed read, read by position; each read gives what Value would give for
// that column (null: the fallback; text read as a number only when it is one).
class RowCursor {
public:
    virtual ~RowCursor() = default;
    virtual std::int64_t integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual std::string text(int column) const = 0;
};

// Runs one statement and hands each row to `each` in turn. On another till the rows come
// through q.
void q_each(std::string_view sql, const Params& params,
            const std::function<void(const RowCursor&)>& each);

}  // namespace duvarin
