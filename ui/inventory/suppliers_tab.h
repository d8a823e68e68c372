#pragma once
// The Suppliers tab: the suppliers products point to.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class SuppliersTab : public PageWidget {
  public:
    SuppliersTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
