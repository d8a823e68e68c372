// The CSV reader over any bytes, then the same bytes imported as a product file.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tools/fuzz/fuzz_store.h"
#include "core/maintenance/csv.h"
#include "core/store/errors.h"
#include "core/store/wire_json.h"
#include "core/store/whole_operation.h"

using namespace duvarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzStore store;
    std::string text(reinterpret_cast<const char*>(data), size);

    // A small field cap too, so the oversized-field path is reached by small inputs.
    for (std::size_t cap : {std::size_t(64 * 1024), std::size_t(8)}) {
        try {
            csv::Reader reader(text, cap);
            while (auto rec = reader.next()) {
                // A record written out reads back as itself.
                std::string line = csv::format_record(*rec) + "\n";
                csv::Reader again(line, 1 << 30);
                auto back = again.next();
                if (!back || *back != *rec) __builtin_trap();
            }
        } catch (const std::runtime_error&) {
            // unclosed quote or oversized field: a refusal, not a fault
        }
    }

    // The import as the Main till runs it: the file's text, in one transaction.
    store.reset();
    const WholeOperation* import = find_whole_operation("import_products_text");
    if (!import) __builtin_trap();
    WireJson args = WireJson::array({text});
    try {
        import->run_from_wire(&args);
    } catch (const UserError&) {
    }
    return 0;
}
