#pragma once
// The Agency Report tab: the mobile-money agent's period report.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class AgencyReportTab : public PageWidget {
  public:
    AgencyReportTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
