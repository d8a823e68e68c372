#include "agency/record_transaction_panel.h"

namespace duvarin::ui {

RecordTransactionPanel::RecordTransactionPanel(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "recordTransactionPanel", parent) {}

}  // namespace duvarin::ui
