#pragma once
// A large shop database for benchmarks. A pristine file is built once (under the system's
// temporary folder) and never written by a benchmark; each benchmark program works on its
// own fresh copy of it, so one run's sales never slow the next run down.
#include <filesystem>

namespace duvarin::bench {

struct ShopSize {
    int products = 100'000;
    int sale_lines = 1'000'000;  // spread over three years from December 2023, five lines a sale
};

// Points the store at this program's copy of the pristine shop of that size, building the
// pristine file first when it is missing and copying it on the program's first call. Products
// are named "Product {n} {word}" with plenty of stock, in 24 categories. Gives the copy's path.
std::filesystem::path open_big_shop(const ShopSize& size = {});

// Takes back everything sold today on the open copy, then writes `sales` earlier sales of
// today (five lines each, with their stock movements), as a till that has been busy since
// morning leaves them.
void start_day_with_sales(int sales);

}  // namespace duvarin::bench
