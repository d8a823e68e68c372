#include "core/maintenance/product_csv.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "core/maintenance/csv.h"
#include "core/maintenance/product_csv_rows.h"
#include "core/maintenance/product_csv_text.h"
#include "core/maintenance/product_csv_wire.h"

namespace duvarin {

namespace {
constexpr std::size_t kLinesPerCall = 25;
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
    using product_csv::NumberedRecord;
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
