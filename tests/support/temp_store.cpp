/*
 * This gives a test its own data folder and database, and on destruction points the global paths
 * elsewhere before deleting the folder.
 */
#include "tests/support/temp_store.h"

#include <cstdlib>
#include <string>

#include "core/network/net_config.h"
#include "core/store/clock.h"
#include "core/store/paths.h"
#include "core/store/schema.h"

namespace duvarin::testing {

TempStore::TempStore(bool init) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "duvarin-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    // The paths must be set before init_db() runs, or it would work on whatever database was set
    // earlier.
    testing_hooks::set_data_dir(dir_);
    testing_hooks::set_db_path(db());
    testing_hooks::forget_net_config();
    if (init) init_db();
}

TempStore::~TempStore() {
    clock::reset();
    testing_hooks::set_db_path(dir_ / "closed.db");
    testing_hooks::set_data_dir({});
    testing_hooks::forget_net_config();
    // Errors in the removal are ignored, because a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace duvarin::testing
