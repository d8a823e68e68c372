#pragma once
// Pharmacy, Expiry & Batches: every lot with its days to expiry, and write-offs.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class ExpiryBatchesTab : public PageWidget {
  public:
    ExpiryBatchesTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
