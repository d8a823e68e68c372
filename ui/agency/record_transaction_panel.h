#pragma once
// The agency page's right panel: recording a transaction and the float tools.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class RecordTransactionPanel : public PageWidget {
  public:
    RecordTransactionPanel(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
