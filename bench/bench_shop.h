#pragma once
// A large shop database for benchmarks, built once per file and reused.
#include <filesystem>

namespace duvarin::bench {

struct ShopSize {
    int products = 100'000;
    int sale_lines = 1'000'000;  // spread over three years, five lines a sale
};

// Points the store at a benchmark database in the system's temporary folder, building it
// first when it is missing. Products are named "Product {n} {word}" with plenty of stock,
// in 24 categories.
std::filesystem::path open_big_shop(const ShopSize& size = {});

}  // namespace duvarin::bench
