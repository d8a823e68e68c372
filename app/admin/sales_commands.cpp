// receipt, product-template, import-products: the till's records from the back office.
#include <iostream>

#include "app/admin/registry.h"
#include "core/maintenance/product_csv.h"
#include "core/sales/receipt.h"
#include "core/store/errors.h"
#include "core/store/schema.h"

namespace duvarin::admin {
namespace {

const bool registered = register_commands([](CLI::App& app) {
    static std::string ref, file;

    auto* receipt = app.add_subcommand("receipt", "Print a stored sale's receipt");
    receipt->add_option("SALE_REF", ref, "Sale reference, as S20260630-004")->required();
    receipt->callback([] {
        auto text = receipt_for_sale(ref);
        if (!text) throw UserError("No sale has the reference " + ref + ".");
        std::cout << *text << "\n";
    });

    auto* tmpl = app.add_subcommand("product-template", "Write the product CSV template");
    tmpl->add_option("FILE", file, "Where to write it")->required();
    tmpl->callback([] { std::cout << write_product_csv_template(file).string() << "\n"; });

    auto* import = app.add_subcommand("import-products", "Import products from a CSV file");
    import->add_option("FILE", file, "A filled product template")->required();
    import->callback([] {
        init_db();
        // In parts: a client till sends a file of any size, and nothing of it is imported
        // unless all of it arrives.
        ImportResult r = import_products_from_csv(file, ImportWatch{});
        std::cout << "Added: " << r.added << "\nSkipped (already there): " << r.skipped << "\n";
        for (const auto& p : r.problems) std::cout << "Problem: " << p << "\n";
        if (!r.problems.empty()) throw CLI::RuntimeError(2);
    });
});

}  // namespace
}  // namespace duvarin::admin
