#include "core/maintenance/product_csv.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "core/maintenance/csv.h"
#include "core/maintenance/product_csv_rows.h"
#include "core/maintenance/product_csv_text.h"
#include "core/maintenance/product_csv_wire.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/long_wait.h"
#include "core/store/random_id.h"

namespace duvarin {

namespace {
constexpr std::size_t kLinesPerCall = 25;
// A part sent to the Main till stays well under its request limit once written as JSON.
constexpr std::size_t kPartBytes = 256 * 1024;

using product_csv::NumberedRecord;

std::size_t bytes_of(const NumberedRecord& r) {
    std::size_t n = 16;
    for (const std::string& f : r.fields) n += f.size() + 4;
    return n;
}

// From a client till: the file goes to the Main till in parts, then is imported there in
// one transaction. Cancelled or cut off before the end, nothing is imported; the parts
// sent are dropped (or cleared there after two days).
ImportResult import_in_parts(const csv::Record& header, std::vector<NumberedRecord> records,
                             const std::optional<std::string>& unreadable,
                             const ImportWatch& watch) {
    ImportResult result;
    const std::size_t total = records.size();
    // The last step is the import itself: the bar stops short of the end until it is done.
    auto progress = [&](std::size_t done) {
        if (watch.progress) watch.progress(std::min(done, total > 0 ? total - 1 : 0), total);
    };
    const std::string upload = random_id();
    auto give_up = [&](std::string problem) {
        try {
            product_csv::discard_staged(upload);
        } catch (const std::exception&) {
            // The Main till clears it after two days.
        }
        result.problems.insert(result.problems.begin(), std::move(problem));
        return result;
    };
    progress(0);
    std::size_t part = 0;
    for (std::size_t at = 0; at < total; ++part) {
        if (watch.stop_requested && watch.stop_requested())
            return give_up("The import was cancelled before the whole file was sent. Nothing "
                           "was imported.");
        std::vector<NumberedRecord> lines;
        for (std::size_t bytes = 0; at < total && (lines.empty() || bytes < kPartBytes); ++at) {
            bytes += bytes_of(records[at]);
            lines.push_back(std::move(records[at]));
        }
        try {
            product_csv::stage_lines(upload, part, header, std::move(lines));
        } catch (const std::exception& e) {
            return give_up(std::string(e.what()) +
                           " The file was not all sent: nothing was imported. Import it again.");
        }
        progress(at);
    }
    try {
        // Tens of thousands of products take a while in one transaction.
        LongWait patience(std::chrono::minutes(5));
        product_csv::LinesResult r = product_csv::import_staged(upload, part);
        result.added = r.counts.added;
        result.skipped = r.counts.skipped;
        result.problems = std::move(r.counts.problems);
        if (!r.ended && unreadable) result.problems.push_back(*unreadable);
    } catch (const OutcomeUnknown& e) {
        result.problems.push_back(std::string(e.what()) +
                                  " Importing the same file again is safe: products already "
                                  "there are skipped.");
        return result;
    } catch (const std::exception& e) {
        return give_up(e.what());
    }
    if (watch.progress) watch.progress(total, total);
    return result;
}
}  // namespace

std::filesystem::path write_product_csv_template(const std::filesystem::path& path) {
    const csv::Record rows[] = {
        {PRODUCT_CSV_HEADER.begin(), PRODUCT_CSV_HEADER.end()},
        {"Sugar 1kg", "Food & Beverages", "kg", "3000", "4000", "50", "5", "6001234567", "no",
         "Acme Distributors", "", "Product", "0"},
        {"Haircut", "Salon services", "each", "0", "3000", "", "", "", "no", "", "", "Service", "10"},
        {"Chicken plate", "Menu", "plate", "0", "12000", "", "", "", "yes", "", "", "Service", "0"},
    };
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot write " + path.string());
    for (const auto& r : rows) out << csv::format_record(r) << "\r\n";
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + path.string());
    return path;
}

ImportResult import_products_from_csv(const std::filesystem::path& path) {
    ImportResult result;
    auto text = product_csv::file_text(path, result);
    return text ? product_csv::import_text(std::move(*text)) : result;
}

ImportResult import_products_from_csv(const std::filesystem::path& path,
                                      const ImportWatch& watch) {
    ImportResult result;
    auto raw = product_csv::file_text(path, result);
    if (!raw) return result;
    auto text = product_csv::checked_text(std::move(*raw), result);
    if (!text) return result;

    // The whole file is read first: the progress counts its lines.
    csv::Reader reader(*text);
    csv::Record header;
    std::vector<NumberedRecord> records;
    std::optional<std::string> unreadable;
    try {
        if (auto h = reader.next()) header = std::move(*h);
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
        return result;
    }
    if (!product_csv::columns_of(header).has_name()) {
        result.problems.push_back(product_csv::NO_NAME_COLUMN);
        return result;
    }
    try {
        while (auto rec = reader.next()) records.push_back({reader.line(), std::move(*rec)});
    } catch (const std::exception& e) {
        unreadable = e.what();  // the lines before it are imported first
    }

    if (store_is_remote()) return import_in_parts(header, std::move(records), unreadable, watch);

    // A few products a call, so progress shows and Cancel stops between them.
    const std::size_t total = records.size();
    if (watch.progress) watch.progress(0, total);
    for (std::size_t at = 0; at < total;) {
        if (watch.stop_requested && watch.stop_requested()) {
            // First, so a report that shows only a few problems still says it.
            result.problems.insert(result.problems.begin(),
                                   "Stopped at line " + std::to_string(records[at].line) +
                                       ": the import was cancelled. The products before that "
                                       "line were imported.");
            return result;
        }
        const std::size_t end = std::min(at + kLinesPerCall, total);
        std::vector<NumberedRecord> lines;
        for (std::size_t i = at; i < end; ++i) lines.push_back(std::move(records[i]));
        product_csv::LinesResult part;
        try {
            part = product_csv::import_lines(header, std::move(lines));
        } catch (const std::exception& e) {
            result.problems.push_back(e.what());
            return result;
        }
        result.added += part.counts.added;
        result.skipped += part.counts.skipped;
        for (std::string& p : part.counts.problems) result.problems.push_back(std::move(p));
        at = end;
        if (watch.progress) watch.progress(at, total);
        if (part.ended) return result;
    }
    if (unreadable) result.problems.push_back(*unreadable);
    return result;
}

}  // namespace duvarin
