#pragma once
// A fresh temporary data directory and database for one test; never the real ones.
#include <gtest/gtest.h>

#include <filesystem>

namespace duvarin::testing {

class TempStore {
public:
    // Points the store at a new folder; runs init_db when `init` is set.
    explicit TempStore(bool init = true);
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path db() const { return dir_ / "business_manager.db"; }

private:
    std::filesystem::path dir_;
};

// A test fixture with an initialised temporary store.
class StoreTest : public ::testing::Test {
protected:
    TempStore store_;
};

}  // namespace duvarin::testing
