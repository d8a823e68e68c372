#pragma once
// A throw-away store for fuzz targets: a temporary data folder and a database that each
// run starts from afresh, so a run never depends on what earlier inputs wrote and a
// crashing input reproduces alone.
#include <filesystem>
#include <string>

namespace duvarin::fuzz {

class FuzzStore {
public:
    // Creates the folder, points the store at it and builds the initial database once.
    FuzzStore();
    ~FuzzStore();
    FuzzStore(const FuzzStore&) = delete;
    FuzzStore& operator=(const FuzzStore&) = delete;

    // Puts a fresh copy of the initial database in place (the previous run's is closed).
    void reset();

private:
    std::filesystem::path dir_;
    std::string initial_;  // the initialised database file's bytes
    int turn_ = 0;
};

}  // namespace duvarin::fuzz
