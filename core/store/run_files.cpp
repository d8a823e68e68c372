/*
 * Builds this run's paths from data_dir() on each call, keeping none, and refuses whole-file work
 * when the store is remote.
 */
#include "core/store/run_files.h"

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/paths.h"

namespace duvarin {

std::filesystem::path demo_db_path() {
    // The name carries its own prefix, so it is the same in both kinds of run.
    return data_dir() / "demo_shop.db";
}

std::string run_file_prefix() {
    return is_demo_run() ? "demo_" : "";
}

std::filesystem::path autobackup_dir() {
    return data_dir() / (run_file_prefix() + "autobackups");
}

std::filesystem::path receipts_dir() {
    return data_dir() / (run_file_prefix() + "receipts");
}

void require_own_database(std::string_view sentence) {
    if (store_is_remote()) throw UserError(std::string(sentence));
}

}  // namespace duvarin
