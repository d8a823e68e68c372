#pragma once
// Settings: the business details and the receipt.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class BusinessDetailsSection : public PageWidget {
  public:
    BusinessDetailsSection(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
