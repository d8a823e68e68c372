// The Products tab's bulk actions: importing a product file and saving the template.
#include <QPushButton>
#include <filesystem>

#include "ui/inventory/products_rules.h"
#include "ui/inventory/products_tab.h"
#include "core/maintenance/product_csv.h"
#include "ui/widgets/background_work.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/form_parts.h"

namespace duvarin::ui {

namespace {
std::filesystem::path path_of(const QString& chosen) {
    return std::filesystem::path(chosen.toStdU16String());
}
}  // namespace

void ProductsTab::import_csv() {
    const QString chosen = dialogs().open_file(this, "CSV (*.csv);;All files (*.*)");
    if (chosen.isEmpty()) return;
    WhileBusy busy(import_);
    const std::filesystem::path file = path_of(chosen);
    // Off the screen's thread: a long file shows its progress and can be cancelled
    // between products.
    std::optional<ImportResult> result = guarded_value(this, [&] {
        return run_in_background_value(this, "Importing products…", [&](Progress& progress) {
            ImportWatch watch{[&](std::size_t done, std::size_t total) {
                                  progress.report(static_cast<long long>(done),
                                                  static_cast<long long>(total));
                              },
                              [&] { return progress.cancelled(); }};
            return import_products_from_csv(file, watch);
        });
    });
    if (!result) return;
    dialogs().info(this, QString::fromStdString(import_report(*result)));
    ctx_.refresh();  // every tab shows the new products
}

void ProductsTab::save_template() {
    const QString chosen =
        dialogs().save_file(this, "duvarin_products_template.csv", "CSV (*.csv)");
    if (chosen.isEmpty()) return;
    WhileBusy busy(template_);
    if (!guarded(this, [&] { write_product_csv_template(path_of(chosen)); })) return;
    dialogs().info(this, QString::fromStdString(template_saved(chosen.toStdString())));
}

}  // namespace duvarin::ui
