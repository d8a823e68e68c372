#pragma once
// Reading a product file: its bytes within a size limit, then its text without a
// byte-order mark and only when it is UTF-8. A reason it cannot be imported becomes a
// problem line of the result, so the import reports it like any other.
#include <filesystem>
#include <optional>
#include <string>

#include "core/maintenance/product_csv.h"

namespace duvarin::product_csv {

// The file's bytes, or nothing after noting why they cannot be read.
std::optional<std::string> file_text(const std::filesystem::path& path, ImportResult& result);

// The text without its byte-order mark, or nothing after noting that it is not UTF-8.
std::optional<std::string> checked_text(std::string text, ImportResult& result);

}  // namespace duvarin::product_csv
