#include "inventory/expiry_batches_tab.h"

namespace duvarin::ui {

ExpiryBatchesTab::ExpiryBatchesTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "expiryBatchesTab", parent) {}

}  // namespace duvarin::ui
