#pragma once
// The Sales Report tab: the sales of a range of days.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class SalesReportTab : public PageWidget {
  public:
    SalesReportTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
