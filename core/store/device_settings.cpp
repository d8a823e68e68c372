#include "core/store/device_settings.h"

#include <filesystem>

#include "core/store/db.h"
#include "core/store/paths.h"

namespace duvarin {

std::optional<std::string> read_device_setting(const std::string& key) {
    if (!std::filesystem::exists(db_path())) return std::nullopt;
    LocalStoreScope local;
    // A client till's file may hold no tables at all.
    if (!q1("SELECT 1 FROM sqlite_master WHERE type='table' AND name='settings'"))
        return std::nullopt;
    return get_setting(key);
}

void save_device_setting(const std::string& key, const std::string& value) {
    LocalStoreScope local;
    // The same table the start-up migration makes, so a later migration keeps the row.
    ex("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT)");
    set_setting(key, value);
}

}  // namespace duvarin
