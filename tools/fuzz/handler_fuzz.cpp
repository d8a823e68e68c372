// The Main till's request handler: the first byte picks the path, the rest is the body.
// Seeds carry the token below, so bodies get past authorisation to the statements and
// whole operations behind it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/fuzz/fuzz_store.h"
#include "core/network/request_handler.h"

using namespace duvarin;

namespace {
constexpr std::string_view kPaths[] = {"/ping", "/q", "/x", "/call"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzStore store;
    static const Handler handler("fuzz-token");
    if (size == 0) return 0;
    // Every input meets the same fresh database: a table an earlier input created or a
    // row it changed would otherwise make the outcome depend on the order of runs.
    store.reset();
    std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);
    handler.handle(kPaths[data[0] % 4], body);
    return 0;
}
