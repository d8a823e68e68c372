#pragma once
// The Business Report tab: a period's figures and the owner's report text.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class BusinessReportTab : public PageWidget {
  public:
    BusinessReportTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
