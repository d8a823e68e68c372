#pragma once
// The Invoices tab: bills for business customers, paid later, outside the till's sales.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class InvoicesTab : public PageWidget {
  public:
    InvoicesTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
