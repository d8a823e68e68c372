#pragma once
// The Customers tab: the register of people the business sells to on account.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class CustomersTab : public PageWidget {
  public:
    CustomersTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
