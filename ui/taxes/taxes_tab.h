#pragma once
// The Taxes tab of the dashboard: the tax workbook for a chosen period.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class TaxesTab : public PageWidget {
  public:
    TaxesTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
