#pragma once
// Where this run keeps its own files. A demo run works on the sandbox database in the
// same data directory as the business, so its copies and receipts carry the "demo_"
// prefix and can never replace the business's own.
#include <filesystem>
#include <string>
#include <string_view>

namespace duvarin {

// "demo_shop.db" in the data directory.
std::filesystem::path demo_db_path();

// "" normally, "demo_" in a demo run.
std::string run_file_prefix();

// "autobackups" in the data directory ("demo_autobackups" in a demo run).
std::filesystem::path autobackup_dir();

// "receipts" in the data directory ("demo_receipts" in a demo run).
std::filesystem::path receipts_dir();

// Throws UserError(sentence) on a till that works on the Main till's data: whole-file
// operations there would act on this device's unused local file.
void require_own_database(std::string_view sentence);

}  // namespace duvarin
