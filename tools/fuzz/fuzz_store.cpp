#include "tools/fuzz/fuzz_store.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/network/net_config.h"
#include "core/store/db.h"
#include "core/store/paths.h"
#include "core/store/schema.h"

namespace duvarin::fuzz {

namespace fs = std::filesystem;

FuzzStore::FuzzStore() {
    // A memory file system when there is one: every run rewrites and syncs the database.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "duvarin-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    ::setenv("DUVARIN_DB", (dir_ / "initial.db").c_str(), 1);
    testing_hooks::set_data_dir(dir_);
    testing_hooks::set_db_path(dir_ / "initial.db");
    testing_hooks::forget_net_config();
    init_db();
    // Everything into the main file, so copying that one file copies the database.
    detail::thread_connection().exec_script("PRAGMA wal_checkpoint(TRUNCATE)");
    std::ifstream in(dir_ / "initial.db", std::ios::binary);
    initial_.assign(std::istreambuf_iterator<char>(in), {});
    reset();
}

FuzzStore::~FuzzStore() {
    testing_hooks::set_db_path(dir_ / "closed.db");
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void FuzzStore::reset() {
    // Two files taken in turn: the one written now is not the one still open.
    turn_ ^= 1;
    fs::path db = dir_ / (turn_ ? "run-a.db" : "run-b.db");
    for (const char* extra : {"-wal", "-shm"}) fs::remove(db.string() + extra);
    {
        std::ofstream out(db, std::ios::binary | std::ios::trunc);
        out.write(initial_.data(), static_cast<std::streamsize>(initial_.size()));
        if (!out) throw std::runtime_error("cannot write " + db.string());
    }
    testing_hooks::set_db_path(db);
    detail::thread_connection();  // closes the previous run's connection now
}

}  // namespace duvarin::fuzz
